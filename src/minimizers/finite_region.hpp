#pragma once

#include <optional>

// How both minimisers deal with points at which the function has no finite value or gradient.
namespace varo {

/// Whether f and the n gradient components from g[0] on are all finite. No other point may count as the best.
bool is_finite_point(double f, const double* g, int n);

/// Stops the run, saying which number is at fault, unless the same holds.
void require_finite_start(double f, const double* g, int n);

/// What one line search has learnt of where the function stops being finite. Places are distances along its line.
class finite_region {
 public:
  /// Notes that the step from the given place ended outside, and returns the shorter step to try instead.
  double retreat(double from, double step) {
    outside_ = from + step;
    return retreat_factor * step;
  }

  /// Whether the step goes as far as a place known to lie outside.
  bool is_left_by(double from, double step) const {
    return outside_ && (from + step - *outside_) * (*outside_ - from) >= 0;
  }

  /// What to take in place of such a step. Overshooting again and again would use up the search's trials.
  double half_way_out(double from) const { return 0.5 * (*outside_ - from); }

  static constexpr double retreat_factor = 0.1;

 private:
  std::optional<double> outside_;
};

}  // namespace varo
