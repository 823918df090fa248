#include <cmath>
#include <fstream>
#include <iostream>

#include "arrays/vector_math.hpp"
#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "engine/gradient_structure.hpp"
#include "engine/scalar_functions.hpp"
#include "engine/sweep.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "numerics/cholesky.hpp"
#include "numerics/products.hpp"
#include "numerics/random.hpp"
#include "uncertainty/mcmc/chain_setup.hpp"
#include "uncertainty/mcmc/covariance_files.hpp"
#include "uncertainty/mcmc/state_file.hpp"
#include "variables/dvar_vector.hpp"

namespace {

using varo::option;

double leapfrog_step() {
  const option step("-hyeps");
  if (step.real() > 0) return step.real();
  // A negative number is not counted as a value, since it starts like an option.
  const bool has_value = step.count() > 0 || step.real() < 0;
  if (step) std::cerr << "Usage -hyeps option needs " << (has_value ? "positive " : "") << "number  -- ignored\n";
  return 0.1;
}

int mean_leapfrog_steps() {
  const option steps("-hynstep");
  if (steps.integer() > 0) return steps.integer();
  if (steps.count() > 0) std::cerr << " -hynstep argument must be integer between > 0 -- using default of 10\n";
  return 10;
}

/// The covariance file knows the slopes of the parameters, which come before the random effects.
void read_leading_slopes(const dvector& slopes) {
  int count = 0;
  const dvector stored = read_old_scale(count);
  if (count > slopes.size()) varo::fatal(1, "size error reading from ", ad_comm::stage_file(".cov"), "\n");
  for (int i = 1; i <= count; ++i) slopes(i) = stored(i);
}

/// Of the transforms through which the chain moves the parameters.
dvar_vector slopes_at(const dvar_vector& point) {
  dvar_vector slopes(1, point.size());
  initial_params::stddev_vscale(slopes, point);
  return slopes;
}

/// The slopes of the external values with respect to the scaled internal values that the matrix is of, as the file
/// that held the matrix gives them; ones for a matrix of external values.
const dvector& matrix_slopes(const varo::proposal_covariance& covariance, bool joint) {
  if (joint && covariance.is_internal()) {
    // With random effects sampled, an internal matrix is that of the ".bgs" file, which holds no slopes.
    read_leading_slopes(covariance.stored_slopes);
  } else if (covariance.origin == varo::proposal_covariance::source::weakened_hessian) {
    varo::read_hessian_slopes(covariance.stored_slopes);
  }
  // Otherwise they are those that the covariance file gave with its matrix, or ones.
  return covariance.stored_slopes;
}

/// The Cholesky factor of the covariance, carried over from the coordinates that it was stored in to those in force.
dmatrix standardising_factor(const varo::chain_parameters& parameters, double diagonal_entry, bool joint) {
  const int n = parameters.sampled_count();
  // Called for what it does to the parameters: it gives them their values inside their bounds and switches to the
  // chain's transforms. The slopes that it returns are those of the estimation's transforms, while the chain moves
  // bounded vectors through transforms of its own.
  parameters.settle();
  // The estimate in the chain's scaled internal values, and the slopes of the chain's transforms there, as the energy
  // takes them.
  const dvector origin = parameters.point();
  const dvector slopes = value(slopes_at(dvar_vector(origin)));
  const varo::proposal_covariance covariance(n, diagonal_entry, joint);
  const dvector& stored = matrix_slopes(covariance, joint);
  // The stored slopes carry the matrix to external values, and the chain's slopes carry it on to the chain's
  // internal values.
  return choleski_decomp(varo::tabulate(1, n, 1, n, [&](int i, int j) {
    return covariance.matrix(i, j) * stored(i) * stored(j) / (slopes(i) * slopes(j));
  }));
}

double kinetic_energy(const dvector& momentum) { return 0.5 * norm2(momentum); }

/// A point in standardised coordinates, with the potential energy there and its gradient.
struct position {
  dvector z;
  double energy;
  dvector gradient;
};

/// A hybrid (Hamiltonian) chain. It moves in coordinates z, for which the internal point is origin + factor·z.
class hybrid_chain {
 public:
  hybrid_chain(function_minimizer& model, int seed, double diagonal_entry)
      : model_(model),
        parameters_(model.mcmc2_flag),
        factor_(standardising_factor(parameters_, diagonal_entry, model.mcmc2_flag)),
        generator_(seed != 0 ? seed : 2197) {}

