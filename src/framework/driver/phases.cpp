// The estimation, phase by phase.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "base/fatal.hpp"
#include "engine/gradient_structure.hpp"
#include "framework/ad_comm.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "framework/driver/options.hpp"
#include "framework/parallel.hpp"
#include "framework/parameters/initial_params.hpp"
#include "minimizers/finite_region.hpp"
#include "minimizers/trace.hpp"
#include "variables/dvar_vector.hpp"

using varo::option;

namespace {

/// The most that "-maxph" may ask for. Each phase leaves files of its own.
constexpr int most_phases = 1000;

constexpr int default_corrections = 10;

// "-mm" is read after "-sp" and sets the same flag, so it prevails when both are given.
void read_random_effects_options() {
  using calculator = laplace_approximation_calculator;
  if (option("-shess")) calculator::sparse_hessian_flag = 1;
  if (option("-pis")) calculator::print_importance_sampling_weights_flag = 1;
  if (option("-sp")) calculator::saddlepointflag = 1;
  if (option("-mm")) calculator::saddlepointflag = 2;
  if (option("-lapqd")) ADqd_flag = 1;
}

// The option can add phases but not remove them: in a model of 4 phases, 7 gives 7 and 2 gives 4.
int read_last_phase() {
  const int asked = option("-maxph").positive_integer().value_or(0);
  if (asked <= most_phases) return std::max(asked, initial_params::max_number_phases);
  std::cerr << "Usage -maxph option needs integer of at most " << most_phases << "  -- ignored\n";
  return initial_params::max_number_phases;
}

void read_bandwidth() {
  const option given("-bw");
  if (given.count() > 0 && given.integer() > 0) {
    ad_comm::bandwidth = given.integer();
  } else if (given) {
    std::cerr << "Usage -bw option needs " << (given.count() > 0 ? "positive " : "") << "number  -- ignored\n";
  }
}

void read_first_phase(int last_phase) {
  const option given("-phase");
  if (!given) return;
  if (given.integer() <= 0) {
    std::cerr << " Invalid option following command line option -phase -- \n phase set equal to 1\n";
  }
  // With 4 as the last phase, 9 becomes 4 and -2 becomes 1.
  initial_params::current_phase = std::clamp(given.integer(), 1, last_phase);
  std::cout << "Set current phase to " << initial_params::current_phase << std::endl;
}

int read_corrections(const option& given) {
  if (function_minimizer::random_effects_flag) {
    varo::fatal(1,
                "At present you can not use the -lmn option for the outer\n optimiation in a random-effects model\n");
  }
  if (given.count() > 0 && given.integer() > 0) return given.integer();
  std::cerr << (given.count() > 0 ? "Usage -lmn option needs positive integer  -- set to defalt 10\n"
                                  : "Usage -lmn option needs integer  -- set to default 10\n");
  return default_corrections;
}

bool read_direction(const dvector& direction) {
  std::ifstream file("vector");
  if (!file) {
    std::cerr << "couldn't open file vector\n";
  } else if (!(file >> direction)) {
    std::cerr << "couldn't read vector\n";
  }
  // The stream is in a failed state both when the file did not open and when the numbers could not
  // be read, so one test covers both.
  return !file.fail();
}

}  // namespace

// Settles the phases and limits from the options, then runs the phases in turn. phase is a
// reference to the global current phase, so each change to it here is seen at once by
// for_current_phase() and the parameters.
void function_minimizer::minimize() {
  int& phase = initial_params::current_phase;
  read_random_effects_options();
  // The restart phase is cleared as it is taken, so it counts for one call only. "-phase" is read
  // later and overrides it.
  if (initial_params::restart_phase) phase = std::exchange(initial_params::restart_phase, 0);
  const int last_phase = read_last_phase();
  if (const auto count = option("-ndv").positive_integer()) gradient_structure::NUM_DEPENDENT_VARIABLES = *count;
  if (const auto limit = varo::first_evaluation_limit()) maxfn = *limit;
  const double criterion = varo::criterion_override();
  read_bandwidth();
  // This needs last_phase, which bounds the phase asked for.
  read_first_phase(last_phase);
  tracing_message(traceflag, "A2");

  while (phase <= last_phase) {
    run_phase(criterion);
    if (quit_flag == 'Q') break;
    // Any quit_flag other than 0, 'N' or 'Q' leaves the phase as it is, so the same phase runs
    // again.
    if (quit_flag == 0 || quit_flag == 'N') ++phase;
  }
  // A loop that runs out leaves phase one past the last. After 4 phases it is 5, and this brings
  // it back to 4 for the stages that follow.
  phase = std::min(phase, initial_params::max_number_phases);
  tracing_message(traceflag, "N2");
}

