/*
 * Drives the minimisation as a state machine that gives control back to the caller whenever it
 * needs a value and gradient. fmin picks the step from ireturn, then runs the actions down to the
 * next trial point or the end. During an evaluation x, f and g belong to the caller, so save_base
 * puts their contents aside beforehand and restore_base_and_result brings them back; save_hessian
 * and restore_hessian bracket the same gap. A trial is judged by its value and slope, then
 * accepted, shortened or extended; acceptance updates the factors and leads to the next iteration.
 */
#include "minimizers/fmm.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/hooks.hpp"
#include "minimizers/blas.hpp"
#include "minimizers/derivative_checker.hpp"
#include "minimizers/interrupt.hpp"
#include "minimizers/trace.hpp"

namespace {

// The values of ireturn. Those from 3 on belong to the derivative checker.
constexpr int finished = -1;
constexpr int wants_starting_values = 1;
constexpr int wants_trial_values = 2;
constexpr int checking_derivatives = 3;

constexpr long iterations_without_progress_test = 15;
constexpr double largest_step_factor = 10;

/// The value by which a function says that a point is far out of its range.
constexpr double refusal = 1e95;

template <class... Labels>
void trace(Labels... labels) {
  (tracing_message(traceflag, labels), ...);
}

// The caller's vectors may be longer than the minimiser's.
void copy(int n, const dvector& from, const dvector& to) {
  for (int i = 1; i <= n; ++i) to(i) = from(i);
}

double largest_component(int n, const dvector& g) {
  double largest = 0;
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(g(i)) > std::fabs(largest)) largest = g(i);
  }
  return largest;
}

}  // namespace

double dafsqrt(double x) { return x > 0 ? std::sqrt(x) : 0; }

fmm::fmm(int nvar, const fmm_control& settings, int disk_save)
    : fmm_control(settings),
      n(nvar),
      gbest(0, n),
      direction_(1, n),
      trial_x_(1, n),
      trial_g_(1, n),
      segment_x_(1, n),
      result_x_(1, n),
      base_g_(1, n) {
  gbest.initialize();
  if (!disk_save) hessian_.store().allocate(n);
  ctlc_flag = 0;
}

void fmm::fmin(double& f, const dvector& x, const dvector& g) {
  if (log_values_switch) print_values(f, x, g);
  trace("A3", "A4");
  if (ireturn <= 0) std::signal(SIGINT, onintr);
  trace("A5");

  const point at{f, x, g};
  if (ireturn <= 0) return start(at);
  if (ireturn == wants_starting_values) {
    take_starting_values(at);
    if (dcheck_flag == 0) ireturn = checking_derivatives;
  }
  if (ireturn >= checking_derivatives) return check_derivatives(at, g);

  const bool first_values = ireturn == wants_starting_values;
  ireturn = finished;  // unless one of the steps asks for more
  action next = first_values ? begin_iterating(at) : take_trial(at);
  // Each action leads only to ones tested further down, so one pass through these lines is enough.
  if (next == action::test_convergence) next = test_convergence(at);
  if (next == action::choose_direction) next = choose_direction(at);
  if (next == action::request_trial) next = request_trial(at);
  if (next == action::report) print_final_report(at);
}

void fmm::start(const point& at) {
  fbest = 1e100;
  trace("A6");
  if (!hessian_.store()) hessian_.store().allocate(n);
  check_arguments(at);

  trace("A9", "A10", "A11", "A12", "A13", "A14");
  // take_starting_values copies this back, so x may change during the evaluation.
  copy(n, at.x, trial_x_);
  itn = ihflag = ihang = 0;
  iexit = exit_at_start;
  intermediate_heading_due_ = true;
  hessian_.set_identity();

  ireturn = wants_starting_values;
  trace("A15");
  save_hessian();
  trace("A16");
}

void fmm::take_starting_values(const point& at) {
  varo::require_finite_start(at.f, &at.g(1), n);
  copy(n, trial_x_, at.x);
  save_base(at);
  fbest = at.f;
  copy(n, at.g, gbest);
  gmax = largest_component(n, at.g);
}

fmm::action fmm::begin_iterating(const point& at) {
  trace("A17");
  restore_hessian();
  trace("A18", "A19", "A20");

  // A positive dfn is the expected fall itself, a negative one a share of the value: −0.01 at f =
  // 250 gives 2.5. Zero takes the value as a whole.
  expected_decrease_ = dfn > 0 ? dfn : dfn < 0 ? std::fabs(at.f * dfn) : at.f;
  if (expected_decrease_ <= 0) expected_decrease_ = 1;
  return action::test_convergence;
}

