/*
 * Checks products, transposes, symmetrizing and norms on small matrices whose rows and columns
 * start at different numbers, so that a mixed-up range shows.
 */
#include "numerics/products.hpp"

#include "numerics/matrices.hpp"
#include "support/support.hpp"

using namespace matrices;

TEST(Products, ResultsTakeTheirRangesFromTheOperands) {
  const dmatrix m = matrix_of({{1, 2, 3}, {4, 5, 6}}, 0, 5);
  EXPECT_TRUE(agree(vector_of({1, 2}, 0) * m, vector_of({9, 12, 15}, 5)));
  EXPECT_TRUE(agree(m * vector_of({1, 0, -2}, 5), vector_of({-5, -8}, 0)));
  // The inner range 5..7 has to match; rows come from the left operand and columns from the right.
  // The first element is 1 * 1 + 2 * 2 + 3 * 0 = 5.
  EXPECT_TRUE(agree(m * matrix_of({{1, 0}, {2, 1}, {0, -1}}, 5, -3), matrix_of({{5, -1}, {14, -1}}, 0, -3)));
  EXPECT_TRUE(agree(trans(m), matrix_of({{1, 4}, {2, 5}, {3, 6}}, 5, 0)));
  EXPECT_TRUE(
      agree(outer_prod(vector_of({1, 2}, 0), vector_of({3, 4, 5}, 3)), matrix_of({{3, 4, 5}, {6, 8, 10}}, 0, 3)));
  // The off-diagonal pair becomes its mean, (2 + 4) / 2 = 3.
  EXPECT_TRUE(agree(symmetrize(matrix_of({{1, 2}, {4, 7}}, 2, 2)), matrix_of({{1, 3}, {3, 7}}, 2, 2)));
}

TEST(Products, NormsCoverEveryRow) {
  // Rows of different lengths count in full: 1 + 4 + 4 + 16 = 25.
  EXPECT_EQ(norm2(matrix_of({{1}, {2, -2, 4}})), 25);
  EXPECT_EQ(norm(matrix_of({{3, 0}, {0, 4}})), 5);
  EXPECT_EQ(norm(dmatrix()), 0);
}

TEST(Products, RangesThatDoNotMatchStopTheRun) {
  const dmatrix m = matrix_of({{1, 2}, {3, 4}});
  const char* vector_message =
      " Incompatible array bounds in dvector  operator * (_CONST dvector& x,_CONST dmatrix& m)\n";
  // The lengths are equal, but 0..1 is not 1..2.
  EXPECT_STOPS(vector_of({1, 2}, 0) * m, 21, vector_message);
  EXPECT_STOPS(m * vector_of({1, 2, 3}), 21, vector_message);
  EXPECT_STOPS(m * identity(0, 2), 21,
               " Incompatible array bounds in dmatrix  operator * (_CONST dmatrix& x,_CONST dmatrix& m)\n");
  EXPECT_STOPS(symmetrize(dmatrix(1, 2, 0, 1)), 1, " Non square matrix passed to dmatrix symmetrize\n");
}
