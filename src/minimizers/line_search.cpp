#include "minimizers/line_search.hpp"

#include <algorithm>
#include <cmath>

#include "minimizers/blas.hpp"
#include "minimizers/finite_region.hpp"

varo::line_search_settings lb3_;

namespace {

constexpr double extrapolation_factor = 4;

/// A bracket that two trials have not cut to this share of its width is halved.
constexpr double expected_shrinkage = 0.66;

using sample = varo::line_sample;

/// One search along a line, in terms of steps, values and slopes alone.
class line_search {
 public:
  line_search() = default;
  line_search(double value, double slope, double ftol, double xtol)
      : origin_{0, value, slope}, best_(origin_), other_(origin_), ftol_(ftol), xtol_(xtol) {}

  /// The step to try in place of the one proposed. When nothing more can be gained, that is the best so far.
  double safeguard(double step, bool last_trial) {
    if (region_.is_left_by(best_.step, step - best_.step)) step = best_.step + region_.half_way_out(best_.step);
    lower_ = bracketed_ ? std::min(best_.step, other_.step) : best_.step;
    upper_ = bracketed_ ? std::max(best_.step, other_.step) : step + extrapolation_factor * (step - best_.step);
    step = std::clamp(step, lb3_.stpmin, lb3_.stpmax);
    return last_trial || is_stalled_at(step) || is_too_narrow() ? best_.step : step;
  }

  /// Why the search ends with this trial, or else search_wants_values.
  varo::line_search_status judge(const sample& trial, bool out_of_evaluations) const {
    const bool decreased = has_decreased(trial);
    if (decreased && std::fabs(trial.slope) <= lb3_.gtol * -origin_.slope) return varo::search_succeeded;
    if (is_too_narrow()) return varo::search_interval_too_narrow;
    if (out_of_evaluations) return varo::search_out_of_evaluations;
    if (trial.step == lb3_.stpmin && (!decreased || trial.slope >= required_slope())) {
      return varo::search_at_smallest_step;
    }
    if (trial.step == lb3_.stpmax && decreased && trial.slope <= required_slope()) return varo::search_at_largest_step;
    return is_stalled_at(trial.step) ? varo::search_stalled_by_rounding : varo::search_wants_values;
  }

  /// Narrows the interval by the trial and proposes the next step.
  double advance(sample trial) {
    const bool decreased = has_decreased(trial);
    if (decreased && trial.slope >= std::min(ftol_, lb3_.gtol) * origin_.slope) first_stage_ = false;

    // A lower value that is not low enough is judged by its height above the line of sufficient decrease.
    const double tilt = first_stage_ && trial.value <= best_.value && !decreased ? required_slope() : 0;
    for (sample* s : {&best_, &other_, &trial}) s->tilt(-tilt);
    mcstep_(&best_.step, &best_.value, &best_.slope, &other_.step, &other_.value, &other_.slope, &trial.step,
            &trial.value, &trial.slope, &bracketed_, &lower_, &upper_, &last_case_);
    for (sample* s : {&best_, &other_}) s->tilt(tilt);

    return bracketed_ ? force_shrinkage(trial.step) : trial.step;
  }

  /// Proposes the next step after one at which the function was not finite.
  double retreat(double step) { return best_.step + region_.retreat(best_.step, step - best_.step); }

 private:
  double required_slope() const { return ftol_ * origin_.slope; }
  bool has_decreased(const sample& trial) const { return trial.value <= origin_.value + trial.step * required_slope(); }
  bool is_too_narrow() const { return bracketed_ && upper_ - lower_ <= xtol_ * upper_; }
  bool is_stalled_at(double step) const {
    return last_case_ == 0 || (bracketed_ && (step <= lower_ || step >= upper_));
  }

  double force_shrinkage(double step) {
    const double width = std::fabs(other_.step - best_.step);
    // Huge values at an end overflow the interpolation, and would leave every later step not a number too.
    if (std::isnan(step) || width >= expected_shrinkage * width_before_last_) {
      step = best_.step + 0.5 * (other_.step - best_.step);
    }
    width_before_last_ = last_width_;
    last_width_ = width;
    return step;
  }

  sample origin_{};
  sample best_{};   ///< The end of the interval of uncertainty with the lower value.
  sample other_{};  ///< Its other end.
  double ftol_ = 0;
  double xtol_ = 0;

  int bracketed_ = 0;
  int last_case_ = 1;  ///< The info of the last mcstep_.
  bool first_stage_ = true;
  double lower_ = 0;  ///< The range of the next step.
  double upper_ = 0;
  double last_width_ = lb3_.stpmax - lb3_.stpmin;
  double width_before_last_ = 2 * last_width_;
  varo::finite_region region_;
};

bool settings_are_proper() { return lb3_.gtol >= 0 && lb3_.stpmin >= 0 && lb3_.stpmax >= lb3_.stpmin; }

}  // namespace

void mcsrch_(const int* n, double* x, const double* f, const double* g, const double* s, double* stp,
             const double* ftol, const double* xtol, const int* maxfev, int* info, int* nfev, double* wa) {
  static line_search search;
  static int allowed_evaluations;
  const double slope = varo::dot(*n, g, s);

  if (*info != varo::search_wants_values) {
    const bool proper = *n > 0 && *stp > 0 && *ftol >= 0 && *xtol >= 0 && *maxfev > 0 && settings_are_proper();
    *info = proper && slope < 0 ? varo::search_wants_values : varo::search_improper_input;
    if (*info == varo::search_improper_input) return;
    search = line_search(*f, slope, *ftol, *xtol);
    std::copy_n(x, *n, wa);
    *nfev = 0;
    allowed_evaluations = *maxfev;
  } else {
    const bool finite = varo::is_finite_point(*f, g, *n);
    if (!finite && allowed_evaluations - *maxfev < *maxfev) ++allowed_evaluations;
    const bool out_of_evaluations = ++*nfev >= allowed_evaluations;
    const sample trial{*stp, *f, slope};
    if (finite) {
      *info = search.judge(trial, out_of_evaluations);
    } else if (out_of_evaluations) {
      *info = varo::search_out_of_evaluations;
    }
    if (*info != varo::search_wants_values) return;
    *stp = finite ? search.advance(trial) : search.retreat(trial.step);
  }

  *stp = search.safeguard(*stp, *nfev >= allowed_evaluations - 1);
  std::copy_n(wa, *n, x);
  varo::add_multiple(*n, *stp, s, x);
}
