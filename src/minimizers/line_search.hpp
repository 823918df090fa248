#pragma once

// The line search of Moré and Thuente, which the limited-memory minimiser uses.

namespace varo {

struct line_search_settings {
  int mp = 6;  ///< Two output units, to which nothing is printed.
  int lp = 6;
  double gtol = 0.9;  ///< A step must bring the slope down to this share of the first.
  double stpmin = 1e-20;
  double stpmax = 1e20;
};

/// The function's value and slope at a step along the line.
struct line_sample {
  double step;
  double value;
  double slope;

  /// Adds a straight line through the origin to the function.
  void tilt(double by) {
    value += step * by;
    slope += by;
  }
};

/// The values of mcsrch_'s info.
enum line_search_status {
  search_wants_values = -1,
  search_improper_input = 0,  ///< Also a direction that is not downhill.
  search_succeeded = 1,
  search_interval_too_narrow = 2,
  search_out_of_evaluations = 3,
  search_at_smallest_step = 4,
  search_at_largest_step = 5,
  search_stalled_by_rounding = 6,
};

}  // namespace varo

extern varo::line_search_settings lb3_;

/// Looks for a step stp along s from x that lowers f by at least ftol times what the slope promises and flattens the
/// slope to lb3_.gtol. Start with the value and gradient at x, a first stp and an info other than -1; while info comes
/// back as -1, evaluate f and g at x and call again. nfev counts those evaluations: up to maxfev, and up to as many
/// again that are not finite, which it steps back from. xtol is the relative width below which an interval counts as a
/// point; wa is room for n numbers. One search at a time.
void mcsrch_(const int* n, double* x, const double* f, const double* g, const double* s, double* stp,
             const double* ftol, const double* xtol, const int* maxfev, int* info, int* nfev, double* wa);

/// Narrows the interval between the best step stx and sty by the trial stp, each given with its value and slope, and
/// puts the next trial, within stpmin and stpmax, into stp. brackt turns nonzero once the interval holds a minimum.
/// info tells the case: 1 a higher value, 2 a slope of the other sign, 3 a flatter slope, 4 none of these;
/// 0, with nothing changed, for inconsistent input.
void mcstep_(double* stx, double* fx, double* dx, double* sty, double* fy, double* dy, double* stp, const double* fp,
             const double* dp, int* brackt, const double* stpmin, const double* stpmax, int* info);
