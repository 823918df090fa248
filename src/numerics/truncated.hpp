#pragma once

#include "numerics/distributions.hpp"

namespace varo {

/// A distribution function and its inverse, which may be approximate.
struct law {
  double (*cumulative)(double);
  double (*inverse)(double);
};

inline constexpr law normal_law{cumd_norm, inv_cumd_norm};
inline constexpr law cauchy_law{cumd_cauchy, inv_cumd_cauchy};

/// A law confined to [lower, upper].
class truncated_law {
 public:
  truncated_law(law whole, double lower, double upper);

  /// The probability that the whole law gives to the interval.
  double mass() const { return mass_; }

  /// The point of the interval that a uniform deviate stands for. The outermost 0.0001 of the mass on either side
  /// is never reached.
  double draw(double uniform) const;

 private:
  law whole_;
  double lower_;
  double upper_;
  double mass_below_;
  double mass_;
};

}  // namespace varo

// Each draws z from a law confined to [lower, upper], with one call of better_rand(seed), and gives its log density
// up to a constant that does not depend on the interval.

/// The standard normal law, also far out in its tails. The log density lacks the term -log √(2π).
void get_bounded_normal(double lower, double upper, double& z, double& log_density, long& seed);

/// The log density that get_bounded_normal gives to z; draws nothing.
void get_bounded_normal_virtual(double lower, double upper, double z, double& log_density);

/// The Cauchy law. The log density lacks the term -log π√2.
void get_bounded_cauchy(double lower, double upper, double& z, double& log_density, long& seed);

/// The law of cumd_mixture, with the density of log_likelihood_mixture.
void get_bounded_mixture(double lower, double upper, double& z, double& log_density, long& seed);
