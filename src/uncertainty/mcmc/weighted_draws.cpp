/*
 * Draws bounded steps and weighs them. Each function hands walk_step or step_within a callback
 * that picks one coordinate from its interval: drawing samples it, weighing takes it from a known
 * z, and both add up the log density. The generate functions change the caller's bounds, while
 * those that return a step work on copies. In the functions with a wide factor, the first deviate
 * picks the factor and the later ones make the coordinates, so changing that order changes the
 * results for a given seed.
 */
#include "uncertainty/mcmc/weighted_draws.hpp"

#include <cmath>

#include "numerics/products.hpp"
#include "numerics/random.hpp"
#include "numerics/truncated.hpp"
#include "uncertainty/mcmc/step_walk.hpp"

namespace {

using bounded_draw = void (*)(double lower, double upper, double& z, double& log_density, long& seed);

/// For a walk: draws each coordinate and sums the log densities, from 0.
auto drawing(bounded_draw draw, long& seed, double& log_density) {
  log_density = 0;
  // The seed and the sum are held by reference, so both must outlive the walk. The sum restarts
  // when the callback is made, not when the walk begins.
  return [draw, &seed, &log_density](int, double from, double to) {
    double z, term;
    draw(from, to, z, term, seed);
    log_density += term;
    return z;
  };
}

/// The same for the known coordinates of a normal step.
auto weighing(const dvector& z, double& log_density) {
  log_density = 0;
  return [&z, &log_density](int i, double from, double to) {
    double term;
    get_bounded_normal_virtual(from, to, z(i), term);
    log_density += term;
    return z(i);
  };
}

/// log((1 - share)·exp(a) + share·exp(b)), without overflow.
double log_blend(double a, double b, double share) {
  // Taking out the larger exponent leaves exp an argument of at most 0. With a = 1000, b = 998 and
  // share = 0.05 this is 1000 + log(0.05·exp(-2) + 0.95), about 999.956, though exp(1000) itself
  // would overflow.
  return a > b ? a + std::log(share * std::exp(b - a) + 1 - share)
               : b + std::log(share + (1 - share) * std::exp(a - b));
}

}  // namespace

void generate_actual_multivariate(int n, const dvector& lower, const dvector& upper, const dmatrix& factor, long& seed,
                                  double& log_density, const dvector& step) {
  // The draw is added to what step already holds, so a caller that wants the draw alone must clear
  // step first; log_density does restart from 0.
  varo::walk_step(n, lower, upper, factor, step, drawing(get_bounded_normal, seed, log_density));
}

void generate_actual_multivariate_cauchy(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                         long& seed, double& log_density, const dvector& step) {
  varo::walk_step(n, lower, upper, factor, step, drawing(get_bounded_cauchy, seed, log_density));
}

void generate_actual_multivariate_mixture(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                          long& seed, double& log_density, const dvector& step) {
  varo::walk_step(n, lower, upper, factor, step, drawing(get_bounded_mixture, seed, log_density));
}

void generate_virtual_multivariate(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                   double& log_density, const dvector& z) {
  // The walk needs a step to add to, but only its effect on the bounds and the log density is
  // kept.
  varo::walk_step(n, lower, upper, factor, varo::zero_step(n), weighing(z, log_density));
}

dvector bounded_multivariate_cauchy(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                    long& seed, double& log_density, double& log_total, int& flag) {
  flag = 0;
  dvector step = varo::step_within(n, lower, upper, factor, drawing(get_bounded_cauchy, seed, log_density));
  log_total = log_density + 0.5 * n;
  return step;
}

dvector bounded_multivariate_mixture(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                     long& seed, double& log_density, int& flag) {
  flag = 0;
  return varo::step_within(n, lower, upper, factor, drawing(get_bounded_mixture, seed, log_density));
}

dvector bounded_robust_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                           const dmatrix& wide_factor, double wide_share, long& seed, double& weight) {
  // With a wide_share of 0.05, a deviate of 0.03 picks wide_factor and one of 0.4 picks factor.
  const dmatrix& chosen = better_rand(seed) > wide_share ? factor : wide_factor;
  weight = 1;
  return varo::step_within(n, lower, upper, chosen, [&](int, double from, double to) {
    const varo::truncated_law normal(varo::normal_law, from, to);
    // The interval depends on the coordinates already drawn, so the weight differs from draw to
    // draw.
    weight *= normal.mass();
    return normal.draw(better_rand(seed));
  });
}

dvector bounded_robust_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                           const dmatrix& wide_factor, const dmatrix& inverse,
                                           const dmatrix& wide_inverse, double wide_share, long& seed,
                                           double& log_density, double& wide_log_density, double& log_total,
                                           int& flag) {
  struct component {
    const dmatrix& factor;
    const dmatrix& inverse;
    double& log_density;
  };
  // Each component carries a reference to its own output, so both log densities land in the right
  // argument whichever component draws.
  const component narrow{factor, inverse, log_density}, wide{wide_factor, wide_inverse, wide_log_density};

  flag = better_rand(seed) > wide_share ? 0 : 1;
  const component& chosen = flag ? wide : narrow;
  const component& other = flag ? narrow : wide;
  dvector step =
      varo::step_within(n, lower, upper, chosen.factor, drawing(get_bounded_normal, seed, chosen.log_density));
  // The same step is traced back to the z that the other factor would have needed: for n = 1, a
  // factor of 2 and a step of 3, z is 1.5 for the narrow component and 0.5 for the wide one. The
  // product is a temporary that weighing refers to; it lasts until this statement ends. The bounds
  // are as they were, since the first walk used copies.
  varo::step_within(n, lower, upper, other.factor, weighing(other.inverse * step, other.log_density));

  // A factor three times as large spreads the density over 3^n times the volume. This must follow
  // both walks, as either may have set wide_log_density.
  wide_log_density -= n * std::log(3.0);
  log_total = log_blend(log_density + 0.5 * n, wide_log_density + 0.5 * n, wide_share);
  return step;
}
