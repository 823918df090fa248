// The order of a whole run: the estimation, the uncertainty stage and the model's closing calculations.

#include <iostream>

#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "base/hooks.hpp"
#include "engine/gradient_structure.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/options.hpp"
#include "framework/parallel.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "minimizers/trace.hpp"

using varo::option;

namespace {

void check_sob_option() {
  const option sob("-sob");
  if (sob.count() > 0 && sob.integer() <= 0) {
    std::cerr << " Invalid option following command line option -sob -- \n ignored\n";
  }
}

}  // namespace

void function_minimizer::computations(int argc, char** argv) {
  tracing_message(traceflag, "A1");
  if (option("-mceval")) {
    // The flag is up only while mcmc_eval() runs, so the closing calculations below see it
    // cleared.
    initial_params::mceval_phase = 1;
    mcmc_eval();
    initial_params::mceval_phase = 0;
  } else {
    computations1(argc, argv);
  }
  other_calculations();
  final_calcs();
}

void function_minimizer::computationsx(int argc, char** argv) {
  ad_exit(0);
  computations(argc, argv);
}

// Reads the options, then estimates and measures the uncertainty. Both are repeated while either
// stage leaves spminflag or repeatminflag set.
void function_minimizer::computations1(int, char**) {
  tracing_message(traceflag, "B1");
  set_runtime();
  read_run_options();
  stddev_params::get_stddev_number_offset();
  tracing_message(traceflag, "C1");

  repeatminflag = 0;
  do {
    // Both values are taken before estimate(), which can clear spminflag and overwrite ffbest.
    // They let a pass that began at a saddle point be compared with the objective before it.
    const bool at_saddle_point = spminflag;
    const double earlier_objective = ffbest;
    estimate();
    if (at_saddle_point) require_improvement(earlier_objective);
    if (!option("-est") && !quit_flag) measure_uncertainty();
  } while (spminflag || repeatminflag);
}

void function_minimizer::read_run_options() {
  if (option("-hbf")) gradient_structure::Hybrid_bounded_flag = 1;
  if (option("-ttr")) test_trust_flag = 1;

  if (const char* limits = varo::runtime_evaluation_limits_text()) set_runtime_maxfn(limits);
  if (const char* criteria = varo::runtime_criteria_text()) set_runtime_crit(criteria);
}

// "-noest" comes before the other two choices. It moves straight to the model's last phase, so
// that what follows sees that phase although nothing was minimised.
void function_minimizer::estimate() {
  if (option("-noest")) {
    initial_params::current_phase = initial_params::max_number_phases;
  } else if (have_constraints) {
    constraints_minimize();
  } else {
    minimize();
  }
  tracing_message(traceflag, "D1");
  tracing_message(traceflag, "E1");
}

void function_minimizer::measure_uncertainty() {
  varo::require_single_process();
  if (!option("-nohess") && !option("-noest")) compute_standard_deviations();
  initial_params::sd_phase = 1;
  // A set flag sends computations1() round for another estimation, so the profile and the chains
  // are left until a pass that ends without it.
  if (spminflag) return;

  if (option("-lprof") && likeprof_params::num_likeprof_params > 0) {
    likeprof_routine(ffbest);
    // The status of a finished profile too; only a failure says why on standard error.
    varo::stop_run(1);
  }
  if (option("-mcmc") || option("-mcmc2")) {
    // "-mcmc2" starts the same computations as "-mcmc" and differs only by this flag; with both
    // given, the flag is 1.
    mcmc2_flag = option("-mcmc2") ? 1 : 0;
    mcmc_computations();
  }
  check_sob_option();
  initial_params::sd_phase = 0;
}

// "-sdonly" skips only the computing of the Hessian; the steps after it still run. spminflag is
// tested after hess_inv(), so standard deviations are not computed for a point that is to be
// minimised again.
void function_minimizer::compute_standard_deviations() {
  if (!option("-sdonly")) hess_routine();
  initial_params::sd_phase = 1;
  depvars_routine();
  hess_inv();
  if (!spminflag) sd_routine();
}
