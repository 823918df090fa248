/*
 * Evaluates the model again at each state that a chain saved, and supplies the objective value at
 * a given point. With lapprox that value is the Laplace approximation's marginal; without it, or
 * when mcmc2_flag is set, it is the plain objective. The replay loop drops the value.
 */
#include <iostream>

#include "engine/gradient_structure.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "framework/parameters/initial_params.hpp"
#include "uncertainty/mcmc/state_file.hpp"
#include "variables/dvar_vector.hpp"

double function_minimizer::get_monte_carlo_value(int, const independent_variables& x) {
  if (mcmc2_flag || !lapprox) return objective_at(x);
  double marginal = 0;
  (*lapprox)(x, marginal, this);
  return marginal;
}

double function_minimizer::get_monte_carlo_value(int, const independent_variables& x, dvector& g) {
  if (mcmc2_flag || !lapprox) return objective_and_gradient(x, g);
  double marginal = 0;
  g = (*lapprox)(x, marginal, this);
  return marginal;
}

void function_minimizer::mcmc_eval() {
  gradient_structure::set_NO_DERIVATIVES();
  initial_params::current_phase = initial_params::max_number_phases;
  initial_params::set_active_random_effects();
  // The count depends on the phase and the active random effects, so both are set first.
  const int n = initial_params::nvarcalc();

  varo::state_file_reader states(n);
  if (!states.is_open()) {
    std::cerr << "Error opening file " << states.name() << std::endl;
    return;
  }
  if (states.state_length() != n) {
    std::cout << "Incorrect value for nvar in file should be " << n << " but read " << states.state_length()
              << std::endl;
    return;
  }

  const independent_variables x(1, n);
  while (states.read(x)) {
    // The file holds external values, so they go through the parameters, and xinit then refills x
    // for the evaluation.
    initial_params::restore_all_values(x, 1);
    initial_params::xinit(x);
    get_monte_carlo_value(n, x);
  }
}
