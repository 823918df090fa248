#pragma once

#include <iosfwd>

#include "arrays/dvector.hpp"
#include "engine/array_memory.hpp"
#include "engine/dvariable.hpp"

class dvar_vector;
class independent_variables;

namespace varo {
struct dvar_vector_traits : array_traits<double_and_int> {
  static constexpr const char* name = "dvar_vector";

  static void take(vector_shapex& shape, std::size_t count) {
    arr_link* const piece = take_piece(count);
    shape.link_ptr = piece;
    shape.trueptr = piece->cells();
  }
  static void give_back(vector_shapex& shape) { release_piece(static_cast<arr_link*>(shape.link_ptr)); }
};
}  // namespace varo

using predvar_vector = varo::subrange<dvar_vector>;

/// A vector of differentiable values with any index range. Its cells lie in the array memory, where they have had other
/// owners: give each element a value by assignment or initialize() before using it. No access tests its index.
class dvar_vector : public varo::basic_vector<dvar_vector, varo::dvar_vector_traits> {
 public:
  using basic_vector::basic_vector;
  dvar_vector() = default;
  dvar_vector(const dvar_vector&) = default;
  dvar_vector(dvar_vector&&) = default;
  dvar_vector(int min, int max, kkludge_object) { allocate(min, max); }

  /// Holds constants: those of a vector, or of a C array numbered from 0.
  dvar_vector(const dvector& values);
  dvar_vector(unsigned count, const double* values);

  /// Holds the values and makes its elements the independent variables of the next sweep.
  dvar_vector(const independent_variables& x);

  /// An unallocated vector comes to share the source's cells; an allocated one needs equal bounds and copies values.
  dvar_vector& operator=(const dvar_vector& source);

  /// Needs equal bounds.
  dvar_vector& operator=(const dvector& values);

  // A scalar operand that is one of the elements counts with the value that it has at the start.
  dvar_vector& operator=(const prevariable& d);
  dvar_vector& operator+=(const prevariable& d);
  dvar_vector& operator-=(const prevariable& d);
  dvar_vector& operator*=(const prevariable& d);
  dvar_vector& operator/=(const prevariable& d);

  dvar_vector& operator=(double k);
  dvar_vector& operator+=(double k);
  dvar_vector& operator-=(double k);
  dvar_vector& operator*=(double k);
  dvar_vector& operator/=(double k);

  /// Sets every element to 0, or to the element with its index in a vector that covers this one's range.
  void initialize() const;
  void initialize(const dvector& values) const;

  using basic_vector::operator();
  prevariable operator()(int i) const { return prevariable(v + i); }
  prevariable operator[](int i) const { return prevariable(v + i); }
  prevariable elem(int i) const { return prevariable(v + i); }

  /// The value itself. Writing to it records nothing.
  double& elem_value(int i) const { return v[i].x; }

  /// The biased pointer through which the cell of element i is reached.
  double_and_int* get_va() const { return v; }

  /// Push the position record, and the values, on the saved data.
  void save_dvar_vector_position() const;
  void save_dvar_vector_value() const { varo::saved_data().push_run(begin(), size()); }

  void write_on(std::ostream& out) const;
  void write_on(uostream& out) const;
  void read_from(std::istream& in) const;
  void read_from(uistream& in) const;
};

/// A copy of the values. Nothing is recorded.
dvector value(const dvar_vector& x);

/// The minimiser's point. Making a dvar_vector of it starts a computation whose gradient is wanted.
class independent_variables : public dvector {
 public:
  independent_variables(int min, int max) : dvector(min, max) {}
  independent_variables(unsigned count, const double* values) : dvector(count, values) {}
  independent_variables(const independent_variables&) = default;

  /// Needs equal bounds and copies values; it never comes to share the source's elements.
  independent_variables& operator=(const dvector& source) {
    copy_values(source, varo::dvector_traits::bad_assignment);
    return *this;
  }
  independent_variables& operator=(const independent_variables& source) {
    return *this = static_cast<const dvector&>(source);
  }
  using dvector::operator=;
};

/// Makes the elements the independent variables of the next sweep, in place of any earlier ones. They stay so after the
/// vector is gone. Stops the run with status 21 when there are more than MAX_NVAR_OFFSET.
void make_indvar_list(const dvar_vector& x);
