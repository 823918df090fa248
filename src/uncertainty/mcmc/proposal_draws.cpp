/*
 * Draws bounded random steps for the sampler and computes the log density of steps, for normal,
 * uniform and heavier-tailed proposals. Both jobs take the same path: a step region walks through
 * the coordinates, gets each one from a callback, shows it to the family and reads the family's
 * total at the end. When drawing, the callback asks the family for a coordinate; when weighing, it
 * returns a given one. A family object accumulates a sum and so serves a single walk.
 */
#include "uncertainty/mcmc/proposal_draws.hpp"

#include <cmath>
#include <iostream>

#include "numerics/distributions.hpp"
#include "numerics/random.hpp"
#include "numerics/truncated.hpp"
#include "uncertainty/mcmc/step_walk.hpp"

// A family of proposals names what it needs to know of a coordinate's interval, draws a coordinate there, and adds up
// the log density of the coordinates that it is shown. Draws and their twins therefore cannot disagree.
namespace {

/// The normal and the Cauchy law on one interval.
struct normal_or_cauchy {
  normal_or_cauchy(double from, double to) : normal(varo::normal_law, from, to), cauchy(varo::cauchy_law, from, to) {}

  // An interval far out in a tail holds too little normal mass to draw from or divide by. From 5
  // to 6, for example, the mass is about 3e-7, so the Cauchy law stands in. Drawing and weighing
  // both ask this function, and so agree on the law.
  bool normal_is_usable() const { return normal.mass() > 1e-5; }

  double draw(long& seed) const { return (normal_is_usable() ? normal : cauchy).draw(better_rand(seed)); }

  // Both deviates are spent before the choice of law, so the number used per coordinate does not
  // depend on which law is taken.
  double draw_probing(long& seed, double cauchy_share) const {
    const double position = better_rand(seed);
    const bool probe = better_rand(seed) <= cauchy_share;
    return (normal_is_usable() && !probe ? normal : cauchy).draw(position);
  }

  double log_density(double z) const {
    // Dividing by the integral over the interval makes this the density of the truncated law. The
    // narrower the interval, the higher the density at a given z.
    return normal_is_usable() ? -0.5 * z * z - std::log(normal_integral()) : log_cauchy_density(z);
  }

  double log_probing_density(double z, double cauchy_share) const {
    // Here draw_probing() takes the Cauchy law whatever the share, so the density must not be that
    // of a mixture.
    if (!normal_is_usable()) return log_cauchy_density(z);
    // Each law is normalised over the interval by itself before the shares are applied, because
    // the law is chosen first and the coordinate is then drawn from it.
    return std::log(cauchy_share * density_cauchy(z) / cauchy.mass() +
                    (1 - cauchy_share) * std::exp(-0.5 * z * z) / normal_integral());
  }

  double log_cauchy_density(double z) const { return log_density_cauchy(z) - std::log(cauchy.mass()); }

  /// Of exp(-z²/2) over the interval. Seeded results depend on this value of √(2π).
  double normal_integral() const { return normal.mass() * 2.5066272160016134; }

  varo::truncated_law normal;
  varo::truncated_law cauchy;
};

class normal_family {
 public:
  using interval = normal_or_cauchy;

  double draw(const interval& laws, long& seed) const { return laws.draw(seed); }
  void show(const interval& laws, double z) { sum_ += laws.log_density(z); }
  double log_density() const { return sum_; }

 private:
  double sum_ = 0;
};

class uniform_family {
 public:
  struct interval {
    // The interval is cut down to its overlap with -1..1. From 0.5 to 3 gives start 0.5 and length
    // 0.5. The length uses start, which must therefore stay declared first.
    interval(double from, double to) : start(ffmax(-1, from)), length(ffmin(1, to) - start) {}

    double start;
    double length;
  };

  double draw(const interval& range, long& seed) const { return range.start + better_rand(seed) * range.length; }
  // The density is 1 / length wherever z lies, so a length of 0.5 adds about 0.69. A length of 0
  // makes the sum infinite and a negative one makes it NaN, which the check in
  // bounded_multivariate_uniform relies on.
  void show(const interval& range, double) { sum_ -= std::log(range.length); }
  double log_density() const { return sum_; }

 private:
  double sum_ = 0;
};

class probing_family {
 public:
  using interval = normal_or_cauchy;

  explicit probing_family(double cauchy_share) : cauchy_share_(cauchy_share) {}

  double draw(const interval& laws, long& seed) const { return laws.draw_probing(seed, cauchy_share_); }
  void show(const interval& laws, double z) { sum_ += laws.log_probing_density(z, cauchy_share_); }
  double log_density() const { return sum_; }

 private:
  double cauchy_share_;
  double sum_ = 0;
};

/// A mixture of whole steps: whichever family draws, both weigh the result.
class seldom_probing_family {
 public:
  using interval = normal_or_cauchy;

  explicit seldom_probing_family(double cauchy_share) : probing_(cauchy_share) {}

