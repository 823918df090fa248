#pragma once

#include <iosfwd>

class lvector;

/// The settings of the quasi-Newton minimiser, and how it ended.
class fmm_control {
 public:
  fmm_control() = default;

  /// Takes maxfn, iprint, the number of decimals of crit, imax and scroll_flag from ipar(1) to ipar(5).
  fmm_control(const lvector& ipar);

  void set_defaults() { *this = fmm_control(); }

  /// Writes the main fields, one to a line.
  std::ostream& writeon(std::ostream& out) const;

  long maxfn = 500;           ///< The most trial points of a minimisation.
  long imax = 30;             ///< The most trial points of one line search.
  double crit = 1e-4;         ///< Converged when no gradient component is larger than this.
  double min_improve = 1e-7;  ///< Gives up when the last ten values differ by less than this.
  double fringe = 0;          ///< How far a trial value may lie above the current one.
  double dfn = 0;        ///< The first decrease expected: 0 for the starting value, negative for a fraction of that.
  long iprint = 1;       ///< Iterations between reports; 0 for silence, negative for the final statistics only.
  int noprintx = 0;      ///< Nonzero leaves the table of variables out of the reports.
  long scroll_flag = 1;  ///< 0 cuts that table to one screen.
  int dcheck_flag = -1;  ///< Starts the derivative checker after so many trial points; -1 never.
  int use_control_c = 1;

  /// 0 before the first call of fmin; positive when it asks for an evaluation; negative when it has finished.
  int ireturn = 0;

  /// 0 converged at the start; 1 ended after that; 2 the direction was not downhill; 3 out of evaluations.
  long iexit = 0;
  long ifn = 0;        ///< Trial points evaluated.
  long ialph = 0;      ///< 1 when the step length became zero.
  long ihflag = 0;     ///< 1 when a line search needed more than imax trials.
  long ihang = 0;      ///< 1 then too, and when progress fell below min_improve.
  int maxfn_flag = 0;  ///< 1 when maxfn was reached.
  int quit_flag = 0;   ///< The user's answer to an interrupt: 'Q' (or 1) to quit, 'N' (or 2) for the next phase.
};

inline std::ostream& operator<<(std::ostream& out, const fmm_control& control) { return control.writeon(out); }