  void run(int draws) {
    const std::ofstream left_empty("sims");
    start();
    varo::state_file_writer saved_states(parameters_.sampled_count(), varo::state_file_writer::opening::create);
    while (draws_ < draws) {
      draw();
      saved_states.write(state_);
    }
  }

 private:
  void start() {
    parameters_.activate_sampled();
    origin_ = parameters_.point();
    gradient_structure::set_YES_DERIVATIVES();
    current_.z.initialize();
    // The first sweeps also clear the tape of what the stages before have left on it.
    for (int pass = 0; pass < 3; ++pass) evaluate(current_);
    if (!std::isfinite(current_.energy + norm2(current_.gradient))) {
      varo::fatal(1, "Error -- the hybrid chain cannot start where the objective or its gradient is not finite\n");
    }
    parameters_.store(state_);
    momentum_.fill_randn(generator_);
  }

  void draw() {
    ++draws_;
    randu(generator_);  // Seeded results depend on this deviate being spent.
    const auto steps = static_cast<long>(mean_steps_ * std::exp(0.2 * randn(generator_)));

    const double total_before = current_.energy + kinetic_energy(momentum_);
    trial_ = current_;
    for (long i = 0; i < steps; ++i) leapfrog();
    const double total_after = trial_.energy + kinetic_energy(momentum_);

    const double uniform = randu(generator_);
    momentum_.fill_randn(generator_);
    std::cout << static_cast<double>(accepted_) / draws_ << ' ' << total_before - total_after << ' ' << total_after
              << std::endl;
    if (std::isfinite(total_after) && std::exp(total_before - total_after) > uniform) {
      ++accepted_;
      current_ = trial_;
      // Without a step, the parameters may still hold the end of a rejected trajectory.
      if (steps > 0) parameters_.store(state_);
    }
  }

  void leapfrog() {
    momentum_ -= 0.5 * step_ * trial_.gradient;
    trial_.z += step_ * momentum_;
    evaluate(trial_);
    momentum_ -= 0.5 * step_ * trial_.gradient;
  }

  void evaluate(position& at) {
    independent_variables x(1, n_);
    x = origin_ + factor_ * at.z;
    const dvector gradient(1, n_);
    at.energy = model_.get_hybrid_monte_carlo_value(n_, x, gradient);
    at.gradient = gradient * factor_;
  }

  function_minimizer& model_;
  const double step_ = leapfrog_step();
  const int mean_steps_ = mean_leapfrog_steps();

  const varo::chain_parameters parameters_;
  const int n_ = parameters_.sampled_count();
  const dmatrix factor_;
  dvector origin_;
  const random_number_generator generator_;

  position current_{dvector(1, n_), 0, dvector(1, n_)};
  position trial_{dvector(1, n_), 0, dvector(1, n_)};
  dvector momentum_{1, n_};
  const dvector state_{1, parameters_.state_length()};  ///< The external values at the current position.
  int draws_ = 0;
  int accepted_ = 0;
};

}  // namespace

double function_minimizer::get_hybrid_monte_carlo_value(int nvar, const independent_variables& x, const dvector& g) {
  if (lapprox && !mcmc2_flag) varo::fatal(1, "error not implemented\n");
  const dvar_vector point(x);
  dvariable energy = penalised_objective(point);
  const dvar_vector slopes = slopes_at(point);
  // A negative scale factor turns the sign of a slope.
  for (int i = 1; i <= nvar; ++i) energy -= log(fabs(slopes(i)));
  const double result = value(energy);
  gradcalc(nvar, g);
  return result;
}

void function_minimizer::hybrid_mcmc_routine(int nmcmc, int iseed0, double dscale, int) {
  robust_hybrid_flag = 0;
  if (!varo::model_can_be_sampled()) return;
  hybrid_chain(*this, iseed0, dscale).run(varo::number_of_draws(nmcmc));
}
