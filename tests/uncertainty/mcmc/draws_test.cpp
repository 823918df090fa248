/*
 * Checks random steps drawn within bounds together with the log densities reported for them. A
 * family pairs a function that draws a step with a twin that computes the density of a known one,
 * so that several proposal distributions can go through the same tests. The densities are judged
 * by simulation, by comparing draw and twin, and by replaying the uniform deviates that a draw
 * uses up. The weighted draws are wrapped to fit the same simulation, with the constant that their
 * log densities leave out.
 */
#include <functional>

#include "arrays/matrix_math.hpp"
#include "numerics/distributions.hpp"
#include "numerics/lu.hpp"
#include "numerics/matrices.hpp"
#include "support/support.hpp"
#include "uncertainty/mcmc/proposal_draws.hpp"
#include "uncertainty/mcmc/weighted_draws.hpp"

using namespace matrices;

namespace {

/// Two correlated elements, each bounded on both sides.
struct region {
  dvector lower = vector_of({-0.6, -0.3});
  dvector upper = vector_of({1.5, 2});
  dmatrix factor = matrix_of({{0.8, 0}, {0.4, 0.5}});
};

/// The second element has so little room that a first coordinate beyond ±1.1 leaves it next to no normal mass.
region cramped() { return {vector_of({-2, -0.1}), vector_of({2, 0.1}), matrix_of({{1, 0}, {0.4, 0.08}})}; }

using draw_function = std::function<dvector(const region&, long& seed, double& log_density)>;

struct family {
  const char* name;
  draw_function draw;
  std::function<void(const region&, double& log_density, const dvector& z)> twin;
};

// Bends library functions with different tails of arguments into one shape. Anything in share,
// such as the 0.4 of the probing families, is copied into both closures and passed last.
template <class Draw, class Twin, class... Share>
family family_of(const char* name, Draw draw, Twin twin, Share... share) {
  return {
      name,
      [=](const region& r, long& seed, double& lp) { return draw(2, r.lower, r.upper, r.factor, seed, lp, share...); },
      [=](const region& r, double& lp, const dvector& z) { twin(2, r.lower, r.upper, r.factor, 0, lp, z, share...); }};
}

const family normal = family_of("normal", bounded_multivariate_normal, bounded_multivariate_normal_mcmc);
const family uniform = family_of("uniform", bounded_multivariate_uniform, bounded_multivariate_uniform_mcmc);
const family probing =
    family_of("probing", probing_bounded_multivariate_normal, probing_bounded_multivariate_normal_mcmc, 0.4);
const family seldom_probing = family_of("seldom probing", new_probing_bounded_multivariate_normal,
                                        new_probing_bounded_multivariate_normal_mcmc, 0.4);

struct box {
  bool holds(const dvector& step) const {
    // The comparisons are strict, so a step exactly on a bound counts as outside.
    return left < step(1) && step(1) < right && bottom < step(2) && step(2) < top;
  }
  double left, right, bottom, top;
};

/// When a density is that of its draw, the mean of its reciprocal over the draws that fall in a box is the box's area.
/// log_constant is what the given log densities lack.
void expect_true_density(const draw_function& draw, const region& r, const std::vector<box>& boxes,
                         double log_constant = 0) {
  const int draws = 100000;
  // A step is the factor times z, so a unit of area in z covers det(factor) in steps: 0.8 · 0.5 =
  // 0.4 for the default region. The log densities are per unit of z and need this conversion.
  const double area_per_z = det(r.factor);
  std::vector<double> sums(boxes.size()), squares(boxes.size());
  long seed = -7;
  for (int i = 0; i < draws; ++i) {
    double log_density;
    const dvector step = draw(r, seed, log_density);
    ASSERT_TRUE((box{r.lower(1), r.upper(1), r.lower(2), r.upper(2)}.holds(step))) << step(1) << ' ' << step(2);
    const double area = area_per_z / std::exp(log_density + log_constant);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      // A draw outside the box adds nothing but still counts in the division by draws below;
      // leaving it out there would inflate the area.
      if (!boxes[k].holds(step)) continue;
      sums[k] += area;
      squares[k] += area * area;
    }
  }
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const double area = (boxes[k].right - boxes[k].left) * (boxes[k].top - boxes[k].bottom);
    // This is the root of the variance of one contribution divided by the number of draws, written
    // with the sums.
    const double standard_error = std::sqrt(squares[k] - sums[k] * sums[k] / draws) / draws;
    EXPECT_NEAR(sums[k] / draws, area, 3.5 * standard_error) << "box " << k;
    // A box that is rarely hit has a wide error, and the comparison above would pass whatever the
    // density. Limiting the error to 3 percent of the area keeps the test meaningful.
    EXPECT_LT(standard_error, 0.03 * area) << "box " << k << " is hit too seldom to tell";
  }
}

