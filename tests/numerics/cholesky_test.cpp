/*
 * Multiplies known lower triangular factors by their transposes and checks that the decompositions
 * give the factors back. choleski_decomp stops the run at a failing pivot, while the two error
 * forms set a flag. Elements are written through const matrices, which const does not prevent.
 */
#include "numerics/cholesky.hpp"

#include "arrays/matrix_math.hpp"
#include "numerics/matrices.hpp"
#include "support/support.hpp"

using namespace matrices;

TEST(Cholesky, EveryFormRecoversTheFactorOfAProduct) {
  for (const auto& [first, last] : square_ranges) {
    const dmatrix factor = 0.3 * random_matrix(first, last);
    for (int i = first; i <= last; ++i) {
      // A positive diagonal makes the factor of m unique, so it can be compared directly.
      factor(i, i) = 1 + std::fabs(factor(i, i));
      for (int j = i + 1; j <= last; ++j) factor(i, j) = 0;
    }
    const dmatrix m = factor * trans(factor);
    int error = 1, negated_error = 1;
    EXPECT_TRUE(agree(choleski_decomp(m), factor, 1e-12));
    EXPECT_TRUE(agree(choleski_decomp_error(m, error), factor, 1e-12));
    EXPECT_TRUE(agree(choleski_decomp_neghess_error(-1.0 * m, negated_error), factor, 1e-12));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(negated_error, 0);
  }
}

TEST(Cholesky, ReadsOnlyTheLowerTriangleAndKeepsUnequalRanges) {
  // The 100 must not be read. The rest gives 2 = sqrt(4), 1 = 2 / 2 and 3 = sqrt(10 - 1 * 1).
  EXPECT_TRUE(agree(choleski_decomp(matrix_of({{4, 100}, {2, 10}}, 0, 5)), matrix_of({{2, 0}, {1, 3}}, 0, 5)));
}

TEST(Cholesky, AFailingPivotIsFlaggedOrStopsTheRun) {
  // The second pivot is 1 - 2 * 2 = -3, so just the first column is finished, and the partial
  // factor comes back numbered from 1 instead of 0.
  const dmatrix indefinite = matrix_of({{1, 2, 3}, {2, 1, 0}, {3, 0, 20}}, 0, 0);
  int error = 0;
  EXPECT_TRUE(agree(choleski_decomp_error(indefinite, error), matrix_of({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}})));
  EXPECT_EQ(error, 1);
  error = 0;
  choleski_decomp_neghess_error(identity(1, 2), error);
  EXPECT_EQ(error, 1);

  EXPECT_STOPS(choleski_decomp(indefinite), 1, "Error matrix not positive definite in choleski_decomp\n");
  EXPECT_STOPS(choleski_decomp(matrix_of({{0}})), 1, "not positive definite");
  EXPECT_STOPS(choleski_decomp_error(dmatrix(1, 2, 1, 3), error), 1, "Error in chol_decomp. Matrix not square\n");
}
