/*
 * Compares approximate distribution functions, their inverses, densities and interval draws with
 * closed forms built on erfc, atan and expm1. The exact_ functions give the expected probabilities
 * and, through slope, the expected densities. The draws share one signature so that tables can
 * hold them. Their seed is an in-out argument: a negative value restarts the stream and later
 * calls continue it.
 */
#include "numerics/distributions.hpp"

#include <cmath>

#include "numerics/random.hpp"
#include "numerics/truncated.hpp"
#include "support/support.hpp"

namespace {

double exact_normal(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double exact_cauchy(double x) { return 0.5 + std::atan(x / std::sqrt(2.0)) / M_PI; }
double exact_mixture(double x) { return 0.95 * exact_normal(x) + 0.05 * exact_cauchy(x); }
double exact_mixture_02(double x) { return 0.98 * exact_normal(x) + 0.02 * exact_cauchy(x); }
// Gives exp(x) / 2 below zero and 1 - exp(-x) / 2 above; at zero expm1 vanishes and leaves 0.5.
double exact_laplace(double x) { return 0.5 - std::copysign(0.5, -x) * -std::expm1(-std::fabs(x)); }

double slope(double (*f)(double), double x) { return (f(x + 1e-5) - f(x - 1e-5)) / 2e-5; }

using bounded_draw = void (*)(double, double, double&, double&, long&);

}  // namespace

TEST(Distributions, DistributionFunctionsAndTheirInversesMatchTheExactLaws) {
  const struct {
    const char* name;
    double (*exact)(double), (*cumulative)(double), (*inverse)(double);
    double inverse_error;  // Relative to the smaller tail.
  } laws[] = {{"normal", exact_normal, cumd_norm, inv_cumd_norm, 2e-3},
              {"Cauchy", exact_cauchy, cumd_cauchy, inv_cumd_cauchy, 1e-4},
              {"mixture", exact_mixture, cumd_mixture, inv_cumd_mixture, 0.04},
              {"2% mixture", exact_mixture_02, cumd_mixture_02, inv_cumd_mixture_02, 0.07},
              {"Laplace", exact_laplace, cumd_exp, inv_cumd_exp, 1e-11}};
  for (const auto& law : laws) {
    SCOPED_TRACE(law.name);
    for (double x = -35; x <= 35; x += 0.125) ASSERT_NEAR(law.cumulative(x), law.exact(x), 1e-7) << x;
    for (double tail = 1e-4; tail < 0.5; tail *= 1.1) {
      // A relative error suits small tails, and the cap takes over for larger ones: with an
      // inverse_error of 0.04 it does so from a tail of 0.05.
      const double tolerance = std::min(law.inverse_error * tail, 0.002);
      ASSERT_NEAR(law.exact(law.inverse(tail)), tail, tolerance);
      ASSERT_NEAR(law.exact(law.inverse(1 - tail)), 1 - tail, tolerance);
    }
    EXPECT_EQ(law.inverse(0.5), 0);
  }
}

TEST(Distributions, DensitiesAreTheSlopesOfTheDistributionFunctions) {
  for (const double x : {-9.0, -1.0, 0.0, 0.4, 3.0}) {
    const double cauchy = slope(exact_cauchy, x);
    EXPECT_NEAR(density_cauchy(x) / cauchy, 1, 1e-7);
    EXPECT_NEAR(log_density_cauchy(x), std::log(cauchy), 1e-7);
    EXPECT_NEAR(log_likelihood_mixture_02(x), std::log(slope(exact_mixture_02, x)), 2e-4);
    // The Cauchy part has the weight 0.05 * 1.1143 = 0.0557 here, so the expected value is not the
    // logarithm of the slope of exact_mixture.
    EXPECT_NEAR(log_likelihood_mixture(x), std::log(0.95 * slope(exact_normal, x) + 0.05 * 1.1143 * cauchy), 2e-4);
  }
}

TEST(Distributions, LogarithmsReachFarIntoTheNormalTails) {
  for (const double x : {2.0, 3.0, 6.0, 30.0}) {
    const double log_tail = std::log(exact_normal(-x));
    // The allowed error falls quickly with x: 12 / 2^11 is about 0.006 at 2, while at 30
    // practically just the 1e-10 is left.
    EXPECT_NEAR(ln_normal_tail(x), log_tail, 12 / std::pow(x, 11) + 1e-10);
    EXPECT_EQ(ln_normal_tail(-x), ln_normal_tail(x));
    EXPECT_NEAR(inv_cumd_norm_ln(log_tail), -x, 4.5e-4);
    // log1p keeps the tiny distance from probability 1; at x = 30, log(1 - tail) would round to 0.
    EXPECT_NEAR(inv_cumd_norm_ln(std::log1p(-exact_normal(-x))), x, 4.5e-4);
  }
  EXPECT_STOPS(ln_normal_tail(1.999), 1, "arugument of ln_normal_tail_right must be > 2.0 you have 1.999\n");
  EXPECT_STOPS(ln_normal_tail(-1), 1, "arugument of ln_normal_tail_left must be < -2.0 you have -1\n");
}

TEST(Distributions, AnImpossibleProbabilityIsReportedAndGivesZero) {
  EXPECT_EQ(support::stderr_of([] {
              EXPECT_EQ(inv_cumd_norm(0), 0);
              EXPECT_EQ(inv_cumd_norm(1), 0);
              // A positive logarithm would mean a probability above 1.
              EXPECT_EQ(inv_cumd_norm_ln(0.25), 0);
            }),
            "Illegal argument to inv_cumd_norm = 0\nIllegal argument to inv_cumd_norm = 1\n"
            "Illegal argument to inv_cumd_norm = 0.25\n");
}

TEST(TruncatedDraws, TheUniformDeviateIsTheShareOfTheMassOnOneSideOfTheDraw) {
  // Measured from the right, because beyond 6 the lower distribution function is so close to 1
  // that differences lose their digits.
  const auto upper_tail = [](double x) { return exact_normal(-x); };
  // Leaves out the constant factor of the normal density, as the log density returned by the draw
  // does.
  const auto normal_height = [](double z) { return -z * z / 2; };
  const struct {
    bounded_draw draw;
    double (*exact)(double), (*log_height)(double);
    double lower, upper, tolerance;
  } cases[] = {{get_bounded_normal, exact_normal, normal_height, -1, 0.5, 5e-4},
               {get_bounded_normal, exact_normal, normal_height, -6.3, -6, 4e-3},
               {get_bounded_normal, upper_tail, normal_height, 6, 1e90, 4e-3},
               {get_bounded_cauchy, exact_cauchy, [](double z) { return -std::log1p(z * z / 2); }, -2, 50, 2e-4},
               {get_bounded_mixture, exact_mixture, log_likelihood_mixture, -8, 1, 2e-3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lower);
    // For a rising function this is its value at lower, for upper_tail its value at upper, so one
    // formula serves both directions. With limits -1 and 0.5 the start is 0.159 and the mass
    // 0.533, so a uniform of 0.5 belongs to z near -0.19.
    const double start = std::min(c.exact(c.lower), c.exact(c.upper));
    const double mass = std::fabs(c.exact(c.upper) - c.exact(c.lower));
    for (long start_seed = -1; start_seed > -100; --start_seed) {
      long seed = start_seed;
      const double uniform = better_rand(seed);
      double z, log_density;
      // Resetting the seed within the argument makes the draw use the same deviate that uniform
      // already holds.
      c.draw(c.lower, c.upper, z, log_density, seed = start_seed);
      ASSERT_NEAR((c.exact(z) - start) / mass, uniform, c.tolerance);
      ASSERT_NEAR(log_density, c.log_height(z) - std::log(mass), 1e-6);
    }
  }
}

TEST(TruncatedDraws, StayInsideTheirIntervalDespiteTheApproximateInverses) {
  const struct {
    bounded_draw draw;
    double lower, upper;
  } cases[] = {{get_bounded_normal, 0.36, 0.362},
               {get_bounded_normal, 0.36, 1e90},
               {get_bounded_normal, -12.001, -12},
               {get_bounded_normal, 25, INFINITY},
               {get_bounded_mixture, 0.01, 0.03}};
  long seed = -1;
  for (const auto& c : cases) {
    for (int i = 0; i < 20000; ++i) {
      double z, log_density;
      c.draw(c.lower, c.upper, z, log_density, seed);
      // The comparisons are strict, so a draw that lands exactly on a limit fails too.
      ASSERT_GT(z, c.lower);
      ASSERT_LT(z, c.upper);
    }
  }
}
