/*
 * Checks the slopes of a matrix inverse against finite differences, and that elements of banded
 * and sparse matrices pass derivatives on. The main test evaluates one template twice, with
 * recorded variables and with plain doubles, so that the two can be compared. Where slopes are
 * wanted, the inputs are registered first, a scalar is computed last and only then is the gradient
 * asked for; its entries follow the row-by-row numbering of the inputs.
 */
#include "engine/engine_fixture.hpp"
#include "numerics/lu.hpp"
#include "numerics/matrices.hpp"
#include "variables/inverse.hpp"
#include "variables/matrix_math.hpp"
#include "variables/records.hpp"

using namespace matrices;

namespace {

using VariableInverse = engine_test::running_fixture;
using VariableRecords = engine_test::running_fixture;

/// Makes the elements, row by row, the independent variables.
dvar_matrix independent(const dmatrix& values) {
  const independent_variables point(1, varo::element_count(values));
  int k = 0;
  varo::for_each_element(values, [&](double x) { point(++k) = x; });
  const dvar_vector variables(point);
  dvar_matrix m;
  m.allocate(values);
  k = 0;
  varo::for_each_element(m, [&](prevariable element) { element = variables(++k); });
  return m;
}

/// Uses the argument again after inverting it, and weighs the elements unequally.
template <class Number, class Matrix>
Number weighted_sum_with_inverse(const Matrix& m) {
  const Matrix inverse = inv(m);
  Number total = 0.0;
  // The weights run sin(1), sin(2), sin(3), so slopes credited to the wrong element would change
  // the gradient.
  double weight = 0;
  varo::for_each_element(
      m, [&](const auto& x, const auto& y) { total += std::sin(++weight) * (y + 0.1 * x * y); }, inverse);
  return total;
}

}  // namespace

TEST_F(VariableInverse, HasTheValuesOfTheConstantInverseAndTheSlopesOfFiniteDifferences) {
  for (const dmatrix& m :
       {matrix_of({{4}}), matrix_of({{0, 1}, {1, 0}}, 2, 2), random_matrix(0, 4), random_matrix(-6, 1)}) {
    start(1000, 256);  // So small that the saved inverse spills.
    const double result = value(weighted_sum_with_inverse<dvariable>(independent(m)));
    const engine_test::numbers gradient = engine_test::gradient();
    EXPECT_EQ(result, weighted_sum_with_inverse<double>(m));

    auto slope = gradient.begin();
    varo::for_each_element(m, [&](double& x) {
      const double centre = x, step = 1e-6;
      x = centre + step;
      const double above = weighted_sum_with_inverse<double>(m);
      x = centre - step;
      const double below = weighted_sum_with_inverse<double>(m);
      // Restored before moving on, because each slope must be taken at the same point.
      x = centre;
      // The tolerance keeps an absolute part for slopes near zero: a slope of 0 allows 1e-6, one
      // of 99 allows 1e-4.
      EXPECT_NEAR(*slope, (above - below) / (2 * step), 1e-6 * (1 + std::fabs(*slope)));
      ++slope;
    });
  }
}

TEST_F(VariableInverse, OfAnInverseHasTheSlopesOfTheMatrixItself) {
  const dvar_matrix m = independent(random_matrix(1, 2));
  // Inverting twice gives m back, so this is 3 * m(1, 2), and that element was registered second.
  const dvariable corner = 3 * inv(inv(m))(1, 2);
  EXPECT_TRUE(agree(vector_of(engine_test::gradient()), vector_of({0, 3, 0, 0}), 1e-12));
}

TEST_F(VariableInverse, RecordsNothingWithoutDerivatives) {
  engine::set_NO_DERIVATIVES();
  const long entries = engine_test::tape_size();
  EXPECT_TRUE(agree(value(inv(dvar_matrix(matrix_of({{2, 0}, {0, 4}})))), matrix_of({{0.5, 0}, {0, 0.25}})));
  EXPECT_EQ(engine_test::tape_size(), entries);
}

TEST_F(VariableInverse, ARowOfZerosOrAMatrixThatIsNotSquareStopsTheRun) {
  const char* singular = "Error in matrix inverse -- matrix singular in inv(dmatrix)\n";
  EXPECT_STOPS(inv(dvar_matrix(matrix_of({{0}}))), 1, singular);
  EXPECT_STOPS(inv(dvar_matrix(matrix_of({{1, 2}, {0, 0}}))), 1, singular);
  EXPECT_STOPS(inv(dvar_matrix(matrix_of({{1, 2}}))), 1, "matrix not square");
}

TEST_F(VariableRecords, ElementsCarryDerivatives) {
  const dvar_matrix x = independent(matrix_of({{2, 5}}));
  const banded_lower_triangular_dvar_matrix lower(1, 3, 2);
  const banded_symmetric_dvar_matrix symmetric(1, 3, 2);
  const dvar_compressed_triplet sparse(1, 2, 3);
  // Row 3, column 2 lies one below the main diagonal, so lower(1)(3) reads the same element.
  lower(3, 2) = x(1, 1);
  symmetric(0) = x(1, 2);
  // This is 2 * 5, so each slope is the other factor.
  sparse[2] = lower(1)(3) * symmetric(2, 2);
  EXPECT_EQ(lower.elem_value(3, 2), 2);

  const dvariable result = sparse(2) + 1;
  EXPECT_EQ(engine_test::gradient(), (engine_test::numbers{5, 2}));
}