fmm::action fmm::test_convergence(const point& at) {
  recent_values_[itn % recent_values_.size()] = at.f;
  // The slot after the current one holds the value of nine iterations ago: at itn = 16, slot 6 is
  // written and slot 7, filled at itn = 7, is read. The threshold on itn ensures that the ring is
  // full.
  const double oldest = recent_values_[(itn + 1) % recent_values_.size()];
  if (itn > iterations_without_progress_test && std::fabs(oldest - at.f) < min_improve) ihang = 1;

  gmax = largest_component(n, at.g);
  if (std::fabs(gmax) <= crit || ihang) return action::report;
  print_progress(at);
  return action::choose_direction;
}

fmm::action fmm::choose_direction(const point& at) {
  ++itn;
  copy(n, trial_x_, at.x);
  hessian_.newton_direction(at.g, direction_);
  const double slope = varo::dot(n, &at.g(1), &direction_(1));
  // Written as a negation so that a NaN slope is caught too.
  if (!(slope < 0)) {
    iexit = exit_not_downhill;
    return action::report;
  }

  line_ = line_search();
  // The origin stays fixed for the whole search, while segment_start moves with each
  // extrapolation. An expected fall of 1 and a slope of −8 give a first step of 0.25.
  line_.origin = line_.segment_start = {at.f, slope};
  // The minimum of the parabola with this slope that falls by the expected amount.
  line_.step = std::min(-2 * expected_decrease_ / slope, 1.0);
  return action::request_trial;
}

fmm::action fmm::request_trial(const point& at) {
  // iexit is set ahead of the tests, so that it already holds the matching code when one of them
  // reports.
  iexit = exit_out_of_evaluations;
  if (ialph) return action::report;
  maxfn_flag = ifn >= maxfn;
  if (maxfn_flag) return action::report;
  iexit = exit_ordinary;
  if (quit_flag) return action::report;

  if (line_.region.is_left_by(line_.passed, line_.step)) line_.step = line_.region.half_way_out(line_.passed);
  copy(n, trial_x_, segment_x_);
  varo::add_multiple(n, line_.step, &direction_(1), &trial_x_(1));
  // Must run before x receives the trial point, while g still holds the gradient at the search's
  // origin.
  save_base(at);
  copy(n, trial_x_, at.x);
  ireturn = wants_trial_values;
  save_hessian();
  return action::return_to_caller;
}

fmm::action fmm::take_trial(const point& at) {
  restore_hessian();
  // Copied because restore_base_and_result puts the old value back into f.
  const double value = at.f;
  copy(n, at.g, trial_g_);
  const bool finite = varo::is_finite_point(value, &trial_g_(1), n);
  if (finite && value <= fbest) {
    fbest = value;
    copy(n, trial_g_, gbest);
    copy(n, trial_x_, result_x_);
  }
  restore_base_and_result(at);

  if (ifn == dcheck_flag || user_wants_derivative_check()) {
    copy(n, trial_x_, at.x);
    ireturn = checking_derivatives;
    check_derivatives(at, trial_g_);
    return action::return_to_caller;
  }
  if (quit_flag == 1) quit_flag = 'Q';
  if (quit_flag == 2) quit_flag = 'N';
  if (quit_flag) return action::report;

  if (++line_.trials > imax) {
    if (iprint > 0) {
      varo::print("  ic > imax  in fminim is answer attained ?\n");
      print_table(at);
    }
    ihflag = ihang = 1;
    return action::report;
  }

  ++ifn;
  const action next = finite ? judge_trial(at, {value, varo::dot(n, &direction_(1), &trial_g_(1))}) : retreat();
  // A step that shrank to zero would only evaluate the same point again. ireturn is still
  // finished, so this ends the minimisation.
  if (next != action::request_trial || line_.step != 0) return next;
  ialph = 1;
  return action::return_to_caller;
}

fmm::action fmm::judge_trial(const point& at, const sample& trial) {
  if (trial.value > line_.segment_start.value + fringe) return step_back(trial);
  // From an original slope of −10, a trial slope of −4 leaves 0.4 and is accepted, −9.8 leaves
  // 0.98 and extends the line, and 12 leads back.
  const double slope_left = std::fabs(trial.slope / line_.origin.slope);
  if (slope_left <= 0.9 || (slope_left <= 0.95 && line_.trials > 4)) return accept(at, trial);
  return trial.slope > 0 ? step_back(trial) : extrapolate(at, trial);
}

