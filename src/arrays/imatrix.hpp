#pragma once

#include "arrays/basic_matrix.hpp"
#include "arrays/lvector.hpp"

namespace varo {
struct imatrix_traits : matrix_traits<ivector> {
  static constexpr int empty_min = 0;
  static constexpr int empty_max = -1;
  static constexpr const char* no_memory = " Error allocating memory in imatrix contructor\n";
  static constexpr const char* no_memory_for_index_types = no_memory;
  static constexpr const char* bad_upper_bounds =
      "Incompatible array bounds in imatrix::allocate(int nrl,int nrh,int ncl,_CONST ivector& nch)\n";
};
}  // namespace varo

/// A matrix of ints. While unallocated its rows are 0..-1.
class imatrix : public varo::basic_matrix<imatrix, varo::imatrix_traits> {
 public:
  static constexpr const char* class_name = "imatrix";
  imatrix() = default;

  /// Takes the arguments of any form of allocate() that starts with the row range.
  template <class Lo, class Hi, class... Columns>
  imatrix(const Lo& nrl, const Hi& nrh, const Columns&... columns) {
    allocate(nrl, nrh, columns...);
  }

  /// Every row shares the elements of the one given.
  void allocate(int nrl, int nrh, const ivector& row) {
    if (nrh < nrl) return deallocate();
    repeat(nrl, nrh, row);
  }

  /// Takes the bounds of another matrix, not its values. The result is allocated even when it has no rows.
  template <class Matrix, varo::if_rank<Matrix, 2> = 0>
  void allocate(const Matrix& like) {
    allocate_like(like);
  }
  using basic_matrix::allocate;
};

inline imatrix trans(const imatrix& m) { return varo::transposed(m); }

/// A matrix of longs.
class lmatrix : public varo::basic_matrix<lmatrix, varo::matrix_traits<lvector>> {};
