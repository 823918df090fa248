#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"

// The columns of a matrix are those of its first row. Results keep the index ranges of the operands.

/// Products. The ranges that are summed over must be equal, or the run stops with status 21.
dvector operator*(const dvector& x, const dmatrix& m);
dvector operator*(const dmatrix& m, const dvector& x);
dmatrix operator*(const dmatrix& a, const dmatrix& b);

/// The matrix with the elements u(i) · v(j).
dmatrix outer_prod(const dvector& u, const dvector& v);

dmatrix trans(const dmatrix& m);

/// (m + mᵀ) / 2. Stops the run unless the rows and the columns have the same range.
dmatrix symmetrize(const dmatrix& m);

/// The sum of the squared elements, and its root.
double norm2(const dmatrix& m);
double norm(const dmatrix& m);

namespace varo {

/// Whether the rows and the columns have the same index range.
inline bool is_square(const dmatrix& m) { return m.rowmin() == m.colmin() && m.rowmax() == m.colmax(); }

/// A new matrix over the ranges with the elements element(i, j).
template <class Element>
dmatrix tabulate(int row_min, int row_max, int col_min, int col_max, Element element) {
  dmatrix m(row_min, row_max, col_min, col_max);
  for (int i = row_min; i <= row_max; ++i) {
    for (int j = col_min; j <= col_max; ++j) m(i, j) = element(i, j);
  }
  return m;
}

}  // namespace varo
