#include "framework/parameters/displacement.hpp"
#include "framework/parameters/every_kind.hpp"

namespace {

using namespace objects_test;

class Simulation : public fixture {
 protected:
  Simulation() { model.take(every_kind::sample); }

  static dvector all(double x) { return vector_of(numbers(11, x)); }

  every_kind model;
};

TEST_F(Simulation, StepsAreLimitedByTheRoomLeftAndNotRecorded) {
  const dmatrix bounds(1, 2, 1, 11);
  initial_params::set_all_simulation_bounds(bounds);
  constexpr double far = 1e90;
  EXPECT_EQ(listed(bounds(1)), numbers({-far, -2, -far, -far, -5, -6, -far, -8, -9, -far, -far}));
  EXPECT_EQ(listed(bounds(2)), numbers({far, 10, far, far, 7, 6, far, 4, 3, far, far}));
  const long recorded = tape_size();
  initial_params::add_random_vector(vector_of(every_kind::sample) / -2);
  EXPECT_EQ(external_values(), listed(vector_of(every_kind::sample) / 2));
  EXPECT_EQ(tape_size(), recorded);
}

TEST_F(Simulation, WeightedStepsAreAtMostHalfTheRoomOfABoundedValue) {
  const dvector jac = all(0);
  initial_params::add_random_vector(jac, all(0.5), 99, all(4));
  EXPECT_EQ(external_values(), numbers({3, 4, 5, 6, 6.75, 7.5, 9, 9, 9.75, 12, 13}));
  expect_near(listed(jac), {0, 4, 0, 0, 3.5, 3, 0, 2, 1.5, 0, 0}, 1e-8);
}

TEST(Displacement, TheLastTenthOfTheRoomIsSqueezed) {
  struct step {
    double d, result, slope;
  };
  for (const step& expected : {step{0, 10, 2}, {-1, 8, 2}, {-5, 0.5, 0.5}, {10.5, 29.5, 0.25}, {1e9, 30, 0}}) {
    double jac = 0;
    EXPECT_NEAR(new_value_mc(jac, 10, 0, 30, expected.d, 2), expected.result, 1e-8);
    EXPECT_NEAR(jac, expected.slope, 1e-5);
  }
}

TEST_F(Simulation, TheScaleIsTheRatioOfTheTwoTransformsSlopes) {
  // At the fraction t of the range the slopes are sin²(πt)/π and π·sqrt(t(1 - t))/2 of the range.
  const auto ratio = [](double t) { return 2 * std::pow(std::sin(pi * t) / pi, 2) / std::sqrt(t * (1 - t)); };
  const dvector d = flat_vector();
  EXPECT_EQ(initial_params::montecarlo_scale(d, all(1)), 11);
  const double at_one = ratio(0.75);
  expect_near(listed(d), {1, ratio(2.0 / 12), 1, 1, at_one, at_one, 1, at_one, at_one, 1, 1}, 1e-7);
}

TEST_F(Simulation, OnlyABoundedVectorHasTangentCoordinates) {
  const dvector y = all(0), jac = all(1);
  EXPECT_STOPS(initial_params::get_jacobian_value(y, jac), 1, "BOR_CONST int& ii) has not yet been defined\n");
  model.array.set_phase_start(-1);
  model.bounded_vector = vector_of({9, 6});
  initial_params::get_jacobian_value(y, jac);
  EXPECT_EQ(external_values(), numbers({2, 3, 4, 5, 9, 6, 8, 9, 10}));
  expect_near(listed(y(4, 7)), {0, std::tan(pi / 6), 0, 0}, 1e-6);
  expect_near(listed(jac(4, 7)), {1, 1.5 / pi, 2 / pi, 1}, 1e-6);
}

TEST(Displacement, AMixtureDrawHasTheLawOfItsKindAndAllThreeDensities) {
  constexpr int n = 4000;
  const numbers upper_quartiles = {0.6745, std::sqrt(2), 0.6745 / 3, 0};
  for (int kind = 0; kind < 4; ++kind) {
    const dvector y(1, n);
    long seed = -7;
    double normal = 1, cauchy = 1, narrow = 1;
    multivariate_mixture(y, n, seed, normal, cauchy, narrow, kind);
    EXPECT_NEAR(sort(y)(3 * n / 4), upper_quartiles[kind], 0.1 * upper_quartiles[kind]);
    EXPECT_EQ(seed == -7, kind == 3);
    EXPECT_NEAR(normal, -norm2(y) / 2 - n * std::log(2 * pi) / 2, 1e-3);
    EXPECT_NEAR(narrow, -9 * norm2(y) / 2 - n * std::log(2 * pi / 9) / 2, 1e-3);
    EXPECT_NEAR(cauchy, -sum(log(1 + square(y) / 2)) - n * std::log(pi * std::sqrt(2)), 1e-3);
  }
}

}  // namespace
