/*
 * Exercises LU decomposition and the inverses, determinants and solutions that go with it. ludcmp
 * overwrites its matrix with both factors and records the pivot rows; lubksb needs both and
 * replaces the right side by the solution. A row of zeros lets the run go on, with a message from
 * inv and a zero sign from ln_det, whereas a matrix that is not square stops it.
 */
#include "numerics/lu.hpp"

#include "arrays/matrix_math.hpp"
#include "numerics/matrices.hpp"
#include "support/support.hpp"

using namespace matrices;

namespace {
const std::string singular_message = "Error in matrix inverse -- matrix singular in inv(dmatrix)\n";
}

TEST(Lu, AMatrixTimesItsInverseIsTheIdentity) {
  for (const auto& [first, last] : square_ranges) {
    const dmatrix m = random_matrix(first, last);
    EXPECT_TRUE(agree(m * inv(m), identity(first, last), 1e-11));
    EXPECT_TRUE(agree(m, random_matrix(first, last))) << "the argument was changed";
  }
}

TEST(Lu, TheDeterminantOfTriangularFactorsIsTheProductOfTheirDiagonals) {
  for (const auto& [first, last] : square_ranges) {
    const dmatrix lower = 0.3 * random_matrix(first, last), upper = trans(lower);
    double expected = 1;
    for (int i = first; i <= last; ++i) {
      for (int j = i + 1; j <= last; ++j) lower(i, j) = upper(j, i) = 0;
      lower(i, i) = 1;
      // The element is assigned first and then multiplied in. Indices divisible by 3 get -1.5, so
      // 7..40 has eleven negative factors and a negative determinant, while 0..4 has two and a
      // positive one.
      expected *= upper(i, i) = i % 3 ? 2 + upper(i, i) : -1.5;
    }
    const dmatrix m = upper * lower;
    EXPECT_NEAR(det(m) / expected, 1, 1e-10);

    int sign = 0, sign_with_inverse = 0;
    double log_with_inverse = 99;
    EXPECT_NEAR(ln_det(m, sign), std::log(std::fabs(expected)), 1e-10);
    EXPECT_EQ(sign, expected > 0 ? 1 : -1);
    EXPECT_TRUE(agree(inv(m, log_with_inverse, sign_with_inverse), inv(m)));
    EXPECT_NEAR(log_with_inverse, std::log(std::fabs(expected)), 1e-10);
    EXPECT_EQ(sign_with_inverse, sign);
  }
}

TEST(Lu, TheFactorsMultiplyToThePermutedRows) {
  const int first = -2, last = 5;
  const dmatrix m = random_matrix(first, last), factors = varo::copy_of(m);
  const ivector rows(first, last);
  double parity;
  ludcmp_index(factors, rows, parity);

  const auto square = [&](auto element) { return varo::tabulate(first, last, first, last, element); };
  // The ones on the diagonal of the lower factor are implied, not stored, so i == j supplies them.
  const dmatrix lower = square([&](int i, int j) { return j < i ? factors(i, j) : i == j; });
  const dmatrix upper = square([&](int i, int j) { return j < i ? 0 : factors(i, j); });
  EXPECT_TRUE(agree(lower * upper, square([&](int i, int j) { return m(rows(i), j); }), 1e-13));

  int inversions = 0;
  // Counts the earlier entries that exceed entry i; an odd total means an odd permutation. The
  // rows 2, 3, 1 would give 2 inversions and parity 1.
  for (int i = first; i <= last; ++i)
    inversions += std::count_if(rows.begin(), &rows(i), [&](int r) { return r > rows(i); });
  // Without a row exchange the parity check would prove little.
  EXPECT_GT(inversions, 0);
  EXPECT_EQ(parity, inversions % 2 ? -1 : 1);
}

TEST(Lu, PivotsAreChosenRelativeToTheSizeOfTheirRow) {
  // Taking the 2 as the first pivot would lose the first unknown altogether.
  const dmatrix a = matrix_of({{2, 2e20}, {1, 1}}, 0, 0);
  const dvector b = vector_of({2e20, 2}, 0);
  const ivector pivots(0, 1);
  double parity;
  // Measured against the 2e20 in its row, the 2 counts 1e-20, while the 1 below it counts 1, so
  // row 1 becomes the first pivot.
  ludcmp(a, pivots, parity);
  lubksb(a, pivots, b);
  EXPECT_TRUE(agree(b, vector_of({1, 1}, 0), 1e-15));
  EXPECT_EQ(pivots(0), 1);
  EXPECT_EQ(parity, -1);
}

TEST(Lu, ARowOfZerosIsReportedByInversesAndMakesDeterminantsZero) {
  const dmatrix m = matrix_of({{0, 0}, {1, 2}});
  int sign = 1;
  EXPECT_EQ(support::stderr_of([&] { inv(m); }), singular_message);
  EXPECT_EQ(support::stderr_of([&] { ln_det(m, sign); }), "");
  EXPECT_EQ(sign, 0);
  EXPECT_EQ(det(m), 0);
}

TEST(Lu, AZeroPivotIsReplacedByATinyOne) {
  // The second pivot is 1 - 1 = 0. det puts 1e-50 in its place and inv 1e-20, which with the sign
  // of the row exchange gives -1e-50 and -1 / 1e-20.
  const dmatrix ones = matrix_of({{1, 1}, {1, 1}});
  EXPECT_EQ(det(ones), -1e-50) << "the tie for the first pivot goes to the second row";
  EXPECT_DOUBLE_EQ(inv(ones)(1, 1), -1e20);
}

TEST(Lu, AColumnWithoutAPivotCandidateKeepsItsDiagonalRow) {
  support::stderr_of([] {
    EXPECT_DOUBLE_EQ(inv(matrix_of({{0}}, 4, 4))(4, 4), 1e20);

    const ivector pivots(4, 6);
    double parity;
    // Below the first row just zeros remain, so rows 5 and 6 stay in place and the parity stays 1.
    ludcmp(matrix_of({{3, 1, 2}, {0, 0, 0}, {0, 0, 0}}, 4, 4), pivots, parity);
    // agree takes two arrays of one type, hence the conversion.
    EXPECT_TRUE(agree(dvector(pivots), vector_of({4, 5, 6}, 4)));
    EXPECT_EQ(parity, 1);
  });
}

TEST(Lu, AMatrixThatIsNotSquareStopsTheRun) {
  // offset has two rows and two columns, but their ranges differ, which counts as not square.
  const dmatrix tall(1, 3, 1, 2), offset(1, 2, 0, 1);
  const char* inverse_message = " Error in dmatrix inv(_CONST dmatrix&) -- matrix not square \n";
  double log_determinant;
  int sign;
  EXPECT_STOPS(inv(tall), 1, inverse_message);
  EXPECT_STOPS(inv(offset, log_determinant, sign), 1, inverse_message);
  EXPECT_STOPS(det(tall), 1, "Matrix not square in routine det()\n");
  EXPECT_STOPS(ln_det(offset, sign), 1, "Matrix not square in routine det()\n");
  // An empty product of pivots is 1, and its logarithm is 0.
  EXPECT_EQ(ln_det(dmatrix(), sign), 0);
}
