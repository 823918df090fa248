#pragma once

#include <array>

#include "arrays/dvector.hpp"
#include "minimizers/factored_hessian.hpp"
#include "minimizers/finite_region.hpp"
#include "minimizers/fmm_control.hpp"

/// One minimisation of a smooth function by a quasi-Newton method, with a cubic line search and a switch between the
/// DFP and BFGS updates. It never calls the function, but asks for it:
///
///     while (minimizer.ireturn >= 0) {
///       minimizer.fmin(f, x, g);
///       if (minimizer.ireturn > 0) f = value_and_gradient(x, g);
///     }
class fmm : public fmm_control {
 public:
  /// Each forgets an earlier interrupt. A nonzero disk_save leaves the allocation of the Hessian store to fmin.
  explicit fmm(int nvar, int disk_save = 0) : fmm(nvar, fmm_control(), disk_save) {}
  fmm(int nvar, const lvector& ipar, int disk_save = 0) : fmm(nvar, fmm_control(ipar), disk_save) {}

  /// Takes the value and gradient that were asked for, and puts the next point, or at last the result, into x.
  /// x and g run from 1. Stops the run unless value and gradient are finite at the starting point.
  void fmin(double& f, const dvector& x, const dvector& g);

  int n;                 ///< The number of variables.
  long itn = 0;          ///< Iterations started.
  double gmax = 0;       ///< The largest gradient component, with its sign, at the last accepted point.
  double fbest = 1e100;  ///< The smallest value seen.
  dvector gbest;         ///< The gradient that came with it.

 private:
  /// The caller's variables.
  struct point {
    double& f;
    const dvector& x;
    const dvector& g;
  };

  /// A value on the search line, with the derivative along the line.
  struct sample {
    double value;
    double slope;
  };

  /// A line search walks in segments: stepping back shortens the current one, extrapolating starts the next at its end.
  struct line_search {
    sample origin{};
    sample segment_start{};
    double passed = 0;  ///< The length of the earlier segments, in multiples of the direction.
    double step = 0;    ///< The length of the current one.
    long trials = 0;
    varo::finite_region region;
  };

  /// The values of iexit.
  enum exit_code { exit_at_start, exit_ordinary, exit_not_downhill, exit_out_of_evaluations };

  /// What is to be done next.
  enum class action { test_convergence, choose_direction, request_trial, report, return_to_caller };

  fmm(int nvar, const fmm_control& settings, int disk_save);

  // The iterations, in fmm.cpp.
  void start(const point& at);
  void take_starting_values(const point& at);
  action begin_iterating(const point& at);
  action test_convergence(const point& at);
  action choose_direction(const point& at);
  action request_trial(const point& at);
  action take_trial(const point& at);
  action judge_trial(const point& at, const sample& trial);
  action retreat();
  action step_back(const sample& trial);
  action extrapolate(const point& at, const sample& trial);
  action accept(const point& at, const sample& trial);
  void update_factors(const dvector& g, double trial_slope);
  void check_derivatives(const point& at, const dvector& gradient);
  void save_base(const point& at);
  void restore_base_and_result(const point& at) const;

  // The console, in fmm_console.cpp.
  void check_arguments(const point& at) const;
  bool user_wants_derivative_check();
  void save_hessian();
  void restore_hessian();
  void print_progress(const point& at);
  void print_table(const point& at) const;
  void print_final_report(const point& at) const;

  varo::factored_hessian hessian_;
  dvector direction_;
  line_search line_;
  double expected_decrease_ = 0;

  /// The far end of the current segment, with its gradient once that is known, and the near end.
  dvector trial_x_, trial_g_, segment_x_;

  /// What the caller's variables go back to after an evaluation: the value and gradient from before the trial, and the
  /// point that the caller takes as the result, which a trial replaces when its value is the best seen.
  double base_f_ = 0;
  dvector result_x_, base_g_;

  /// The values of the last iterations, in a ring.
  std::array<double, 10> recent_values_{};
  bool intermediate_heading_due_ = true;
};

/// The square root of a positive number; 0 for any other.
double dafsqrt(double x);