// The last box leaves out the corner with a small first element and a large second one, where
// draws are rare: at a first element of -0.6 the second needs a normal value of 2.6 to reach 1.
const std::vector<box> whole_region{
    {-0.6, 0.2, -0.3, 0.4}, {0.2, 1.5, -0.3, 0.4}, {-0.6, 1.5, 0.4, 1}, {0.7, 1.5, 1, 1.6}};
const double log_two_pi = std::log(2 * M_PI);

}  // namespace

TEST(ProposalDraws, EachLogDensityIsThatOfItsDraw) {
  for (const family& f : {normal, probing, seldom_probing}) {
    SCOPED_TRACE(f.name);
    expect_true_density(f.draw, region(), whole_region);
    expect_true_density(f.draw, cramped(), {{-0.2, 0.2, -0.1, 0.1}, {1.2, 2, -0.1, 0}, {-2, -1.2, -0.1, 0}});
  }
  // The uniform family draws each z from [-1, 1] and so cannot reach the whole region. These boxes
  // lie within its reach: at a first element of 0.4, z is 0.5 and the second element runs from
  // -0.3 to 0.7.
  expect_true_density(uniform.draw, region(), {{-0.6, 0, -0.3, 0.2}, {0.4, 0.8, -0.1, 0.7}});
}

TEST(ProposalDraws, ATwinGivesTheLogDensityOfTheDrawAndBothLeaveTheBoundsAlone) {
  for (const family& f : {normal, uniform, probing, seldom_probing}) {
    SCOPED_TRACE(f.name);
    const region r;
    long seed = -3;
    for (int i = 0; i < 200; ++i) {
      // The two start with different values, so a function that leaves its log density unset
      // cannot pass.
      double drawn = 5, known = 6;
      const dvector step = f.draw(r, seed, drawn);
      // The twin expects z and not the step, hence the multiplication by the inverse factor.
      f.twin(r, known, inv(r.factor) * step);
      ASSERT_NEAR(known, drawn, 1e-12);
    }
    EXPECT_TRUE(agree(r.lower, region().lower));
    EXPECT_TRUE(agree(r.upper, region().upper));
  }
}

TEST(ProposalDraws, UniformDeviatesAreSpentInAFixedOrder) {
  // The bounds are too wide to matter and the factor is the identity, so a step shows directly
  // what was made of the deviates.
  const region open{vector_of({-1e90, -1e90}), vector_of({1e90, 1e90}), identity(1, 2)};
  // The scaling keeps the argument between 0.0001 and 0.9999, away from the ends where the inverse
  // is infinite.
  const auto normal_at = [](double u) { return inv_cumd_norm(0.9998 * u + 0.0001); };
  // The first deviate gives the value and the second picks the distribution: Cauchy up to the
  // share of 0.4, normal above it.
  const auto probing_at = [&](double u, double v) {
    return v > 0.4 ? normal_at(u) : inv_cumd_cauchy(0.9998 * u + 0.0001);
  };

  // About one start in twenty takes the rarer branch below, so 199 of them are enough to exercise
  // both.
  for (long start = -1; start > -200; --start) {
    long seed = start;
    // The longest draw spends five deviates, and the sixth is there to be compared with the next
    // one after it.
    double u[6], log_density;
    for (double& deviate : u) deviate = better_rand(seed);
    const auto expect_step = [&](const family& f, double first, double second, int spent) {
      EXPECT_TRUE(agree(f.draw(open, seed = start, log_density), vector_of({first, second}), 1e-3)) << f.name;
      // The next deviate must be the first unspent one, which proves how many the draw consumed.
      EXPECT_EQ(better_rand(seed), u[spent]) << f.name;
    };
    expect_step(normal, normal_at(u[0]), normal_at(u[1]), 2);
    expect_step(uniform, 2 * u[0] - 1, 2 * u[1] - 1, 2);
    expect_step(probing, probing_at(u[0], u[1]), probing_at(u[2], u[3]), 4);
    // This family spends one extra deviate to choose between probing and normal for the whole
    // step.
    if (u[0] > 0.95) {
      expect_step(seldom_probing, probing_at(u[1], u[2]), probing_at(u[3], u[4]), 5);
    } else {
      expect_step(seldom_probing, normal_at(u[1]), normal_at(u[2]), 3);
    }
  }
}

TEST(ProposalDraws, OneStepInTwentyIsWeighedAsAProbingOne) {
  // The step is (0.8 · 1.8, 0.4 · 1.8 + 0.5 · 2) = (1.44, 1.72), just within the upper bounds 1.5
  // and 2.
  const dvector z = vector_of({1.8, 2});
  double plain, probed, mixed;
  normal.twin(region(), plain, z);
  probing.twin(region(), probed, z);
  seldom_probing.twin(region(), mixed, z);
  EXPECT_NEAR(std::exp(mixed), 0.95 * std::exp(plain) + 0.05 * std::exp(probed), 1e-15);
}