  // One deviate decides for the whole step, and about one step in twenty probes. The call must
  // come before the coordinates are drawn; otherwise the normal family draws them.
  void choose_component(long& seed) { probes_ = better_rand(seed) > normal_share; }

  double draw(const interval& laws, long& seed) const {
    return probes_ ? probing_.draw(laws, seed) : normal_.draw(laws, seed);
  }

  void show(const interval& laws, double z) {
    normal_.show(laws, z);
    probing_.show(laws, z);
  }

  double log_density() const {
    // This is the log of 0.95 times the normal density plus 0.05 times the probing one, with the
    // probing density taken outside the sum. Only the difference of the logs is exponentiated, so
    // two tiny densities do not both underflow to 0. With both logs at -800, relative is 1 and the
    // result is -800.
    const double relative = normal_share * std::exp(normal_.log_density() - probing_.log_density()) + probing_share;
    // The negated comparison also catches a NaN. The message does not stop the calculation.
    if (!(relative > 0)) std::cerr << "dd <=0" << std::endl;
    return probing_.log_density() + std::log(relative);
  }

 private:
  static constexpr double normal_share = 0.95;
  static constexpr double probing_share = 0.05;

  normal_family normal_;
  probing_family probing_;
  bool probes_ = false;
};

/// The steps open to a proposal.
struct step_region {
  template <class Family>
  dvector draw(Family family, long& seed, double& log_density) const {
    // The family arrives as a copy, and walk() takes that copy by reference, so the callback and
    // the running sum use the same object while the caller's stays unchanged.
    return walk(family, log_density, [&](int, const auto& interval) { return family.draw(interval, seed); });
  }

  template <class Family>
  void weigh(Family family, const dvector& z, double& log_density) const {
    walk(family, log_density, [&](int i, const auto&) { return z(i); });
  }

  template <class Family, class Coordinate>
  dvector walk(Family& family, double& log_density, Coordinate coordinate) const {
    // step_within supplies the limits for coordinate i and gets z back, so the interval must be
    // built inside the callback and cannot be prepared beforehand.
    dvector step = varo::step_within(n, lower, upper, factor, [&](int i, double from, double to) {
      const typename Family::interval interval(from, to);
      const double z = coordinate(i, interval);
      family.show(interval, z);
      return z;
    });
    // The total is complete only once step_within has returned.
    log_density = family.log_density();
    return step;
  }

  int n;
  // The region refers to its caller's arguments without owning them, so it is built and used
  // within a single expression.
  const dvector& lower;
  const dvector& upper;
  const dmatrix& factor;
};

}  // namespace

dvector bounded_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                    long& seed, double& log_density) {
  return step_region{n, lower, upper, factor}.draw(normal_family(), seed, log_density);
}

void bounded_multivariate_normal_mcmc(int n, const dvector& lower, const dvector& upper, const dmatrix& factor, long,
                                      double& log_density, const dvector& z) {
  // Nothing is drawn here, hence the unnamed seed. The step that the walk builds is dropped, and
  // only the log density is passed back.
  step_region{n, lower, upper, factor}.weigh(normal_family(), z, log_density);
}

dvector bounded_multivariate_uniform(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                     long& seed, double& log_density) {
  dvector step = step_region{n, lower, upper, factor}.draw(uniform_family(), seed, log_density);
  // A coordinate without room has fallen outside its interval, and the model must not be evaluated there.
  if (!std::isfinite(log_density)) step.initialize();
  return step;
}

void bounded_multivariate_uniform_mcmc(int n, const dvector& lower, const dvector& upper, const dmatrix& factor, long,
                                       double& log_density, const dvector& z) {
  step_region{n, lower, upper, factor}.weigh(uniform_family(), z, log_density);
}

dvector probing_bounded_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                            long& seed, double& log_density, double cauchy_share) {
  return step_region{n, lower, upper, factor}.draw(probing_family(cauchy_share), seed, log_density);
}

void probing_bounded_multivariate_normal_mcmc(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                              long, double& log_density, const dvector& z, double cauchy_share) {
  step_region{n, lower, upper, factor}.weigh(probing_family(cauchy_share), z, log_density);
}

dvector new_probing_bounded_multivariate_normal(int n, const dvector& lower, const dvector& upper,
                                                const dmatrix& factor, long& seed, double& log_density,
                                                double cauchy_share) {
  seldom_probing_family family(cauchy_share);
  // The choice spends the first deviate, ahead of those for the coordinates, and travels with the
  // family when draw() copies it.
  family.choose_component(seed);
  return step_region{n, lower, upper, factor}.draw(family, seed, log_density);
}

void new_probing_bounded_multivariate_normal_mcmc(int n, const dvector& lower, const dvector& upper,
                                                  const dmatrix& factor, long, double& log_density, const dvector& z,
                                                  double cauchy_share) {
  // No component is chosen here, because the density of the mixture is the same whichever one drew
  // the step.
  step_region{n, lower, upper, factor}.weigh(seldom_probing_family(cauchy_share), z, log_density);
}
