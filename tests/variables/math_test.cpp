/*
 * Checks vector and matrix arithmetic on recorded variables: values, gradients, the number of tape
 * entries and the messages on bad operands. Compile-time assertions first rule out mixed
 * operations that would lose derivatives. The gradient tests register independents, end on a
 * scalar and then sweep back from it, so the order of statements decides what is differentiated.
 * Several tests run more than one such round on the same fixture.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "variables/variables_fixture.hpp"

namespace variables_test {
namespace {

using VectorMath = running_fixture;

// Mixed expressions that have no adjoint must not compile by way of some conversion that drops the derivatives.
template <class Operator, class A, class B>
constexpr bool offered = std::is_invocable_v<Operator, A, B> || std::is_invocable_v<Operator, B, A>;
// Both operand orders are tried, so a conversion that works from one side only is caught too.
static_assert(!offered<std::minus<>, dvar_vector, dvar_vector> && !offered<std::minus<>, dvar_vector, dvector>);
static_assert(!offered<std::minus<>, dvar_vector, dvariable> && !offered<std::plus<>, dvar_vector, dvariable>);
static_assert(!offered<std::multiplies<>, dvar_vector, double> && !offered<std::multiplies<>, dvector, dvariable>);
static_assert(!offered<std::multiplies<>, dmatrix, dvar_vector> && !offered<std::multiplies<>, dvar_matrix, dvector>);
static_assert(!std::is_constructible_v<dvector, dvar_vector> && !std::is_assignable_v<dvector, dvar_vector>);
static_assert(!std::is_constructible_v<dmatrix, dvar_matrix> && !std::is_assignable_v<dmatrix, dvar_matrix>);

// The smaller of two numbers keeps their type, beside the smallest element of a vector.
static_assert(std::is_same_v<decltype(min(3, 4)), int> && std::is_same_v<decltype(min(2.5, 3.5)), double>);

TEST(SmallerOfTwo, KeepsTheTypeOfItsOperands) {
  EXPECT_EQ(min(3, 4), 3);
  EXPECT_EQ(min(-2, -7), -7);
  EXPECT_EQ(min(2.5, 2.25), 2.25);
  EXPECT_EQ(min(constants(1, {4, -1.5, 2})), -1.5);
}

// The tolerance is relative, so an expected zero must be met exactly. The size check returns
// early, before the loop could index past the shorter list.
void expect_near(const numbers& actual, const numbers& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-14 * std::fabs(expected[k]));
}

TEST_F(VectorMath, AScalarThatComesLastSeedsTheSweep) {
  using reduction = dvariable (*)(const dvar_vector&);
  // Slopes at x = (3, 4). The norm is 5, giving 3/5 and 4/5. The variance divides by the count: it
  // is (4 - 3)^2 / 4 = 0.25 with slopes of 0.5 either way, and its root 0.5 has the same slopes.
  // The last case adds the sum of a matrix whose single row is empty, which must contribute
  // nothing.
  const std::pair<reduction, numbers> cases[] = {
      {sum, {1, 1}},
      {mean, {0.5, 0.5}},
      {norm2, {6, 8}},
      {norm, {0.6, 0.8}},
      {var, {-0.5, 0.5}},
      {std_dev, {-0.5, 0.5}},
      {[](const dvar_vector& x) { return x * square(x); }, {27, 48}},
      {[](const dvar_vector& x) -> dvariable { return sum(dvar_matrix(dmatrix(1, 1, 1, 0))) + sum(x(2, 2)); }, {0, 1}},
  };
  for (const auto& [reduce, expected] : cases) {
    const dvariable last = reduce(independents(1, {3, 4}));
    const numbers g = gradient();
    for (std::size_t k = 0; k < g.size(); ++k) EXPECT_NEAR(g[k], expected[k], 1e-13);
  }
  const dvar_vector last = exp(independents(1, {3, 4}));
  EXPECT_STOPS(gradient(), 1, "no scalar result");
}

TEST_F(VectorMath, TheMinimisersPointIsAConstantOperand) {
  independent_variables point(1, 2);
  point = constants(1, {3, 4});
  const dvar_vector x = point;
  // Only x carries derivatives, so f has the slope 2 * point = (6, 8). Were point differentiated
  // as well, the result would be (12, 16).
  const dvariable f = point * x + x * point;
  EXPECT_EQ(gradient(), (numbers{6, 8}));
}

TEST_F(VectorMath, PowersOfZeroAreNumbers) {
  {
    const dvar_vector x = independents(0, {0, 2, 3});
    const dvar_vector z = pow(x(0, 1), x[2]);
    EXPECT_EQ(listed(z), (numbers{0, 8}));
    sum(z + pow(constants(0, {0, 3}), x[2]));
    // The base 2 gets 3 * 2^2 = 12. The exponent gets p^3 * log(p) from the bases 2 and 3, while
    // the zero bases must add 0 and not the NaN of 0 * log(0).
    expect_near(gradient(), {0, 12, 8 * std::log(2) + 27 * std::log(3)});
  }
  const dvar_vector x = independents(0, {0, 0.5});
  EXPECT_EQ(listed(pow(x, 0.5)).front(), 0);
  // Drops what the power above recorded, so that the next gradient covers only the next sum.
  reset_gradient_stack();
  EXPECT_EQ(value(sum(pow(x(0, 0), x[1]))), 0);
  // The slope 0.5 * 0^-0.5 is truly infinite, but that of the exponent is 0.
  EXPECT_EQ(gradient(), (numbers{INFINITY, 0}));
  EXPECT_EQ(value(sum(pow(independents(0, {0, 2}), 0))), 2);
  EXPECT_EQ(gradient(), (numbers{0, 0}));
}

TEST_F(VectorMath, MfexpFlattensAboveSixtyAndHasNoLowerBound) {
  const double top = std::exp(60);
  const dvar_vector z = mfexp(independents(1, {59, 60, 63, -70}));
  // At 63, which is 3 past the bend, the factor is (1 + 2 * 3) / (1 + 3) = 7/4 and its slope 1 /
  // (1 + 3)^2 = 1/16. At 60 itself both value and slope still equal those of exp.
  expect_near(listed(z), {std::exp(59), top, top * 7 / 4, std::exp(-70)});
  sum(z);
  expect_near(gradient(), {std::exp(59), top, top / 16, std::exp(-70)});
}

TEST_F(VectorMath, DegenerateVectors) {
  // Dividing by the norm would give 0/0 here, so the slopes are expected to be plain zeros.
  EXPECT_EQ(value(norm(independents(1, {0, 0}))), 0);
  EXPECT_EQ(gradient(), (numbers{0, 0}));

  const dvar_vector none;
  EXPECT_EQ(value(sum(none)), 0);
  EXPECT_EQ(value(none * exp(none + none)), 0);
  EXPECT_EQ(gradient(), (numbers{0, 0}));
  EXPECT_TRUE(std::isnan(value(mean(none))));

  const dvar_vector ones = constants(1, {1, 1});
  EXPECT_EQ(value(var(ones)), 0);
  EXPECT_STOPS(std_dev(ones), 1, "sqrt(prevariable x) at x=0\n");
}

TEST_F(VectorMath, RoundingNeverMakesTheVarianceNegative) {
  for (int tenths = 1; tenths <= 20; ++tenths) {
    const dvar_vector equal = constants(1, numbers(3, tenths / 10.0));
    const double variance = value(var(equal));
    EXPECT_TRUE(variance >= 0 && variance < 1e-14) << variance << " at " << tenths;

    // Rounding swamps a spread this small beside the mean, but not its derivatives.
    const double centre = tenths * 1e8;
    // The squares reach 1e16 and more, where neighbouring doubles are at least 2 apart, so the
    // true variance of 0.25 is lost. The slopes come from the distances to the mean, which stay
    // near 0.5.
    EXPECT_GE(value(var(independents(1, {centre - 0.5, centre + 0.5}))), 0) << tenths;
    const numbers g = gradient();
    EXPECT_NEAR(g[0], -0.5, 1e-5) << tenths;
    EXPECT_NEAR(g[1], 0.5, 1e-5) << tenths;
  }
}

TEST_F(VectorMath, LongVectorsLeaveTheCallersTemporariesAlone) {
  const dvar_vector x = independents(1, numbers(200, -2));
  const prevariable& held = x[1] * 10;
  fabs(x);
  sfabs(x);
  for (int k = 0; k < 100; ++k) mean(x), norm(x), var(x);
  // Still -2 * 10 after 300 reductions of 200 elements each, none of which may overwrite the held
  // result.
  EXPECT_EQ(value(held), -20);
}

TEST_F(VectorMath, AWholeVectorTakesOneEntryUnlessItGoesByScalars) {
  dvar_vector x = constants(1, {1, 2, 3}), copy = x, unbound;
  dvar_matrix m = counted(dmatrix(1, 2, 1, 3));
  // With three elements, fabs takes two entries for each and scaling by a constant takes one.
  // Adding a constant leaves the slopes alone and needs none. The matrix has two rows, so its sum
  // takes one entry a row.
  const std::pair<std::function<void()>, long> cases[] = {
      {[&] { x + x; }, 1},    {[&] { mfexp(x); }, 1},  {[&] { sum(x); }, 2},      {[&] { fabs(x); }, 6},
      {[&] { x *= 2.0; }, 3}, {[&] { x /= x[1]; }, 1}, {[&] { x += 2.0; }, 0},    {[&] { x = copy; }, 0},
      {[&] { m + m; }, 2},    {[&] { square(m); }, 4}, {[&] { unbound = x; }, 0}, {[&] { m.initialize(); }, 1},
  };
  for (const auto& [action, entries] : cases) {
    const long before = tape_size();
    action();
    EXPECT_EQ(tape_size() - before, entries) << "at entry " << before;
  }
}

TEST_F(VectorMath, OperandsWithDifferentBoundsStopTheRun) {
  const dvar_vector x(1, 3), y(0, 2);
  const dvector c(1, 2);
  const char* const sums =
      "Incompatible bounds in prevariable operator * (_CONST dvar_vector& v1,_CONST dvar_vector& v2)\n";
  const char* const products =
      "Incompatible bounds in dvar_vector elem_prod(_CONST dvar_vector& v1,_CONST dvar_vector& v2)\n";
  // Both vectors have three elements, but equal length is not enough: the index ranges must match.
  EXPECT_STOPS(x + y, 1, sums);
  EXPECT_STOPS(x * y, 1, sums);
  EXPECT_STOPS(elem_prod(c, x), 1, products);
  EXPECT_STOPS(elem_div(x, y), 1, products);

  const dvar_matrix m(1, 2, 1, 3);
  EXPECT_STOPS(m + dmatrix(1, 2, 0, 3), 21, "in dvar_matrix  operator + (_CONST dvar_matrix& x,_CONST dmatrix& m)\n");
  EXPECT_STOPS(dmatrix(1, 3, 1, 3) + m, 21, "(_CONST dmatrix& x,_CONST dvar_matrix& m)\n");
  // The row ranges agree here and only the second row is shorter, so the message is the one for
  // vectors.
  EXPECT_STOPS(m + dvar_matrix(1, 2, 1, ivector(constants(1, {3, 2}))), 1, sums);

  EXPECT_STOPS(x << y, 21, " Incompatible bounds in dvar_vector& operator << (");
  EXPECT_STOPS(m << m.sub(1, 1), 21, " Incompatible bounds in dvar_matrix& operator << (");
}

TEST_F(VectorMath, ContainersDeclareOneDependentVariableForEachElement) {
  const auto jacobian = [] {
    const dvar_vector x = independents(1, {2, 3}), first(1, 2);
    dvar_matrix m(0, 1, 1, 2);
    first << square(x);
    m[0] = elem_prod(first, x);
    // Assigns the scalar 13 to both elements of the row, which is why the line "4 6" appears
    // twice.
    m[1] = x * x;
    dvar_matrix(0, 1, 1, 2) << m;
    std::ostringstream out;
    jacobcalc(2, out);
    return out.str();
  };
  // One line for each declared element, in order of declaration, at x = (2, 3): the squares give
  // 2x = 4 and 6, the cubes 3x^2 = 12 and 27.
  const std::string rows = " 4 0\n 0 6\n 12 0\n 0 27\n 4 6\n 4 6\n";
  EXPECT_EQ(jacobian(), rows);
  start(2, 30);
  EXPECT_EQ(jacobian(), rows);
}

}  // namespace
}  // namespace variables_test
