/*
 * Prepares a chain's parameters and the covariance of its moves. The parameters live in the static
 * state of initial_params, so the const methods of chain_parameters still change phases,
 * transforms and values there. Copying to or from a state first reactivates all parameters,
 * because the state covers them all, and then returns to the sampled ones.
 */
#include "uncertainty/mcmc/chain_setup.hpp"

#include <iostream>

#include "base/command_line.hpp"
#include "framework/ad_comm.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "minimizers/interrupt.hpp"
#include "uncertainty/mcmc/covariance_files.hpp"
#include "variables/dvar_vector.hpp"

// The flag comes first, so standard input is not waited for unless an interrupt has occurred.
int user_stop() { return ctlc_flag && varo::read_interrupt_answer() == 'Q'; }

namespace varo {

namespace {

using source = proposal_covariance::source;

// The order of the tests settles which option wins when several are given.
source chosen_source(bool joint) {
  if (option("-mcdiag")) return source::diagonal;
  if (option("-mcec")) return source::empirical;
  if (option("-mcrb")) return source::weakened_hessian;
  return joint ? source::joint_file : source::covariance_file;
}

// An argument of 7 gives 0.7. The divisor is 10.0 because an integer division would give 0.
double weakening_factor() {
  const option tenths("-mcrb");
  if (tenths.count() == 0) return 0.5;
  if (1 <= tenths.integer() && tenths.integer() <= 9) return tenths.integer() / 10.0;
  std::cerr << " -mcrb argument must be integer between 1 and 9 -- using default of 5" << std::endl;
  return 0.5;
}

}  // namespace

bool model_can_be_sampled() {
  if (stddev_params::num_stddev_params > 0) return true;
  std::cerr << " You must declare at least one object of type sdreport \n to do the mcmc calculations" << std::endl;
  return false;
}

chain_parameters::chain_parameters(bool with_random_effects) : with_random_effects_(with_random_effects) {
  if (with_random_effects) initial_params::restore_start_phase();
  initial_params::set_active_random_effects();
  // Must be counted while the random effects are active. With 5 other active parameters and 3
  // random effects the state has 8 elements, whereas sampled_count_ becomes 5 or 8, depending on
  // the request.
  state_length_ = initial_params::nvarcalc();
  if (!with_random_effects) initial_params::set_inactive_random_effects();
  sampled_count_ = initial_params::nvarcalc();
}

independent_variables chain_parameters::point() const {
  independent_variables x(1, sampled_count_);
  initial_params::xinit(x);
  return x;
}

dvector chain_parameters::settle() const {
  // Set before point() is called, as the internal values depend on the transforms in force. The
  // same x then serves for the reset and for the slopes.
  initial_params::mc_phase = 0;
  const dvector x = point();
  // Needed as an argument of reset(); the penalties are not used afterwards.
  const dvector penalties(1, sampled_count_);
  initial_params::reset(dvar_vector(x), penalties);
  dvector slopes(1, sampled_count_);
  initial_params::stddev_scale(slopes, x);
  initial_params::mc_phase = 1;
  return slopes;
}

void chain_parameters::store(const dvector& state) const {
  initial_params::restore_start_phase();
  initial_params::copy_all_values(state, 1);
  activate_sampled();
}

void chain_parameters::restore(const dvector& state) const {
  initial_params::restore_start_phase();
  initial_params::restore_all_values(state, 1);
  activate_sampled();
}

void chain_parameters::activate_sampled() const {
  // Restoring the phases also brings back the random effects, hence the second step.
  initial_params::restore_start_phase();
  if (!with_random_effects_) initial_params::set_inactive_random_effects();
}

proposal_covariance::proposal_covariance(int n, double diagonal_entry, bool joint)
    : origin(chosen_source(joint)), matrix(1, n, 1, n), stored_slopes(1, n) {
  // Sources other than the covariance file leave these ones untouched.
  stored_slopes = 1.0;
  int transform_flag = 0;
  switch (origin) {
    case source::diagonal:
      std::cout << " Setting covariance matrix to diagonal with entries " << diagonal_entry << std::endl;
      // Clears the elements off the diagonal, which the loop does not set.
      matrix.initialize();
      for (int i = 1; i <= n; ++i) matrix(i, i) = diagonal_entry;
      break;
    case source::empirical:
      read_empirical_covariance_matrix(n, matrix, ad_comm::adprogram_name);
      break;
    case source::weakened_hessian:
      // Here joint selects the file to start from: the ".bgs" file instead of the Hessian file.
      read_hessian_matrix_and_scale1(n, matrix, weakening_factor(), joint);
      break;
    case source::joint_file:
      read_joint_covariance(n, matrix);
      break;
    case source::covariance_file:
      read_covariance_matrix(matrix, n, transform_flag, stored_slopes);
      break;
  }
}

}  // namespace varo
