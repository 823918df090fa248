#pragma once

#include "arrays/dmatrix.hpp"
#include "variables/dvar_vector.hpp"

namespace varo {
struct dvar_matrix_traits : array_traits<dvar_vector> {
  static constexpr const char* no_memory = " Error allocating memory in dvar_matrix contructor\n";
  // The form with index types names the constant matrix.
  static constexpr const char* no_memory_for_index_types = dmatrix_traits::no_memory;
  static constexpr const char* bad_bounds =
      "Incompatible array bounds in dvar_matrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n";
  static constexpr const char* bad_lower_bounds =
      "Incompatible array bounds in dvar_matrix(int nrl,int nrh,_CONST ivector& ncl,int nch)\n";
  static constexpr const char* bad_upper_bounds =
      "Incompatible array bounds in dvar_matrix(int nrl,int nrh,BOR_CONST int& ncl,_CONST ivector& nch)\n";
  static constexpr const char* bad_assignment =
      " Incompatible array bounds in dvar_matrix& operator = (_CONST dvar_vector&)\n";
};
}  // namespace varo

/// A matrix of differentiable values.
class dvar_matrix : public varo::basic_matrix<dvar_matrix, varo::dvar_matrix_traits> {
 public:
  static constexpr const char* class_name = "dvar_matrix";
  dvar_matrix() = default;
  dvar_matrix(const dvar_matrix& source) : basic_matrix() { shallow_copy(source); }

  /// Takes the arguments of any form of allocate() that starts with the row range.
  template <class Lo, class Hi, class... Columns>
  dvar_matrix(const Lo& nrl, const Hi& nrh, const Columns&... columns) {
    allocate(nrl, nrh, columns...);
  }
  dvar_matrix(int nrl, int nrh, kkludge_object) { allocate(nrl, nrh); }

  /// Holds the constants. It is allocated even when there are no rows.
  dvar_matrix(const dmatrix& values);

  /// Becomes another holder of the source's rows. The copy of an unallocated matrix has the rows 0..-1.
  void shallow_copy(const dvar_matrix& source);

  /// An unallocated matrix comes to share the source's rows; an allocated one needs equal bounds and copies values.
  dvar_matrix& operator=(const dvar_matrix& source);

  /// Needs equal bounds.
  dvar_matrix& operator=(const dmatrix& values);

  // A scalar operand that is one of the elements counts with the value that it has at the start.
  dvar_matrix& operator=(const prevariable& d);
  dvar_matrix& operator*=(const prevariable& d);
  dvar_matrix& operator/=(const prevariable& d);

  dvar_matrix& operator=(double k);
  dvar_matrix& operator*=(double k);
  dvar_matrix& operator/=(double k);

  /// Sets every element to 0.
  void initialize() const;

  /// The value itself. Writing to it records nothing.
  double& elem_value(int i, int j) const { return v[i].elem_value(j); }

  /// Push the position record, and the values, on the saved data.
  void save_dvar_matrix_position() const;
  void save_dvar_matrix_value() const;

  void write_on(std::ostream& out) const;
  void write_on(uostream& out) const;
  void read_from(std::istream& in) const;
  void read_from(uistream& in) const;
};

/// A copy of the values. Nothing is recorded.
dmatrix value(const dvar_matrix& m);
