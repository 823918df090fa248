/*
 * Runs whole chains in the test program and compares the mean and deviation of the saved draws
 * with those of posteriors known in closed form. The expected moments stand in the order in which
 * a model saves its parameters, and their number tells how many values make up one state. The
 * common check hands the draws back, so that a test can go on to correlations and limits.
 */
#include <algorithm>

#include "uncertainty/mcmc/chains.hpp"

namespace {

using chains::numbers;

struct moments {
  double mean;
  double deviation;
};

moments beta(double a, double b, double min, double max) {
  return {min + (max - min) * a / (a + b), (max - min) * std::sqrt(a * b / (a + b + 1)) / (a + b)};
}

/// The tolerance is in standard deviations: about four Monte Carlo errors of the chains that are run here.
std::vector<numbers> expect_posterior(const std::string& options, const std::vector<moments>& expected) {
  constexpr double tolerance = 0.08;
  chains::sample(options);
  const std::vector<numbers> draws = chains::saved_draws(static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(options + ", parameter " + std::to_string(i + 1));
    EXPECT_NEAR(chains::mean_of(draws[i]), expected[i].mean, tolerance * expected[i].deviation);
    EXPECT_NEAR(chains::deviation_of(draws[i]), expected[i].deviation, tolerance * expected[i].deviation);
  }
  return draws;
}

const std::vector<moments> normal{{1, 0.5}, {-2, 2}, {30, 0.1}};
const std::vector<moments> betas{beta(1.5, 5, 0, 1), beta(3, 8, -1, 3),    beta(6, 3, -1, 3),
                                 beta(2, 6, 10, 20), beta(4, 1.5, 10, 20), beta(2, 5, 0, 2)};

struct sampler {
  const char* name;
  std::string options;
};

class Posterior : public testing::TestWithParam<sampler> {};

const std::string random_walk = "-mcmc 40000 -mcsave 1 -nosdmcmc";
// Far fewer draws than the random walk has to meet the same tolerance.
const std::string hybrid = "-mcmc 4000 -hybrid -hyeps 0.3 -hynstep 6";

INSTANTIATE_TEST_SUITE_P(Samplers, Posterior,
                         testing::Values(sampler{"Normal", random_walk}, sampler{"Uniform", random_walk + " -mcu"},
                                         sampler{"Probing", random_walk + " -mcgrope 0.4"}, sampler{"Hybrid", hybrid}),
                         [](const auto& instance) { return instance.param.name; });

// GoogleTest finds this by argument type and shows the options in place of the bytes of the
// struct.
void PrintTo(const sampler& chosen, std::ostream* out) { *out << chosen.options; }

TEST_P(Posterior, OfACorrelatedNormalIsRight) {
  const std::vector<numbers> draws = expect_posterior(GetParam().options, normal);
  EXPECT_NEAR(
      chains::covariance_of(draws[0], draws[1]) / chains::deviation_of(draws[0]) / chains::deviation_of(draws[1]), 0.9,
      0.02);
}

TEST_P(Posterior, OfSkewedBetasIsRightForEveryBoundedKind) {
  expect_posterior("-model betas " + GetParam().options, betas);
}

TEST(Posteriors, DeviationsSumToZeroAndSharedElementsMoveAsOne) {
  // With d2 = -d1 the objective is d1 squared, which is a normal of variance 0.5. The shared
  // element enters the sum of squares twice and gets the same variance.
  const double half = std::sqrt(0.5);
  for (const std::string& options : {random_walk, hybrid}) {
    const auto draws = expect_posterior("-model constrained " + options, {{0, half}, {0, half}, {5, half}, {5, 1}});
    EXPECT_NEAR(chains::covariance_of(draws[0], draws[1]), -chains::covariance_of(draws[0], draws[0]), 0.002);
  }
}

TEST(Posteriors, AProposalWhoseObjectiveIsNotANumberIsRejected) {
  const double pi = std::acos(-1.0);
  // The mean and deviation of a normal cut off above its mean, here 29.920 and 0.060. The first
  // two parameters do not depend on the third and keep their moments.
  const moments lower_half{30 - 0.1 * std::sqrt(2 / pi), 0.1 * std::sqrt(1 - 2 / pi)};
  for (const std::string options : {"-mcmc 20000 -mcsave 1", "-mcmc 8000 -hybrid -hyeps 0.3 -hynstep 4"}) {
    const auto draws = expect_posterior("-cut " + options, {normal[0], normal[1], lower_half});
    EXPECT_LE(*std::max_element(draws[2].begin(), draws[2].end()), 30.001);
  }
}

TEST(Posteriors, AChainLeavesAStartOnOrBeyondTheBoundsWithoutEverCrossingThem) {
  for (const char* start : {"0 2", "-0.001 2.001"}) {
    support::write_file("start", start);
    // An exponential has a deviation equal to its mean, 0.1, and the upper one is mirrored to 2 -
    // 0.1 = 1.9. Without a fit the chain has to start at the values in the file.
    const auto draws = expect_posterior("-model edges -noest -mcdiag -mcmult 0.2 -mcpin start " + random_walk,
                                        {{0.1, 0.1}, {1.9, 0.1}});
    EXPECT_GE(*std::min_element(draws[0].begin(), draws[0].end()), 0);
    EXPECT_LE(*std::max_element(draws[1].begin(), draws[1].end()), 2);
  }
}

TEST(Posteriors, OneThatFillsLittleOfItsBoundsIsCoveredFromEverySourceOfTheCovariance) {
  // The -mcec run comes last because it needs the empirical covariance that an earlier run leaves
  // behind.
  for (const std::string& options : {hybrid, hybrid + " -mcrb", random_walk, random_walk + " -mcec -mcnoscale"}) {
    // The density is proportional to x^19 * exp(-x), a gamma of shape 20 and rate 1, so mean and
    // variance are both 20.
    expect_posterior("-model roomy " + options, {{20, std::sqrt(20.0)}});
  }
}

}  // namespace
