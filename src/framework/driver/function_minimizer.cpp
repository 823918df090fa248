/*
 * Sets up the differentiation engine and evaluates the model at a point. An evaluation puts the
 * point into the parameters, zeroes the shared objective, runs the model and adds its objective to
 * the penalty. The value-only and gradient forms both go through that one path, so they agree on
 * f.
 */
#include "framework/driver/function_minimizer.hpp"

#include "engine/gradient_structure.hpp"
#include "engine/sweep.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "framework/driver/options.hpp"
#include "framework/parameters/initial_params.hpp"
#include "variables/dvar_vector.hpp"

namespace {

constexpr long default_array_memory_size = 100000;

/// What "-gbs" reckons for one entry of the tape.
constexpr int bytes_per_tape_entry = 40;

/// 0 unless the option has a positive value.
int size_option(const std::string& name) {
  int size = 0;
  get_option_number(name.c_str(), (name + " option needs positive integer -- ignored").c_str(), size);
  // A negative size counts as no option, so the callers keep their present setting.
  return size > 0 ? size : 0;
}

}  // namespace

function_minimizer::function_minimizer(long array_memory_size) {
  if (const int bytes = size_option("-ams")) array_memory_size = bytes;
  if (const int bytes = size_option("-cbs")) gradient_structure::set_CMPDIF_BUFFER_SIZE(bytes);
  if (const int bytes = size_option("-gbs")) {
    // The option is in bytes but the engine counts entries: 4000 bytes give 100 entries.
    gradient_structure::set_GRADSTACK_BUFFER_SIZE(bytes / bytes_per_tape_entry);
  }
  // A size from the command line wins over the argument, and the default applies only when both
  // are 0.
  pgs = std::make_unique<gradient_structure>(array_memory_size != 0 ? array_memory_size : default_array_memory_size);
  // Otherwise every sweep would wipe the parameters that are not being estimated.
  gradient_structure::set_YES_SAVE_VARIABLES_VALUES();
}

// Members are destroyed in reverse order of declaration, so without the explicit reset pgs would
// go before lapprox.
function_minimizer::~function_minimizer() {
  // Its differentiable values must go before the engine does.
  lapprox.reset();
}

void function_minimizer::set_runtime_maxfn(const char* text) {
  maximum_function_evaluations.shallow_copy(varo::decode_list(text));
}

void function_minimizer::set_runtime_crit(const char* text) {
  convergence_criteria.shallow_copy(varo::decode_list(text));
}

void function_minimizer::set_multinomial_weights(const dvector& weights) {
  multinomial_weights = std::make_unique<dvector>(weights);
}

dvariable function_minimizer::penalised_objective(const dvar_vector& x) {
  dvariable total = initial_params::reset(x);
  *objective_function_value::pobjfun = 0.0;
  pre_userfunction();
  // Adding the objective last makes the total the final recorded result, from which gradcalc
  // starts.
  total += *objective_function_value::pobjfun;
  return total;
}

double function_minimizer::objective_at(const dvector& x) { return value(penalised_objective(dvar_vector(x))); }

double function_minimizer::objective_and_gradient(const independent_variables& x, const dvector& g) {
  const double f = value(penalised_objective(dvar_vector(x)));
  // Must follow the evaluation directly, because it works back through what that recorded.
  gradcalc(x.size(), g);
  return f;
}
