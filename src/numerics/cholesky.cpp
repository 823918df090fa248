/*
 * Factors a symmetric positive definite matrix into a lower triangle times its transpose. The
 * three public functions share decompose, and differ in the sign they give the matrix and in
 * whether a failed pivot stops the run or is returned as ierror.
 */
#include "numerics/cholesky.hpp"

#include <cmath>

#include "base/fatal.hpp"

namespace {

/// Fills the factor, indexed from 1, with that of sign · m: the first column, then row by row.
/// Gives up at the first pivot that is 0 or less.
bool fill_factor(const dmatrix& factor, const dmatrix& m, double sign) {
  const int n = m.rowsize();
  // What earlier columns leave of an element. For rows (4, 2) and (2, 5) the factor starts with 2
  // and 1, the second pivot is 5 - 1 = 4, and its root 2 completes it.
  const auto unexplained = [&](int i, int j) {
    double rest = sign * m(m.rowmin() + i - 1, m.colmin() + j - 1);
    for (int k = 1; k < j; ++k) rest -= factor(i, k) * factor(j, k);
    return rest;
  };
  const auto fill_below_diagonal = [&](int i, int j) { factor(i, j) = unexplained(i, j) / factor(j, j); };

  for (int i = 1; i <= n; ++i) {
    for (int j = 2; j < i; ++j) fill_below_diagonal(i, j);
    const double pivot = unexplained(i, i);
    if (pivot <= 0) return false;
    factor(i, i) = std::sqrt(pivot);
    // Later rows start at column 2, so column 1 must be complete before they begin.
    if (i == 1) {
      for (int row = 2; row <= n; ++row) fill_below_diagonal(row, 1);
    }
  }
  return true;
}

dmatrix decompose(const dmatrix& m, double sign, int& ierror) {
  ierror = 0;
  const int n = m.rowsize();
  if (m.colsize() != n) varo::fatal(1, "Error in chol_decomp. Matrix not square\n");

  dmatrix factor(1, n, 1, n);
  factor.initialize();
  if (fill_factor(factor, m, sign)) {
    factor.rowshift(m.rowmin());
    factor.colshift(m.colmin());
  } else {
    ierror = 1;
  }
  return factor;
}

}  // namespace

dmatrix choleski_decomp(const dmatrix& m) {
  int ierror;
  dmatrix factor = decompose(m, 1, ierror);
  if (ierror) varo::fatal(1, "Error matrix not positive definite in choleski_decomp\n");
  return factor;
}

dmatrix choleski_decomp_error(const dmatrix& m, int& ierror) { return decompose(m, 1, ierror); }

dmatrix choleski_decomp_neghess_error(const dmatrix& m, int& ierror) { return decompose(m, -1, ierror); }