// Minimises over the parameters active in the current phase, then evaluates, saves and reports the
// result. The active parameters are counted only after between_phases_calculations() and the
// deactivation of the random effects, since x gets its length from that count.
void function_minimizer::run_phase(double criterion) {
  between_phases_calculations();
  if (random_effects_flag) initial_params::set_inactive_random_effects();
  const int nvar = initial_params::nvarcalc();
  if (nvar == 0) varo::fatal_without_hook("Error -- no active parameters. There must be at least 1\n");
  independent_variables x(1, nvar);
  tracing_message(traceflag, "B2");
  initial_params::xinit(x);

  // These searches work on the same x in turn, so the gradient minimiser starts from the point
  // that the simplex search found.
  if (option("-uhess")) explore_direction(x);
  if (option("-simplex")) search_simplex(x);
  minimize_by_gradient(x, criterion);
  tracing_message(traceflag, "M2");

  evaluate_estimates(x);
  initial_params::save();
  report();
  // Tested only now, since the files show which numbers are at fault.
  if (!varo::is_finite_point(ffbest, x.begin(), nvar)) {
    varo::fatal(1, "Error -- the objective function or an estimate is not finite at the end of phase ",
                initial_params::current_phase, "\n");
  }
  // The report may have changed the parameters.
  initial_params::reset(dvar_vector(x));
}

// Evaluates the objective at x plus each delta typed in times the direction, until input ends. The
// values returned are dropped and x stays where it was. A delta that is no number counts as 0,
// which evaluates x itself.
void function_minimizer::explore_direction(const dvector& x) {
  const dvector direction(1, x.size());
  if (!read_direction(direction)) return;
  for (std::string delta; std::cout << "enter delta" << std::endl && std::cin >> delta;) {
    objective_at(x + std::strtod(delta.c_str(), nullptr) * direction);
  }
}

void function_minimizer::minimize_by_gradient(independent_variables& x, double criterion) {
  if (const option limited_memory("-lmn"); limited_memory) {
    const int corrections = read_corrections(limited_memory);
    // The limited-memory path has no repeat of its own, and a flag left set would make
    // computations1() go round again.
    spminflag = 0;
    if (maxfn > 0) limited_memory_quasi_newton(x, corrections);
    return;
  }

  const int nvar = x.size();
  const dvector g(1, nvar);
  double f = 0;
  // The trust-region update comes first, so that the minimiser below starts from the x it leaves.
  if (negative_eigenvalue_flag) trust_region_update(nvar, criterion, x, g, f);
  varo::require_single_process();
  do {
    // The flag is moved into repeatminflag and cleared before the minimiser runs. If spminflag was
    // set on entry, the first pass has repeatminflag 1 and a second follows; that one finds
    // spminflag 0, unless it was set again meanwhile, and ends the loop.
    repeatminflag = std::exchange(spminflag, 0) ? 1 : 0;
    if (maxfn > 0) quasi_newton_block(nvar, criterion, x, g, f);
  } while (repeatminflag);
}

// Sets ffbest afresh at the final x, whatever value the minimiser left there. Without a Laplace
// approximation that is one plain evaluation; with one, the approximation supplies the value,
// which is also stored as the model's objective so that the two agree.
void function_minimizer::evaluate_estimates(const independent_variables& x) {
  gradient_structure::set_NO_DERIVATIVES();
  if (!random_effects_flag || !lapprox) {
    ffbest = objective_at(x);
    return;
  }
  initial_params::reset(dvar_vector(x));
  (*lapprox)(x, ffbest, this);
  *objective_function_value::pobjfun = ffbest;
  initial_params::set_inactive_only_random_effects();
  print_is_diagnostics(lapprox.get());
}
