#pragma once

#include "framework/data/named.hpp"

// Data items take their values from the data file as they are allocated, outermost index slowest. One that cannot be
// read stops the run with status 1.

/// Returns p, or reports a missing data file and stops the run when it is null.
void* check_datafile_pointer(void* p);

namespace varo {

/// Each reads the next number of the data file, which belongs to the named item.
void read_datum(int& x, const char* item);
void read_datum(double& x, const char* item);

/// A named number that converts to its value wherever one is wanted.
template <class Number>
class data_scalar : public model_name_tag {
 public:
  data_scalar() = default;
  data_scalar(const data_scalar&) = default;
  virtual ~data_scalar() = default;

  void allocate(const char* s) {
    model_name_tag::allocate(s);
    read_datum(val, label());
  }

  /// Takes the value given and reads nothing.
  void allocate(Number x, const char* s) {
    model_name_tag::allocate(s);
    val = x;
  }

  /// The name stays.
  data_scalar& operator=(Number x) {
    val = x;
    return *this;
  }
  data_scalar& operator=(const data_scalar& source) { return *this = source.val; }

  operator Number() const { return val; }
  Number& value() { return val; }
  void initialize() { val = 0; }

  Number val = 0;
};

template <class Container>
class data_array : public named<Container> {
 public:
  using named<Container>::operator=;

  /// Takes the bounds, then the name. An item without elements needs no data file.
  template <class... Arguments>
  void allocate(const Arguments&... arguments) {
    named<Container>::allocate(arguments...);
    for_each_element(*this, [this](auto& x) { read_datum(x, this->label()); });
  }
};

}  // namespace varo

using data_int = varo::data_scalar<int>;
using data_number = varo::data_scalar<double>;
using data_vector = varo::data_array<dvector>;
using data_ivector = varo::data_array<ivector>;
using data_matrix = varo::data_array<dmatrix>;
using data_imatrix = varo::data_array<imatrix>;
using data_3array = varo::data_array<d3_array>;
using data_3iarray = varo::data_array<i3_array>;
using data_4array = varo::data_array<d4_array>;
using data_5array = varo::data_array<d5_array>;
