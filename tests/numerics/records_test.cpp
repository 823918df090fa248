/*
 * Checks that the banded, triplet and singular value records map their accessors onto the arrays
 * that they hold.
 */
#include "numerics/records.hpp"

#include "numerics/matrices.hpp"

using namespace matrices;

TEST(Records, BandElementsLieOnTheirDiagonalAtTheirRow) {
  banded_symmetric_dmatrix band(3, 6, 2);
  band(0) = vector_of({1, 2, 3, 4}, 3);
  band(1) = vector_of({5, 6, 7}, 4);
  // Row 6, column 5 lies 6 - 5 = 1 below the diagonal, so this replaces the 7 in band(1).
  band(6, 5) = 8;
  EXPECT_EQ(band(4, 4), 2);
  EXPECT_TRUE(agree(band.get_dmatrix()(1), vector_of({5, 6, 8}, 4)));
  EXPECT_EQ((std::vector{band.indexmin(), band.indexmax(), band.rowmin(), band.rowmax()}), (std::vector{3, 6, 0, 1}));
  EXPECT_EQ(banded_lower_triangular_dmatrix(1, 4, 3).bandwidth(), 3);
  EXPECT_EQ(banded_symmetric_dmatrix().bandwidth(), -1);
}

TEST(Records, TripletsAndSingularValuesGiveTheirOwnStorage) {
  dcompressed_triplet sparse(0, 2, 10);
  // Brackets reach the values, parentheses the coordinates.
  sparse[2] = 1.5;
  sparse(1, 2) = 7;
  EXPECT_EQ(sparse.get_x()(2), 1.5);
  EXPECT_EQ(sparse.get_coords()(1, 2), 7);

  const sing_val_decomp factors(identity(1, 3), vector_of({2, 1}), identity(1, 2));
  // Writes into the record itself, although factors is const.
  factors.get_w()(2) = 0;
  EXPECT_EQ(factors.w(2), 0);
  EXPECT_EQ(factors.get_u().rowsize(), 3);
  EXPECT_EQ(factors.get_v().rowsize(), 2);
}
