/*
 * Factors square matrices into L and U with scaled row pivoting, and gets inverses, determinants
 * and solutions from the factors. crout_decomposition overwrites a matrix in place and records the
 * row swaps and their parity. lu_factors runs it on a copy, so inv, det and ln_det leave their
 * argument alone, while the ludcmp functions overwrite theirs. lubksb needs the factors and the
 * pivots of one and the same run.
 */
#include "numerics/lu.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "base/fatal.hpp"
#include "numerics/products.hpp"

namespace {

// Both warn and stop write a message, and stop then ends the run. clear_parity is silent: the
// parity of 0 carries through to the determinant.
enum class on_zero_row { warn, stop, clear_parity };

/// How a decomposition gets past a singular matrix.
struct singular_policy {
  on_zero_row reaction;
  double least_pivot;  ///< Stands in for a pivot of exactly 0.
};

constexpr singular_policy for_inverse{on_zero_row::warn, 1e-20};
constexpr singular_policy for_strict_inverse{on_zero_row::stop, 1e-20};
constexpr singular_policy for_determinant{on_zero_row::clear_parity, 1e-50};
constexpr singular_policy for_permutation{on_zero_row::warn, 1e-50};

/// Crout's method, in place. Rows compete for the pivot as if each were scaled to a largest magnitude of 1.
class crout_decomposition {
 public:
  crout_decomposition(const dmatrix& a, singular_policy policy)
      : a_(a), policy_(policy), first_(a.colmin()), last_(a.colmax()), row_scale_(first_, last_) {}

  /// Returns the parity.
  double run(const ivector& pivots) {
    for (int row = first_; row <= last_; ++row) measure(row);
    // For the rows (1, 2) and (3, 4) the scaled sizes in column 1 are 0.5 and 0.75, so the second
    // row moves up and the parity becomes -1. The multiplier under the pivot is 1/3, and column 2
    // reduces to 4 and 2 - 4/3 = 2/3. The determinant is then -1 · 3 · 2/3 = -2.
    for (int column = first_; column <= last_; ++column) {
      reduce(column);
      pivots(column) = best_pivot_row(column);
      move_up(pivots(column), column);
      divide_by_pivot(column);
    }
    return parity_;
  }

 private:
  void measure(int row) {
    double largest = 0;
    for (int j = first_; j <= last_; ++j) largest = std::max(largest, std::fabs(a_(row, j)));
    if (largest == 0) meet_zero_row();
    // Infinite for a row of zeros. Times 0 that is NaN, which fails the comparison in
    // best_pivot_row.
    row_scale_(row) = 1 / largest;
  }

  void meet_zero_row() {
    if (policy_.reaction == on_zero_row::clear_parity) {
      parity_ = 0;
      return;
    }
    std::cerr << "Error in matrix inverse -- matrix singular in inv(dmatrix)\n";
    if (policy_.reaction == on_zero_row::stop) varo::stop_run(1);
  }

  /// Takes from the column what the factors found so far account for.
  void reduce(int column) {
    for (int i = first_; i <= last_; ++i) {
      double rest = a_(i, column);
      // The rows must be taken downwards, because a_(k, column) has to be a finished element of U
      // by the time a lower row uses it.
      for (int k = first_; k < std::min(i, column); ++k) rest -= a_(i, k) * a_(k, column);
      a_(i, column) = rest;
    }
  }

  /// Ties go to the later row. A row of zeros has no scaled size; when only such are left, the diagonal row stays.
  int best_pivot_row(int column) const {
    int best_row = column;
    double best_size = 0;
    for (int i = column; i <= last_; ++i) {
      const double size = row_scale_(i) * std::fabs(a_(i, column));
      if (size >= best_size) {
        best_row = i;
        best_size = size;
      }
    }
    return best_row;
  }

  void move_up(int row, int place) {
    if (row == place) return;
    // The multipliers of L move along with the rest of the row, and so must its scale, or later
    // columns would weigh the wrong row.
    for (int j = first_; j <= last_; ++j) std::swap(a_(row, j), a_(place, j));
    std::swap(row_scale_(row), row_scale_(place));
    parity_ = -parity_;
  }

  void divide_by_pivot(int column) {
    double& pivot = a_(column, column);
    // Writes through the reference, so that the determinant and lubksb meet the replaced pivot.
    // Two rows (1, 1) leave a second pivot of 0, for which det gives -1e-50 and not 0.
    if (pivot == 0) pivot = policy_.least_pivot;
    const double reciprocal = 1 / pivot;
    for (int i = column + 1; i <= last_; ++i) a_(i, column) *= reciprocal;
  }

