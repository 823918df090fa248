#include "numerics/truncated.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/random.hpp"

namespace {

/// The point of [lower, upper] at which the distribution function reaches the level. An approximate inverse can
/// miss the interval near its ends; the point is then found by bisection.
double quantile_within(varo::law law, double level, double lower, double upper) {
  const double approximation = law.inverse(level);
  if (!(approximation < lower || approximation > upper)) return approximation;

  lower = std::max(lower, std::numeric_limits<double>::lowest());
  upper = std::min(upper, std::numeric_limits<double>::max());
  for (;;) {
    const double middle = 0.5 * lower + 0.5 * upper;
    if (!(lower < middle && middle < upper)) return middle;
    (law.cumulative(middle) < level ? lower : upper) = middle;
  }
}

/// The normal law confined to an interval that lies wholly in one tail, where probabilities are kept as logarithms.
/// An interval in the upper tail is mirrored into the lower one.
class normal_tail {
 public:
  static bool holds(double lower, double upper) { return upper < -5 || lower > 5; }

  normal_tail(double lower, double upper)
      : mirrored_(upper >= -5),
        outer_(mirrored_ ? -upper : lower),
        inner_(mirrored_ ? -lower : upper),
        log_tail_(ln_normal_tail(inner_)),
        share_beyond_(std::exp(ln_normal_tail(outer_) - log_tail_)) {}

  double log_mass() const { return log_tail_ + std::log(1 - share_beyond_); }

  double draw(double uniform) const {
    const double log_level = log_tail_ + std::log(share_beyond_ + uniform * (1 - share_beyond_));
    const double z = quantile_within({ln_normal_tail, inv_cumd_norm_ln}, log_level, outer_, inner_);
    return mirrored_ ? -z : z;
  }

 private:
  bool mirrored_;
  double outer_;
  double inner_;
  double log_tail_;      ///< Of the tail that starts at the inner end.
  double share_beyond_;  ///< The part of that tail that lies beyond the outer end.
};

}  // namespace

varo::truncated_law::truncated_law(law whole, double lower, double upper)
    : whole_(whole),
      lower_(lower),
      upper_(upper),
      mass_below_(whole.cumulative(lower)),
      mass_(whole.cumulative(upper) - mass_below_) {}

double varo::truncated_law::draw(double uniform) const {
  return quantile_within(whole_, mass_below_ + (0.9998 * uniform + 0.0001) * mass_, lower_, upper_);
}

void get_bounded_normal(double lower, double upper, double& z, double& log_density, long& seed) {
  const double uniform = better_rand(seed);
  z = normal_tail::holds(lower, upper) ? normal_tail(lower, upper).draw(uniform)
                                       : varo::truncated_law(varo::normal_law, lower, upper).draw(uniform);
  get_bounded_normal_virtual(lower, upper, z, log_density);
}

void get_bounded_normal_virtual(double lower, double upper, double z, double& log_density) {
  const double log_mass = normal_tail::holds(lower, upper)
                              ? normal_tail(lower, upper).log_mass()
                              : std::log(varo::truncated_law(varo::normal_law, lower, upper).mass());
  log_density = -log_mass - 0.5 * z * z;
}

void get_bounded_cauchy(double lower, double upper, double& z, double& log_density, long& seed) {
  const varo::truncated_law cauchy(varo::cauchy_law, lower, upper);
  z = cauchy.draw(better_rand(seed));
  log_density = -std::log(cauchy.mass()) - std::log(1 + 0.5 * z * z);
}

void get_bounded_mixture(double lower, double upper, double& z, double& log_density, long& seed) {
  const varo::truncated_law mixture({cumd_mixture, inv_cumd_mixture}, lower, upper);
  z = mixture.draw(better_rand(seed));
  log_density = -std::log(mixture.mass()) + log_likelihood_mixture(z);
}
