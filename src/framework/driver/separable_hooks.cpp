// What the driver offers to models with random effects.

#include <algorithm>
#include <utility>

#include "base/fatal.hpp"
#include "engine/scalar_arithmetic.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"

namespace {

using calculator = laplace_approximation_calculator;

const prevariable& objective() { return *objective_function_value::pobjfun; }

[[noreturn]] void stop_without(const char* function) {
  varo::fatal_on_stdout(1, "You must define the function ", function,
                        " in your TPL file to use the random effects optimization\n");
}

bool keeps_components(const varo::importance_sampling& sampling) {
  return sampling.samples > 0 && sampling.components && sampling.mode == 2;
}

// One cell for each pair of separable call and sample. The result refers to the matrix's own
// element, so assigning to it writes there.
prevariable current_component(const calculator& c) {
  return (*c.sampling.components)(c.current_call, c.sampling.current);
}

prevariable current_cell(const calculator& c, const dvar_matrix& quadrature) {
  return quadrature(c.current_call, c.gauss_hermite->column());
}

// Depths count from 1 and the vector from 0, so depth 3 uses element 2. The vector grows when a
// depth is first reached, with zeros for the new levels.
void count_at_depth(std::vector<int>& counts, int depth) {
  if (static_cast<int>(counts.size()) < depth) counts.resize(depth);
  ++counts[depth - 1];
}

}  // namespace

// These three are what a model gets when it does not define its own. stop_without() does not
// return, so they need no return value.
dvariable function_minimizer::user_randeff(const dvar_vector&) { stop_without("user_randeff"); }
dvar_vector function_minimizer::user_dfrandeff(const dvar_vector&) { stop_without("user_dfrandeff"); }
dvar_matrix function_minimizer::user_d2frandeff(const dvar_vector&) { stop_without("user_d2frandeff"); }

// Without a block-diagonal approximation this is just the user's function. With one, the user's
// function first runs with the call counter at 0, and the count it reaches is kept as call_count.
// After inner_opt(), the objective becomes the sum of separable_values over those calls, with its
// sign turned for a minimax problem.
void function_minimizer::pre_userfunction() {
  if (!lapprox || !lapprox->is_block_diagonal()) return userfunction();
  lapprox->current_call = 0;
  userfunction();
  lapprox->call_count = lapprox->current_call;
  inner_opt();
  double total = 0;
  for (int k = 1; k <= lapprox->call_count; ++k) total += lapprox->separable_values(k);
  value(objective()) = calculator::is_minimax() ? -total : total;
}

void function_minimizer::other_separable_stuff_begin() {
  if (!lapprox) return;
  ++lapprox->current_call;
  ++lapprox->depth;
  count_at_depth(lapprox->calls_at_depth, lapprox->depth);
  count_at_depth(lapprox->index_at_depth, lapprox->depth);
}

void function_minimizer::other_separable_stuff_end() {
  if (!lapprox) return;
  lapprox->build_up_nested_shape();
  // Clears the index of the levels below the one being closed, so that calls nested in the next
  // block are numbered from 1 again. At depth 1 the first element stays and the rest become 0.
  // This must come before depth is lowered, or the closing level would lose its own index.
  std::fill(lapprox->index_at_depth.begin() + lapprox->depth, lapprox->index_at_depth.end(), 0);
  --lapprox->depth;
}

void function_minimizer::begin_funnel_stuff() {
  ++lapprox->current_call;
  if (!lapprox->is_block_diagonal()) return;
  if (lapprox->gauss_hermite) {
    begin_gauss_hermite_stuff();
  } else if (keeps_components(lapprox->sampling)) {
    start_get_importance_sampling_comnponent();
  }
}

// Closes what begin_funnel_stuff() opened. The sampling component has to be finished before
// get_function_difference(), which sets the objective to 0.
void function_minimizer::end_df1b2_funnel_stuff() {
  if (lapprox->gauss_hermite) return end_gauss_hermite_stuff();
  if (!lapprox->is_block_diagonal()) return;
  if (keeps_components(lapprox->sampling)) end_get_importance_sampling_comnponent();
  if (lapprox->omit_function_component || (calculator::is_minimax() && !inner_opt_flag)) return;
  get_function_difference();
}

// Notes the objective before the call; end_gauss_hermite_stuff() subtracts it. If the objective
// goes from 5 to 8, the cell for added gets 3.
void function_minimizer::begin_gauss_hermite_stuff() {
  current_cell(*lapprox, lapprox->gauss_hermite->before) = objective();
}

void function_minimizer::end_gauss_hermite_stuff() {
  const varo::gauss_hermite_values& values = *lapprox->gauss_hermite;
  current_cell(*lapprox, values.added) = objective() - current_cell(*lapprox, values.before);
}

void function_minimizer::start_get_importance_sampling_comnponent() { current_component(*lapprox) = objective(); }

void function_minimizer::end_get_importance_sampling_comnponent() {
  const prevariable component = current_component(*lapprox);
  // The component still holds the objective from the start of the call. From a start of 0, the
  // state that get_function_difference() leaves, an objective of 3 gives 3, or -3 for a minimax
  // problem.
  component = (calculator::is_minimax() ? -1.0 : 1.0) * objective() - component;
}

// Moves the objective's value into the slot of the current call and leaves 0 behind, so that the
// next call starts its own sum afresh. pre_userfunction() adds the slots up.
void function_minimizer::get_function_difference() {
  lapprox->separable_values(lapprox->current_call) = std::exchange(value(objective()), 0.0);
}
