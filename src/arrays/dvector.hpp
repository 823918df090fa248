#pragma once

#include <iosfwd>

#include "arrays/basic_vector.hpp"

class lvector;
class random_number_generator;
class uistream;
class uostream;
struct dvar_vector_position;
struct kkludge_object;

namespace varo {
struct dvector_traits : array_traits<double> {
  static constexpr const char* name = "dvector";
  static constexpr const char* empty_copy_warning = "Making a copy of an unallocated dvector\n";
  static constexpr const char* no_memory = " Error trying to allocate memory for dvector\n";
  static constexpr const char* bad_assignment = "Index bounds do not match in dvector& operator = (_CONST dvector&)\n";
};
}  // namespace varo

using predvector = varo::subrange<dvector>;

/// A vector of doubles with any index range.
class dvector : public varo::value_vector<dvector, varo::dvector_traits> {
 public:
  using value_vector::value_vector;
  dvector() = default;
  dvector(const dvector&) = default;
  dvector(dvector&&) = default;
  dvector(const ivector& values);
  dvector(const lvector& values);

  /// Takes the bounds of the position. The elements get no values.
  dvector(const dvar_vector_position& pos, const kkludge_object&);

  /// The values of a C array, numbered from 0.
  dvector(unsigned count, const double* values) { convert(count, values); }

  /// Numbered from 1: the numbers of a text such as "{1, 2.5}", which has one more element than commas, or, without
  /// braces, those of the file that it names. A faulty text or file stops the run.
  dvector(const char* text) { allocate(text); }
  void allocate(const char* text);
  using value_vector::allocate;

  /// Keeps a literal 0 from passing for a text.
  dvector(std::nullptr_t) = delete;

  /// An unallocated vector comes to share the source's elements; an allocated one needs equal bounds and copies values.
  dvector& operator=(const dvector& source) { return assign(source, varo::dvector_traits::bad_assignment); }
  dvector& operator=(double value);

  dvector& operator+=(const dvector& w);
  dvector& operator-=(const dvector& w);
  dvector& operator+=(double d);
  dvector& operator-=(double d);
  dvector& operator*=(double d);
  dvector& operator/=(double d);
  dvector operator-() const;

  /// A new vector over the range of the indices, whose element i is this vector's element indices(i).
  dvector operator()(const ivector& indices) const;
  dvector operator()(const lvector& indices) const;
  using value_vector::operator();

  /// Fill with uniform deviates, with standard normal ones, or with 1 at probability p and else 0.
  void fill_randu(const random_number_generator& generator) const;
  void fill_randn(const random_number_generator& generator) const;
  void fill_randbi(double p, const random_number_generator& generator) const;

  double* address() const { return v; }

  /// The bounds in the shape record of an allocated vector.
  int& testmin() const { return shape->index_min; }
  int& testmax() const { return shape->index_max; }

  /// For adjoint code: push the position record, and the values, on the saved data.
  void save_dvector_position() const;
  void save_dvector_value() const;

  /// Add the elements to the adjoints at a position with the same bounds, or store them in their place.
  void save_dvector_derivatives(const dvar_vector_position& pos) const;
  void save_dvector_derivatives_na(const dvar_vector_position& pos) const;

  void write_on(std::ostream& out) const;
  void write_on(uostream& out) const;
  void read_from(std::istream& in) const;
  void read_from(uistream& in) const;
};

struct pre_zero_print {
  explicit pre_zero_print(const dvector& v) : ptr(&v) {}
  const dvector* ptr;
};

struct pre_column_print {
  explicit pre_column_print(const dvector& v) : ptr(&v) {}
  const dvector* ptr;
};

/// Stops the run, naming the operation, when the bounds differ.
void shape_check(const dvector& a, const dvector& b, const char* operation);

inline void myheapcheck(const char*) {}
