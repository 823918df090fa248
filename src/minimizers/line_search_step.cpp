// The choice of the next trial in the line search of Moré and Thuente.

#include <algorithm>
#include <cmath>

#include "minimizers/line_search.hpp"

namespace {

enum trial_case { inconsistent, higher_value, opposite_slope, flatter_slope, steeper_slope };

/// The share of a bracket that a step may cross. Its rounding to single precision is part of the method.
constexpr double largest_share = 0.66f;

using sample = varo::line_sample;

/// The minimum of the cubic through the trial and another sample, as a step from the first of the two given. The sums
/// are formed in the order of the published method, so that its steps come out to the last digit.
class cubic_minimum {
 public:
  cubic_minimum(const sample& from, const sample& to, const sample& trial, bool flatter_trial = false) {
    const double length = to.step - from.step;
    const sample& other = &from == &trial ? to : from;
    const double theta = 3 * (from.value - to.value) / length + other.slope + trial.slope;
    // Scaled, so that the squares cannot overflow.
    const double scale = std::max({std::fabs(theta), std::fabs(from.slope), std::fabs(to.slope)});
    const double discriminant = (theta / scale) * (theta / scale) - (from.slope / scale) * (to.slope / scale);
    const double gamma = std::copysign(scale * std::sqrt(std::max(discriminant, 0.0)), length);
    const double denominator =
        flatter_trial ? gamma + (to.slope - from.slope) + gamma : gamma - from.slope + gamma + to.slope;
    const double share = (gamma - from.slope + theta) / denominator;
    step = from.step + share * length;
    lies_behind = share < 0 && gamma != 0;
  }

  double step;
  bool lies_behind;  ///< Whether there is a minimum, and on the side of the first sample away from the second.
};

/// The minimum of the parabola with both values and the first slope.
double quadratic_minimum(const sample& from, const sample& to) {
  const double length = to.step - from.step;
  return from.step + 0.5 * (from.slope / ((from.value - to.value) / length + from.slope)) * length;
}

/// Where the straight line through both slopes crosses zero.
double secant_zero(const sample& from, const sample& to) {
  return from.step + from.slope / (from.slope - to.slope) * (to.step - from.step);
}

double nearer(double to, double a, double b) { return std::fabs(a - to) < std::fabs(b - to) ? a : b; }
double farther(double from, double a, double b) { return std::fabs(a - from) > std::fabs(b - from) ? a : b; }

trial_case classify(const sample& best, const sample& trial) {
  if (trial.value > best.value) return higher_value;
  if (trial.slope * std::copysign(1.0, best.slope) < 0) return opposite_slope;
  return std::fabs(trial.slope) < std::fabs(best.slope) ? flatter_slope : steeper_slope;
}

/// limit is the farthest step allowed beyond the trial.
double next_step(trial_case kind, const sample& best, const sample& other, const sample& trial, bool bracketed,
                 double limit) {
  switch (kind) {
    case higher_value: {
      const double cubic = cubic_minimum(best, trial, trial).step;
      const double quadratic = quadratic_minimum(best, trial);
      return nearer(best.step, cubic, quadratic) == cubic ? cubic : cubic + 0.5 * (quadratic - cubic);
    }
    case opposite_slope:
      return farther(trial.step, cubic_minimum(trial, best, trial).step, secant_zero(trial, best));
    case flatter_slope: {
      const cubic_minimum minimum(trial, best, trial, true);
      const double cubic = minimum.lies_behind ? minimum.step : limit;
      return (bracketed ? nearer : farther)(trial.step, cubic, secant_zero(trial, best));
    }
    default:
      return bracketed ? cubic_minimum(trial, other, trial).step : limit;
  }
}

void store(const sample& from, double* step, double* value, double* slope) {
  *step = from.step;
  *value = from.value;
  *slope = from.slope;
}

}  // namespace

void mcstep_(double* stx, double* fx, double* dx, double* sty, double* fy, double* dy, double* stp, const double* fp,
             const double* dp, int* brackt, const double* stpmin, const double* stpmax, int* info) {
  const sample best{*stx, *fx, *dx}, other{*sty, *fy, *dy}, trial{*stp, *fp, *dp};
  const bool outside_bracket = *brackt && (*stp <= std::min(*stx, *sty) || *stp >= std::max(*stx, *sty));
  if (outside_bracket || best.slope * (trial.step - best.step) >= 0 || *stpmax < *stpmin) {
    *info = inconsistent;
    return;
  }

  const trial_case kind = classify(best, trial);
  const double limit = trial.step > best.step ? *stpmax : *stpmin;
  *stp = std::clamp(next_step(kind, best, other, trial, *brackt, limit), *stpmin, *stpmax);
  *info = kind;

  if (kind == higher_value || kind == opposite_slope) {
    *brackt = 1;
    store(kind == higher_value ? trial : best, sty, fy, dy);
  }
  if (kind != higher_value) store(trial, stx, fx, dx);

  if (*brackt && (kind == higher_value || kind == flatter_slope)) {
    const double farthest = *stx + largest_share * (*sty - *stx);
    *stp = *sty > *stx ? std::min(*stp, farthest) : std::max(*stp, farthest);
  }
}
