/*
 * Computes matrix products, transposes, symmetric parts and norms, with the results in new
 * objects. Products that yield a vector go through weighted_sums, and most matrices are filled by
 * varo::tabulate. The operators compare index bounds before they read an element.
 */
#include "numerics/products.hpp"

#include <cmath>

#include "arrays/vector_math.hpp"
#include "base/fatal.hpp"

namespace {

// Equal lengths are not enough: a vector over 0..2 against a range of 1..3 stops the run.
void require_range(const dvector& x, int lb, int ub) {
  if (x.indexmin() != lb || x.indexmax() != ub) {
    varo::fatal(21, " Incompatible array bounds in dvector  operator * (_CONST dvector& x,_CONST dmatrix& m)\n");
  }
}

/// The vector over lb..ub whose element i is the sum of x(j) · coefficient(i, j).
template <class Coefficient>
dvector weighted_sums(int lb, int ub, const dvector& x, Coefficient coefficient) {
  dvector sums(lb, ub);
  for (int i = lb; i <= ub; ++i) {
    double sum = 0;
    for (int j = x.indexmin(); j <= x.indexmax(); ++j) sum += x(j) * coefficient(i, j);
    sums(i) = sum;
  }
  return sums;
}

}  // namespace

dvector operator*(const dvector& x, const dmatrix& m) {
  require_range(x, m.rowmin(), m.rowmax());
  // The swapped indices make the sum run down column i of m.
  return weighted_sums(m.colmin(), m.colmax(), x, [&](int i, int j) { return m(j, i); });
}

dvector operator*(const dmatrix& m, const dvector& x) {
  require_range(x, m.colmin(), m.colmax());
  return weighted_sums(m.rowmin(), m.rowmax(), x, [&](int i, int j) { return m(i, j); });
}

dmatrix operator*(const dmatrix& a, const dmatrix& b) {
  if (a.colmin() != b.rowmin() || a.colmax() != b.rowmax()) {
    varo::fatal(21, " Incompatible array bounds in dmatrix  operator * (_CONST dmatrix& x,_CONST dmatrix& m)\n");
  }
  // Transposing once makes columns(j) the column j of b as a vector, so each element is the
  // product of two vectors.
  const dmatrix columns = trans(b);
  return varo::tabulate(a.rowmin(), a.rowmax(), b.colmin(), b.colmax(),
                        [&](int i, int j) { return a(i) * columns(j); });
}

dmatrix outer_prod(const dvector& u, const dvector& v) {
  return varo::tabulate(u.indexmin(), u.indexmax(), v.indexmin(), v.indexmax(),
                        [&](int i, int j) { return u(i) * v(j); });
}

dmatrix trans(const dmatrix& m) { return varo::transposed(m); }

dmatrix symmetrize(const dmatrix& m) {
  if (!varo::is_square(m)) varo::fatal(1, " Non square matrix passed to dmatrix symmetrize\n");
  // Mirrored elements average the same pair and so come out equal: 1 and 2 both become 1.5. The
  // diagonal is copied as it stands.
  return varo::tabulate(m.rowmin(), m.rowmax(), m.rowmin(), m.rowmax(),
                        [&](int i, int j) { return i == j ? m(i, i) : (m(j, i) + m(i, j)) * 0.5; });
}

double norm2(const dmatrix& m) {
  double sum = 0;
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) sum += norm2(m(i));
  return sum;
}

double norm(const dmatrix& m) { return std::sqrt(norm2(m)); }