  const dmatrix& a_;
  const singular_policy policy_;
  const int first_;
  const int last_;
  const dvector row_scale_;
  double parity_ = 1;
};

/// The decomposition of a copy of a square matrix.
class lu_factors {
 public:
  lu_factors(const dmatrix& m, singular_policy policy)
      : first_(m.rowmin()),
        last_(m.rowmax()),
        factors_(varo::tabulate(first_, last_, first_, last_, [&](int i, int j) { return m(i, j); })),
        pivots_(first_, last_),
        parity_(crout_decomposition(factors_, policy).run(pivots_)) {}

  dmatrix inverse() const {
    dmatrix result(first_, last_, first_, last_);
    dvector column(first_, last_);
    for (int j = first_; j <= last_; ++j) {
      column = 0.0;
      column(j) = 1;
      lubksb(factors_, pivots_, column);
      result.colfill(j, column);
    }
    return result;
  }

  double determinant() const {
    double product = parity_;
    for (int j = first_; j <= last_; ++j) product *= factors_(j, j);
    return product;
  }

  // With a parity of 0 the sign is 0, yet the sum still holds the logarithms of the pivots, so
  // look at the sign first.
  double log_determinant(int& sign) const {
    sign = static_cast<int>(parity_);
    double sum = 0;
    for (int j = first_; j <= last_; ++j) {
      const double pivot = factors_(j, j);
      const int pivot_sign = (pivot > 0) - (pivot < 0);
      sign *= pivot_sign;
      if (pivot_sign != 0) sum += std::log(std::fabs(pivot));
    }
    return sum;
  }

 private:
  const int first_;
  const int last_;
  // The order of declaration matters: the run that yields parity_ overwrites factors_ and fills
  // pivots_, so both must be built before it.
  const dmatrix factors_;
  const ivector pivots_;
  const double parity_;
};

lu_factors factor_for_inverse(const dmatrix& m, singular_policy policy) {
  if (!varo::is_square(m)) varo::fatal(1, " Error in dmatrix inv(_CONST dmatrix&) -- matrix not square \n");
  return {m, policy};
}

lu_factors factor_for_determinant(const dmatrix& m) {
  if (!varo::is_square(m)) varo::fatal(1, "Matrix not square in routine det()\n");
  return {m, for_determinant};
}

}  // namespace

dmatrix inv(const dmatrix& m) { return factor_for_inverse(m, for_inverse).inverse(); }

dmatrix inv(const dmatrix& m, double& log_determinant, int& sign) {
  const lu_factors factors = factor_for_inverse(m, for_inverse);
  log_determinant = factors.log_determinant(sign);
  return factors.inverse();
}

dmatrix varo::inverse_or_stop(const dmatrix& m) { return factor_for_inverse(m, for_strict_inverse).inverse(); }

double det(const dmatrix& m) { return factor_for_determinant(m).determinant(); }

double ln_det(const dmatrix& m, int& sign) { return factor_for_determinant(m).log_determinant(sign); }

void ludcmp(const dmatrix& a, const ivector& pivots, double& parity) {
  parity = crout_decomposition(a, for_inverse).run(pivots);
}

void ludcmp_det(const dmatrix& a, const ivector& pivots, double& parity) {
  parity = crout_decomposition(a, for_determinant).run(pivots);
}

void ludcmp_index(const dmatrix& a, const ivector& rows, double& parity) {
  const ivector pivots(a.colmin(), a.colmax());
  parity = crout_decomposition(a, for_permutation).run(pivots);
  rows.fill_seqadd(a.colmin(), 1);
  // Replays the swaps in the order in which they were made. Pivots 3, 3, 3 turn 1, 2, 3 into 3, 2,
  // 1 and then into 3, 1, 2.
  for (int i = a.colmin(); i <= a.colmax(); ++i) std::swap(rows(i), rows(pivots(i)));
}

void lubksb(const dmatrix& factors, const ivector& pivots, const dvector& b) {
  const int first = factors.colmin(), last = factors.colmax();
  const auto rest_of = [&](int row, int from, int to) {
    double rest = b(row);
    for (int k = from; k <= to; ++k) rest -= factors(row, k) * b(k);
    return rest;
  };

  for (int i = first; i <= last; ++i) std::swap(b(i), b(pivots(i)));

  // Leading zeros stay zeros under L, which spares an inverse a third of its work.
  int leading = first;
  while (leading <= last && b(leading) == 0) ++leading;
  for (int i = leading; i <= last; ++i) b(i) = rest_of(i, leading, i - 1);

  // Goes upwards, as each row needs the unknowns after it. With the factors of (1, 2), (3, 4) and
  // b = (1, 0), the swaps give (0, 1), then b(2) = 1 / (2/3) = 1.5 and b(1) = (0 - 4 · 1.5) / 3 =
  // -2.
  for (int i = last; i >= first; --i) b(i) = rest_of(i, i + 1, last) / factors(i, i);
}
