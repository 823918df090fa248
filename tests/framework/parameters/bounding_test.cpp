/*
 * Checks the functions that map unbounded internal values into an interval and back, first on
 * single numbers and then as they pack whole containers into a flat vector. Global flags choose
 * between the sine form, the logistic form and the straight-through slope, and the fixture resets
 * them after each test. The packing tests carry an index `ii` from call to call, so each call has
 * to start where the previous one stopped.
 */
#include "framework/objects_fixture.hpp"
#include "framework/parameters/packing.hpp"

namespace {

using namespace objects_test;
using support::stdout_of;
using Bounding = fixture;
using Packing = fixture;

TEST_F(Bounding, TheSineFormAndItsPenaltyHaveTheirClosedForms) {
  for (const double at : {0.0, -0.7, 0.4, 2.5}) {
    // The penalty is -2 log|cos(angle)| divided by the width of the interval, here 12 - 2 = 10.
    const double angle = pi / 2 * at, penalty = -2 * std::log(std::fabs(std::cos(angle))) / 10;
    const dvariable pen = 0.0;
    const dvariable v = boundp(independents(1, {at})(1), 2, 12, pen);
    EXPECT_NEAR(value(v), 7 + 5 * std::sin(angle), 1e-13);
    EXPECT_NEAR(value(pen), 1e-6 * penalty, 1e-20);
    // The factor 1e7 undoes both the 1e-6 and the division by 10, so the penalty adds -2
    // log|cos(angle)|, whose slope is pi * tan(angle).
    const dvariable total = v + 1e7 * pen;
    expect_near(gradient(), {5 * pi / 2 * std::cos(angle) + pi * std::tan(angle)});

    // Starting from 1 shows that the penalty is added to what is there and does not replace it.
    double plain_pen = 1;
    EXPECT_NEAR(boundp(at, 2, 12, plain_pen), value(v), 1e-13);
    EXPECT_NEAR(plain_pen, 1 + 0.001 * penalty, 1e-15);
  }
}

TEST_F(Bounding, TheSineFormStaysInsideItsBoundsAtAFinitePenalty) {
  const dvariable pen = 0.0;
  // At -1 and 1 the cosine vanishes and the exact penalty would be infinite, so the value must
  // stop just short of the bound.
  EXPECT_GT(value(boundp(dvariable(-1), 0, 1, pen)), 0);
  EXPECT_LT(value(boundp(dvariable(1), 0, 1, pen)), 1);
  EXPECT_LT(value(pen), 1e-4);
  EXPECT_EQ(boundp(1, 0, 10), 10);
  EXPECT_EQ(boundpin(0.0, 0, 10), -1);
}

TEST_F(Bounding, TheLogisticFormHasNoPenaltyAndNoOverflow) {
  engine::Hybrid_bounded_flag = 1;
  const dvariable pen = 0.0;
  // 1 lies three quarters of the way from -2 to 2, so its logit is log(0.75 / 0.25) = log(3).
  EXPECT_NEAR(boundpin(1.0, -2, 2), std::log(3), 1e-15);
  EXPECT_NEAR(value(boundp(dvariable(std::log(3)), -2, 2, pen)), 1, 1e-15);
  EXPECT_DOUBLE_EQ(boundp(-40, 0, 1), std::exp(-40));
  // exp(800) is too large for a double. The result must still be the bound itself with slope zero,
  // not a quotient of infinities.
  EXPECT_EQ(value(boundp(independents(1, {-800})(1), -2, 2, pen)), -2);
  EXPECT_EQ(gradient(), numbers({0}));
  EXPECT_EQ(value(pen), 0);
  EXPECT_EQ(stdout_of([] { dfboundp(dvariable(-800), 0, 1); }), "error in dfboundp\n");
}

TEST_F(Bounding, DerivativesMatchTheClosedFormsInEveryBranch) {
  for (const double at : {-25.0, -1.3, -0.5, 0.0, 0.99999, 0.999991, 3.2}) {
    engine::Hybrid_bounded_flag = 0;
    EXPECT_NEAR(ndfboundp(at, -1, 1), pi / 2 * std::cos(pi / 2 * at), 1e-13);
    EXPECT_NEAR(nd2fboundp(at, -1, 1), -pi * pi / 4 * std::sin(pi / 2 * at), 0.01);
    EXPECT_NEAR(ndfboundp_mc(at, -1, 1), 2 / pi / (1 + at * at), 1e-7);
    engine::Hybrid_bounded_flag = 1;
    // The logistic slope is 1 / (2 cosh(at / 2)^2) for a width of 2. Testing the product against 1
    // makes the check relative, which matters at -25, where the slope is tiny.
    EXPECT_NEAR(ndfboundp(at, -1, 1) * 2 * std::pow(std::cosh(at / 2), 2), 1, 1e-13);
  }
}

TEST_F(Bounding, AValueOutOfBoundsIsReportedAndMovedInside) {
  double x = 0;
  EXPECT_EQ(stdout_of([&] { x = boundpin(12.0, 0, 10); }),
            "variable out of bounds in boundpin: variable = 12; min = 0; max = 10\n");
  EXPECT_NEAR(boundp(x, 0, 10), 9.999, 1e-12);
  stdout_of([&] { x = boundpin(-1.0, 0, 0.05); });
  // The distance moved inside is 0.001 for the width 10 above, but 0.0005, a hundredth of the
  // width, for this narrow interval.
  EXPECT_NEAR(boundp(x, 0, 0.05), 0.0005, 1e-15);
  EXPECT_EQ(stdout_of([&] { x = dftinv(0, 0, 10); }),
            "variable out of bounds in dftinv\nvariable = 0lower bound = 0upper bound = 10\n");
  const dvariable pen = 0.0;
  EXPECT_NEAR(value(dfatan1(x, 0, 10, pen)), 0.001, 1e-12);
  // `x` is about -3183 here, and the quadratic penalty is measured from -12.
  EXPECT_DOUBLE_EQ(value(pen), 0.1 * (x + 12) * (x + 12));
}

TEST_F(Bounding, TheArctangentPairInvertEachOther) {
  EXPECT_EQ(set_value_mc(0, 2, 6), 4);
  // atan(1) is a quarter of pi, so the value lies at 0.25 + 0.5 = 0.75 of the interval: 2 + 4 *
  // 0.75 = 5.
  EXPECT_NEAR(set_value_mc(1, 2, 6), 5, 1e-7);
  EXPECT_NEAR(set_value_inv_mc(set_value_mc(dvariable(-30), 2, 6), 2, 6), -30, 1e-10);
}

TEST_F(Packing, StraightThroughGivesAnUnscaledScalarTheSlopeOne) {
  initial_params::straight_through_flag = 1;
  const dvar_vector x = independents(1, {1.0 / 3, 2.0 / 3, 1.0 / 3}), vector(1, 1);
  const dvariable plain, scaled, pen = 0.0;
  int ii = 1;
  set_value(plain, x, ii, 0, 4, pen);
  EXPECT_NEAR(value(pen), -1e-6 / 4 * std::log(0.75), 1e-20);
  set_value(scaled, x, ii, 0, 4, pen, 2);
  set_value(vector, x, ii, 0, 4, pen);
  const dvariable total = plain + scaled + vector(1);
  EXPECT_NEAR(value(total), 9, 1e-14);
  // Each of the three values is 3. Only the unscaled scalar gets the slope 1; the vector keeps the
  // sine slope pi * cos(pi / 6), and the scale 2 halves it for the second scalar.
  expect_near(gradient(), {1, pi * std::sqrt(3) / 4, pi * std::sqrt(3) / 2});
}

TEST_F(Packing, ContainersGoRowByRowPastUnallocatedPartsAndComeBack) {
  const dvar_matrix m = ragged_matrix();
  const dvar3_array a = counted(d3_array(1, 2, 1, 1, 1, 2));
  const dvector x(1, 11);
  int ii = 1;
  set_value_inv(m, x, ii, 2);
  set_value_inv(dvar_vector(), x, ii);
  set_value_inv(a, x, ii, 0, 4);
  set_value_inv(3.0, x, ii, 0, 4, 6);
  copy_value_to_vector(dvariable(8), x, ii);
  EXPECT_EQ(ii, 12);
  // The matrix is multiplied by its scale 2. In the bounds 0 to 4, the value 1 becomes asin(-0.5)
  // / (pi / 2) = -1/3, and 3 with the scale 6 becomes 6 / 3 = 2. The empty vector takes no slot.
  expect_near(listed(x), {2, 4, 6, 8, 10, -1.0 / 3, 0, 1.0 / 3, 1, 2, 8});

  // Zeroed so that the values checked below can only have come out of `x`.
  m.initialize();
  a.initialize();
  const dvariable bounded, copied, pen = 0.0;
  ii = 1;
  set_value(m, x, ii, 2);
  set_value(a, x, ii, 0, 4, pen);
  set_value(bounded, x, ii, 0, 4, pen, 6);
  restore_value_from_vector(copied, x, ii);
  EXPECT_EQ(listed(m), numbers({1, 2, 3, 4, 5}));
  expect_near(listed(a), {1, 2, 3, 4});
  expect_near({value(bounded), value(copied)}, {3, 8});
  EXPECT_EQ(size_count(m) + size_count(a) + size_count(dvar_vector()), 9);
}

TEST_F(Packing, PartialAndFlaggedFormsTakeOnlyTheirElements) {
  const dvar_matrix m = ragged_matrix();
  const dvar_vector v = vector_of({1, 2, 3});
  const dvector x(1, 7);
  const ivector flags = integers({1, 0, 1});
  int ii = 1;
  set_value_inv_partial(m, x, ii, 2);
  set_value_inv_partial(v, x, ii, 1, 0, 4);
  set_value_inv(v, x, ii, 0, 4, 3, flags);
  expect_near(listed(x), {1, 2, 3, 4, -1.0 / 3, -1, 1});

  const dvariable pen = 0.0;
  ii = 1;
  set_value_partial(m, -x, ii, 2);
  set_value_partial(v, -x, ii, 1, 0, 4, pen);
  // Negating `x` turns -1/3 into 1/3, which maps to 3. Elements past the partial count keep their
  // old values.
  expect_near(listed(v), {3, 2, 3});
  set_value(v, -x, ii, 0, 4, pen, 3, flags, 9);
  EXPECT_EQ(listed(m), numbers({-1, -2, -3, -4, 5}));
  // The last two slots, divided by the scale 3, are 1/3 and -1/3 and give 3 and 1. The element
  // with flag 0 uses up no slot and receives the 9.
  expect_near(listed(v), {3, 9, 1});
  EXPECT_EQ(size_count_partial(m, 2), 4);
  EXPECT_EQ(size_count_partial(ragged_matrix(), 2), 6);
}

}  // namespace
