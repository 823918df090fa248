/*
 * Checks eigenvalues and eigenvectors by rebuilding matrices from them and against small cases
 * with known solutions. The routines work on the symmetric part of their argument and leave the
 * argument itself unchanged. tri_dagv reduces a matrix to tridiagonal form, and get_eigen_values
 * then iterates on the two vectors that it filled.
 */
#include "numerics/eigen.hpp"

#include "numerics/matrices.hpp"
#include "support/support.hpp"

using namespace matrices;

TEST(Eigen, OrthonormalEigenvectorsRebuildTheSymmetricPart) {
  for (const auto& [first, last] : square_ranges) {
    const dmatrix m = random_matrix(first, last);
    dvector values(first, last);
    // The call also renumbers values from 1; otherwise diagonal_matrix(values) would not match the
    // columns of vectors in the product below.
    const dmatrix vectors = eigenvectors(m, values);

    dmatrix symmetric = symmetrize(m);
    // agree compares bounds as well, so a range such as -6..3 has to become 1..10 like that of the
    // results.
    symmetric.rowshift(1);
    symmetric.colshift(1);
    EXPECT_TRUE(agree(vectors * diagonal_matrix(values) * trans(vectors), symmetric, 1e-12));
    EXPECT_TRUE(agree(trans(vectors) * vectors, identity(1, m.rowsize()), 1e-13));
    EXPECT_TRUE(agree(eigenvalues(m), values));
    EXPECT_TRUE(agree(eigenvectors(m), vectors));
    // random_matrix repeats its numbers for equal arguments, so no copy of m has to be kept.
    EXPECT_TRUE(agree(m, random_matrix(first, last))) << "the argument was changed";
  }
}

TEST(Eigen, ValuesComeInTheOrderOfTheIteration) {
  const double root2 = std::sqrt(0.5), root3 = std::sqrt(3.0);
  // Nothing is sorted: a diagonal matrix gives its elements back in place.
  EXPECT_TRUE(agree(eigenvalues(diagonal_matrix(vector_of({3, 1, 2}))), vector_of({3, 1, 2})));
  EXPECT_TRUE(
      agree(eigenvalues(matrix_of({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}})), vector_of({3 + root3, 3, 3 - root3}), 1e-14));

  dvector values(1, 2);
  EXPECT_TRUE(
      agree(eigenvectors(matrix_of({{2, 1}, {1, 2}}), values), matrix_of({{root2, root2}, {-root2, root2}}), 1e-15));
  EXPECT_TRUE(agree(values, vector_of({1, 3}), 1e-15));
}

TEST(Eigen, RepeatedValuesAndUncoupledBlocksAreSolved) {
  // The coupled block has the values 4, 1 and 1, and the lone element adds another 1. Vectors of a
  // repeated value are not unique, so the test checks products instead of fixed elements.
  const dmatrix m = matrix_of({{2, 1, 1, 0}, {1, 2, 1, 0}, {1, 1, 2, 0}, {0, 0, 0, 1}});
  dvector values(1, 4);
  const dmatrix vectors = eigenvectors(m, values);
  EXPECT_TRUE(agree(vectors * diagonal_matrix(values) * trans(vectors), m, 1e-14));
  EXPECT_TRUE(agree(trans(vectors) * vectors, identity(1, 4), 1e-14));
}

TEST(Eigen, TheTwoStagesCanBeCalledSeparately) {
  const int n = 5;
  const dmatrix m = symmetrize(random_matrix(1, n)), basis = varo::copy_of(m);
  const dvector diagonal(1, n), subdiagonal(1, n);
  tri_dagv(basis, diagonal, subdiagonal);
  const dmatrix tridiagonal = diagonal_matrix(diagonal);
  // Element i couples rows i - 1 and i, which leaves the first element without a place in the
  // matrix.
  for (int i = 2; i <= n; ++i) tridiagonal(i, i - 1) = tridiagonal(i - 1, i) = subdiagonal(i);
  EXPECT_TRUE(agree(trans(basis) * m * basis, tridiagonal, 1e-14));
  EXPECT_EQ(subdiagonal(1), 0);

  // The form with a basis leaves the two vectors fit for the form without.
  EXPECT_TRUE(agree(get_eigen_values(diagonal, subdiagonal, basis), eigenvalues(m)));
  EXPECT_TRUE(agree(basis, eigenvectors(m)));
  // This form overwrites diagonal with the eigenvalues, so it has to come after the uses of the
  // tridiagonal form.
  EXPECT_TRUE(get_eigen_values(diagonal, subdiagonal).shares_elements_with(diagonal));
  EXPECT_TRUE(agree(diagonal, eigenvalues(m)));
}

TEST(Eigen, BadArgumentsStopTheRun) {
  // Comparisons with NaN fail, so the iteration cannot converge and runs into its limit.
  const dmatrix wide(1, 2, 1, 3), unsolvable = matrix_of({{1, NAN}, {NAN, 1}});
  dvector two(1, 2), three(1, 3);
  EXPECT_STOPS(eigenvalues(wide), 1, "Error -- non square matrix passed to dvector eigen(_CONST dmatrix& m)\n");
  // Equal sizes are not enough: rows 1..2 and columns 0..1 have different ranges.
  EXPECT_STOPS(eigenvectors(dmatrix(1, 2, 0, 1)), 1, " Non square matrix passed to dmatrix symmetrize\n");
  EXPECT_STOPS(tri_dag(wide, two, two), 1, "Error -- non square matrix passed to void tridag(_CONST dmatrix& m)\n");
  EXPECT_STOPS(eigenvectors(identity(1, 2), three), 1,
               "incompatible sizes in vector and matrix passed to dmatrix eigenvector routine\n"
               "Error -- incorrect vector size passed to void tridag(_CONST dmatrix& m)\n");
  EXPECT_STOPS(eigenvalues(unsolvable), 1,
               "Maximum number of iterations exceeded in dvector eigen(_CONST dmatrix& m)\n");
}
