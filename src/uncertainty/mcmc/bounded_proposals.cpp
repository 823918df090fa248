/*
 * Draws random steps that respect the parameters' bounds, and weighs each against the step that
 * would undo it. A move reads the open range into limits_, draws from it, shifts the parameters,
 * reads the range again and evaluates the reverse step there. Drawing and evaluation share
 * limits_, the factor and the family, so these must agree between the two.
 */
#include "uncertainty/mcmc/bounded_proposals.hpp"

#include <cmath>
#include <iostream>

#include "arrays/matrix_math.hpp"
#include "arrays/vector_math.hpp"
#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "framework/parameters/initial_params.hpp"
#include "numerics/cholesky.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "uncertainty/mcmc/proposal_draws.hpp"

namespace varo {

namespace {

/// The distance from the parameters to their nearest bound: negative when one lies beyond it.
double clearance(const dmatrix& limits) { return std::fmin(-max(limits(1)), min(limits(2))); }

/// The decomposition lets through what is not finite, and with such steps a chain would stand still to its end.
dmatrix finite_factor(const dmatrix& covariance) {
  dmatrix factor = choleski_decomp(covariance);
  // One sum tests the whole factor, since a NaN or an infinity in any element carries through to
  // it.
  if (!std::isfinite(sum(factor))) fatal(1, "Error matrix not positive definite in choleski_decomp\n");
  return factor;
}

}  // namespace

bool parameters_are_within_bounds(int n) {
  const dmatrix limits(1, 2, 1, n);
  initial_params::set_all_simulation_bounds(limits);
  // Lowest steps of -2 and -0.5 with highest steps of 1 and 3 give a clearance of 0.5. A parameter
  // exactly on its bound gives 0 and passes here, though not in displace_parameters().
  return clearance(limits) >= 0;
}

bounded_proposals::bounded_proposals(const dmatrix& covariance)
    : n_(covariance.rowsize()), factor_(finite_factor(covariance)), inverse_factor_(inv(factor_)) {}

void bounded_proposals::read_options() {
  if (const option grope("-mcgrope"); grope) {
    if (grope.count() > 0) cauchy_share_ = grope.real();
    if (1e-5 < cauchy_share_ && cauchy_share_ <= 0.499) {
      family_ = family::probing;
    } else {
      std::cerr << "Invalid argument to option -mcgrope" << std::endl;
    }
  }
  // Read last, so "-mcu" wins when both options are given.
  if (option("-mcu")) family_ = family::uniform;
}

std::optional<double> bounded_proposals::displace_parameters(long& seed) const {
  initial_params::set_all_simulation_bounds(limits_);
  double log_density = 0;
  const dvector step = draw_step(seed, log_density);
  if (!std::isfinite(log_density)) return std::nullopt;

  initial_params::add_random_vector(step);
  // The step back starts from the new point, so its density depends on the range open there, not
  // on the one used for the draw.
  initial_params::set_all_simulation_bounds(limits_);
  // The parameters have already moved and are not put back here; that is left to the caller.
  // Written as a negation, the test also rejects a NaN.
  if (!(clearance(limits_) > 0)) return std::nullopt;
  return log_density - log_density_of(-step);
}

// Scaling both matrices keeps them inverse to each other without a new inversion. A factor of 2
// with three parameters raises log_volume() by 3 ln 2, about 2.08.
void bounded_proposals::stretch(double factor) {
  factor_ *= factor;
  inverse_factor_ /= factor;
  scale_ *= factor;
}

double bounded_proposals::log_volume() const {
  int sign = 0;
  return ln_det(factor_, sign);
}

dvector bounded_proposals::draw_step(long& seed, double& log_density) const {
  const dvector &lower = limits_(1), &upper = limits_(2);
  if (family_ == family::normal) return bounded_multivariate_normal(n_, lower, upper, factor_, seed, log_density);
  if (family_ == family::uniform) return bounded_multivariate_uniform(n_, lower, upper, factor_, seed, log_density);
  return new_probing_bounded_multivariate_normal(n_, lower, upper, factor_, seed, log_density, cauchy_share_);
}

double bounded_proposals::log_density_of(const dvector& step) const {
  const dvector &lower = limits_(1), &upper = limits_(2);
  // Turns the correlated step back into the coordinates from which the factor would produce it: a
  // factor of 2 and a step of 3 give 1.5.
  const dvector z = inverse_factor_ * step;
  double log_density = 0;
  if (family_ == family::normal) {
    bounded_multivariate_normal_mcmc(n_, lower, upper, factor_, 0, log_density, z);
  } else if (family_ == family::uniform) {
    bounded_multivariate_uniform_mcmc(n_, lower, upper, factor_, 0, log_density, z);
  } else {
    new_probing_bounded_multivariate_normal_mcmc(n_, lower, upper, factor_, 0, log_density, z, cauchy_share_);
  }
  return log_density;
}

}  // namespace varo
