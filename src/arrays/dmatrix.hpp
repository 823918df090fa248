#pragma once

#include "arrays/basic_matrix.hpp"
#include "arrays/dvector.hpp"

struct dmatrix_position;
struct dvar_matrix_position;

namespace varo {
struct dmatrix_traits : matrix_traits<dvector> {
  static constexpr const char* no_memory = " Error allocating memory in dmatrix contructor\n";
  static constexpr const char* no_memory_for_index_types = no_memory;
};
}  // namespace varo

/// A matrix of doubles.
class dmatrix : public varo::basic_matrix<dmatrix, varo::dmatrix_traits> {
 public:
  static constexpr const char* class_name = "dmatrix";
  dmatrix() = default;
  dmatrix(const dmatrix&) = default;

  /// Takes the arguments of any form of allocate() that starts with the row range.
  template <class Lo, class Hi, class... Columns>
  dmatrix(const Lo& nrl, const Hi& nrh, const Columns&... columns) {
    allocate(nrl, nrh, columns...);
  }

  /// Each takes the bounds of the position. The elements get no values.
  explicit dmatrix(const dvar_matrix_position& pos);
  explicit dmatrix(const dmatrix_position& pos);

  /// Takes the bounds of another matrix, not its values. The result is allocated even when it has no rows.
  template <class Matrix, varo::if_rank<Matrix, 2> = 0>
  void allocate(const Matrix& like) {
    allocate_like(like);
  }
  using basic_matrix::allocate;

  /// An unallocated matrix comes to share the source's rows; an allocated one needs equal bounds and copies values.
  dmatrix& operator=(const dmatrix& source);
  dmatrix& operator=(double value);

  dmatrix& operator+=(const dmatrix& n);
  dmatrix& operator-=(const dmatrix& n);
  dmatrix& operator*=(double d);
  dmatrix& operator/=(double d);

  /// Fill one column or row of a rectangular matrix from a vector that covers it.
  void colfill(int j, const dvector& values) const;
  void rowfill(int i, const dvector& values) const;

  /// The same with first, first + step, first + step + step, ...
  void colfill_seqadd(int j, double first, double step) const;
  void rowfill_seqadd(int i, double first, double step) const;

  /// Fill the matrix row by row, or one column or row of it, with uniform or with standard normal deviates.
  void fill_randu(const random_number_generator& generator) const;
  void fill_randn(const random_number_generator& generator) const;
  void colfill_randu(int j, const random_number_generator& generator) const;
  void colfill_randn(int j, const random_number_generator& generator) const;
  void rowfill_randu(int i, const random_number_generator& generator) const;
  void rowfill_randn(int i, const random_number_generator& generator) const;

  /// For adjoint code: push the position record, and the values, on the saved data.
  void save_dmatrix_position() const;
  void save_dmatrix_value() const;

  /// Add the allocated rows to the adjoints at a position with the same bounds, or store them in their place.
  void save_dmatrix_derivatives(const dvar_matrix_position& pos) const;
  void save_dmatrix_derivatives_na(const dvar_matrix_position& pos) const;

  void write_on(std::ostream& out) const;
  void write_on(uostream& out) const;
  void read_from(std::istream& in) const;
  void read_from(uistream& in) const;
};