TEST(ProposalDraws, AUniformDrawWithoutRoomStaysPutAndHasNoDensity) {
  // A first coordinate beyond ±0.45 leaves the second nothing of [-1, 1].
  const region r = cramped();
  long seed = -9;
  int without_room = 0;
  for (int i = 0; i < 2000; ++i) {
    double log_density;
    const dvector step = uniform.draw(r, seed, log_density);
    ASSERT_LT(std::fabs(step(2)), 0.1);
    // A step of zero and a log density that is not a number must come together, so a caller can
    // recognise either.
    ASSERT_EQ(norm(step) == 0, std::isnan(log_density));
    without_room += std::isnan(log_density);
  }
  // The standard deviation of this count is √(2000 · 0.55 · 0.45), about 22, so the tolerance is
  // some 3.6 of them.
  EXPECT_NEAR(without_room, 0.55 * 2000, 80);
}

TEST(WeightedDraws, EachLogDensityIsThatOfItsDrawUpToAConstant) {
  const auto cauchy = [](const region& r, long& seed, double& log_density) {
    double total;
    int flag = 1;
    dvector step = bounded_multivariate_cauchy(2, r.lower, r.upper, r.factor, seed, log_density, total, flag);
    // The flag starts at 1 to show that the function resets it, and the total is the log density
    // plus one.
    EXPECT_TRUE(total == log_density + 1 && flag == 0);
    return step;
  };
  // Each of the two elements lacks the factor 1 / (π√2) of its Cauchy density.
  expect_true_density(cauchy, region(), whole_region, -2 * std::log(M_PI * std::sqrt(2.0)));

  const auto mixture = [](const region& r, long& seed, double& log_density) {
    int flag;
    return bounded_multivariate_mixture(2, r.lower, r.upper, r.factor, seed, log_density, flag);
  };
  expect_true_density(mixture, region(), whole_region);

  const dmatrix wide = 3.0 * region().factor, inverse = inv(region().factor), wide_inverse = inv(wide);
  int draws = 0, wide_draws = 0;
  const auto robust = [&](const region& r, long& seed, double& total) {
    double narrow_part, wide_part;
    int flag;
    dvector step = bounded_robust_multivariate_normal(2, r.lower, r.upper, r.factor, wide, inverse, wide_inverse, 0.3,
                                                      seed, narrow_part, wide_part, total, flag);
    ++draws;
    // The flag is 1 for a draw from the wide part, so the sum counts those draws.
    wide_draws += flag;
    return step;
  };
  // The total is one too high and lacks the 1 / (2π) of a normal density in two dimensions.
  expect_true_density(robust, region(), whole_region, -1 - log_two_pi);
  EXPECT_NEAR(wide_draws, 0.3 * draws, 0.01 * draws);
}

TEST(WeightedDraws, GeneratorsAddToTheStepAndNarrowTheCallersBounds) {
  for (const auto generate :
       {generate_actual_multivariate_cauchy, generate_actual_multivariate_mixture, generate_actual_multivariate}) {
    const region r, replayed;
    // Starting from a total that is not zero shows that the step is added and does not replace
    // what was there.
    const dvector total = vector_of({10, 20});
    long seed = -5;
    double drawn = 5, known = 6;
    generate(2, r.lower, r.upper, r.factor, seed, drawn, total);
    const dvector step = total - vector_of({10, 20});
    // The generator moves the bounds to be relative to the new position, so adding the step back
    // must restore the original ones.
    EXPECT_TRUE(agree(r.lower + step, region().lower, 1e-14));
    EXPECT_TRUE(agree(r.upper + step, region().upper, 1e-14));

    generate_virtual_multivariate(2, replayed.lower, replayed.upper, r.factor, known, inv(r.factor) * step);
    EXPECT_TRUE(agree(replayed.lower, r.lower, 1e-14));
    // The virtual step uses the density of the plain generator, so the other two must disagree
    // with it.
    EXPECT_EQ(std::fabs(known - drawn) < 1e-12, generate == generate_actual_multivariate);
  }
}

TEST(WeightedDraws, TheRobustWeightIsTheNormalMassWithinTheBounds) {
  const dvector lower = vector_of({-3, 0}), upper = vector_of({3, 1e90});
  const dmatrix narrow = identity(1, 2), wide = 3.0 * narrow;
  long seed = -5;
  double weight;
  bounded_robust_multivariate_normal(2, lower, upper, narrow, wide, 0, seed, weight);
  // The first element lies within three deviations and the second is above its mean: 0.9973 / 2 is
  // about 0.4987.
  EXPECT_NEAR(weight, std::erf(3 / std::sqrt(2.0)) / 2, 1e-6);
  bounded_robust_multivariate_normal(2, lower, upper, narrow, wide, 1, seed, weight);
  // With a share of 1 only the wide part counts, for which the bound 3 is one deviation: 0.6827 /
  // 2 is about 0.3413.
  EXPECT_NEAR(weight, std::erf(1 / std::sqrt(2.0)) / 2, 1e-6);
}
