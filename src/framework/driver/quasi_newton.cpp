// Drives the quasi-Newton minimiser over the model's objective.

#include <cmath>

#include "base/command_line.hpp"
#include "engine/gradient_structure.hpp"
#include "engine/sweep.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/options.hpp"
#include "minimizers/fmm.hpp"
#include "variables/dvar_vector.hpp"

// Later assignments win. A nonzero criterion replaces crit, and the model's per-phase lists, where
// allocated, replace both that and maxfn.
void function_minimizer::configure(fmm_control& minimizer, double criterion) const {
  minimizer.maxfn = maxfn;
  minimizer.iprint = iprint;
  minimizer.crit = criterion != 0 ? criterion : crit;
  minimizer.imax = imax;
  minimizer.dfn = dfn;
  minimizer.scroll_flag = scroll_flag;
  minimizer.min_improve = min_improve;
  if (allocated(convergence_criteria)) minimizer.crit = varo::for_current_phase(convergence_criteria);
  if (allocated(maximum_function_evaluations)) {
    minimizer.maxfn = varo::evaluation_count(varo::for_current_phase(maximum_function_evaluations));
  }
}

void function_minimizer::take_exit_state(const fmm_control& minimizer) {
  iexit = static_cast<int>(minimizer.iexit);
  ihflag = static_cast<int>(minimizer.ihflag);
  ihang = static_cast<int>(minimizer.ihang);
  maxfn_flag = minimizer.maxfn_flag;
  quit_flag = minimizer.quit_flag;
}

void function_minimizer::quasi_newton_block(int nvar, double criterion, independent_variables& x, const dvector& g,
                                            double& f) {
  fmm minimizer(nvar);
  configure(minimizer, criterion);
  if (varo::option("-nox")) minimizer.noprintx = 1;
  if (const varo::option check("-dd"); check.count() > 0) minimizer.dcheck_flag = check.integer();
  // This must follow configure(), which sets iprint from the member alone.
  minimizer.iprint = varo::report_interval_option().value_or(iprint);

  gradient_structure::set_YES_DERIVATIVES();
  reset_gradient_stack();
  g.initialize();
  // The minimiser does not call the model itself. It returns with a positive ireturn when it wants
  // f and g at the x it has set, and is called again with them. At 0 it is called again without an
  // evaluation, and a negative value ends the loop.
  while (minimizer.ireturn >= 0) {
    minimizer.fmin(f, x, g);
    if (minimizer.ireturn > 0) f = objective_and_gradient(x, g);
  }
  gradient_structure::set_NO_DERIVATIVES();

  take_exit_state(minimizer);
  ifn = static_cast<int>(minimizer.ifn);
  ffbest = minimizer.fbest;
  // The minimiser's gmax may carry a sign, and only the size is kept.
  objective_function_value::gmax = std::fabs(minimizer.gmax);
}