fmm::action fmm::retreat() {
  // Subtracting a huge step again would not lead back to where it began.
  copy(n, segment_x_, trial_x_);
  line_.step = line_.region.retreat(line_.passed, line_.step);
  return action::request_trial;
}

fmm::action fmm::step_back(const sample& trial) {
  // The cubic divides by the step.
  if (line_.step == 0) return action::request_trial;

  // The minimum of the cubic through both ends of the segment, as a fraction of its length.
  const sample& near = line_.segment_start;
  // Values 0 and 0.5 with slopes −0.5 and 1.5, one unit step apart, give z = −0.5, a root of 1 and
  // a factor of 0.25, the minimum of the parabola that fits them.
  const double z = 3 * (near.value - trial.value) / line_.step + trial.slope + near.slope;
  const double root = dafsqrt(z * z - near.slope * trial.slope);
  double factor = 1 - (trial.slope + root - z) / (2 * root + trial.slope - near.slope);

  // A factor of plus infinity is capped by the second case; NaN fails that comparison and reaches
  // the third.
  if (trial.value == refusal) {
    factor = 0.001;
  } else if (factor > largest_step_factor) {
    std::cout << "large z" << factor << std::endl;
    factor = largest_step_factor;
  } else if (!std::isfinite(factor)) {
    return retreat();  // the numbers at the far end were so large that the cubic overflowed
  }

  // Leads back to the start of the segment, so it needs the step before it is scaled.
  varo::add_multiple(n, -line_.step, &direction_(1), &trial_x_(1));
  line_.step *= factor;
  if (line_.step == 0) varo::print("\nFunction minimizer: Step size  too small -- ialph=1");
  return action::request_trial;
}

fmm::action fmm::extrapolate(const point& at, const sample& trial) {
  const double earlier_slope = line_.segment_start.slope;
  double factor = largest_step_factor;
  // Extends the line to where the slope would reach zero if it kept changing at the same rate:
  // after a rise from −20 to −12 over the last step, that is 1.5 steps further. Without a rise
  // there is no such place, and the cap applies.
  if (trial.slope > earlier_slope) factor = std::min(trial.slope / (earlier_slope - trial.slope), factor);

  line_.passed += line_.step;
  line_.step *= factor;
  line_.segment_start = trial;
  if (line_.step != 0) at.f = trial.value;
  return action::request_trial;
}

fmm::action fmm::accept(const point& at, const sample& trial) {
  // Comes first because g still holds the gradient at the origin, which the copy below replaces.
  update_factors(at.g, trial.slope);
  expected_decrease_ = line_.origin.value - trial.value;
  at.f = trial.value;
  copy(n, trial_g_, at.g);
  return action::test_convergence;
}

void fmm::update_factors(const dvector& g, double trial_slope) {
  const double step = line_.passed + line_.step;
  const double slope = line_.origin.slope;
  const double slope_change = trial_slope - slope;

  dvector v(1, n);
  // v is filled again for the second term because add_rank_one uses it up.
  const auto add_both = [&](double first_sigma, double share_of_g, double second_sigma) {
    copy(n, trial_g_, v);
    varo::add_multiple(n, share_of_g, &g(1), &v(1));
    hessian_.add_rank_one(first_sigma, v);
    copy(n, g, v);
    hessian_.add_rank_one(second_sigma, v);
  };

  // Fletcher's switch: DFP when the function curves more along the step than the approximation did, else BFGS.
  if (slope_change + step * slope > 0) {
    const double weight = step / (slope_change - step * slope);
    add_both(1 / (weight * slope_change * slope_change), slope_change * weight - 1, -weight);
  } else {
    // As B·p = −g, the term that BFGS subtracts reduces to g·gᵀ over the negative slope. With step
    // 1 and slopes −10 and −4 the two factors are 1/6 and −0.1.
    add_both(1 / (step * slope_change), -1, 1 / slope);
  }
}

// Relies on an earlier save_base, as derch moves x between calls.
void fmm::check_derivatives(const point& at, const dvector& gradient) {
  derch(at.f, at.x, gradient, n, ireturn);
  // The point that was checked is a mere trial, and g is that of a displaced point.
  if (ireturn == finished) restore_base_and_result(at);
}

void fmm::save_base(const point& at) {
  base_f_ = at.f;
  copy(n, at.x, result_x_);
  copy(n, at.g, base_g_);
}

void fmm::restore_base_and_result(const point& at) const {
  at.f = base_f_;
  copy(n, result_x_, at.x);
  copy(n, base_g_, at.g);
}
