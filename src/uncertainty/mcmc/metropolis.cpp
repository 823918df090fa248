/*
 * Runs a random-walk Metropolis-Hastings chain over the model's parameters and saves what it
 * visits. The state vector is the authority on where the chain stands: each draw restores the
 * parameters from it, displaces them, evaluates the model, and stores them back only on
 * acceptance. The state must be filled by a fresh start or a restart, and then evaluated, before
 * the loop begins. Recording follows each draw whether or not the chain moved, and feeds the saved
 * states, the histograms and the sums behind the empirical covariance matrix.
 */
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

#include "arrays/io.hpp"
#include "arrays/matrix_math.hpp"
#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "engine/gradient_structure.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "numerics/products.hpp"
#include "numerics/random.hpp"
#include "uncertainty/mcmc/bounded_proposals.hpp"
#include "uncertainty/mcmc/chain_setup.hpp"
#include "uncertainty/mcmc/covariance_files.hpp"
#include "uncertainty/mcmc/report_histograms.hpp"
#include "uncertainty/mcmc/state_file.hpp"
#include "variables/dvar_vector.hpp"

namespace {

using varo::option;

constexpr int draws_between_reports = 200;

// The histograms are laid out after more than so many draws, and written only after more than so many moves.
constexpr int draws_before_histograms = 4800;
constexpr int moves_before_histograms = 5;

/// The covariance of the steps, in external values.
dmatrix step_covariance(const varo::chain_parameters& parameters, double multiplier, bool joint) {
  const int n = parameters.sampled_count();
  const dvector slopes = parameters.settle();
  varo::proposal_covariance covariance(n, multiplier, joint);
  if (covariance.is_internal()) {
    // Multiplying row i and column j by the slopes of the transforms carries an internal
    // covariance to external values. A slope of 2 for parameter i doubles its covariances with the
    // others and makes its variance four times as large.
    covariance.matrix =
        varo::tabulate(1, n, 1, n, [&](int i, int j) { return slopes(i) * slopes(j) * covariance.matrix(i, j); });
  }
  varo::print_eigenvalues(covariance.matrix);
  // The factor applies to the covariance, so step lengths change with its square root. With 4
  // parameters and a multiplier of 1 it is 2.4 / 2 = 1.2.
  return 2.4 * multiplier / std::sqrt(n) * covariance.matrix;
}

/// Leaves the state as it is unless "-mcpin" names a file.
void read_starting_state(const dvector& state) {
  const option file("-mcpin");
  if (!file) return;
  if (file.count() == 0) {
    std::cerr << "Illegal option with -mcpin" << std::endl;
    return;
  }
  cifstream in(file.word());
  if (!in) varo::fatal_without_hook("Error trying to open mcmc par input file ", file.word(), "\n");
  if (!(in >> state)) varo::fatal_without_hook("Error reading from mcmc par input file ", file.word(), "\n");
}

/// The number of the first draw that is too late for tuning.
int end_of_tuning() {
  const option limit("-mcscale");
  int end = 2500;
  if (limit.integer() > 0) {
    end = limit.integer();
  } else if (limit.count() > 0) {
    std::cerr << " Invalid option following command line option -mcball -- \n ignored" << std::endl;
  }
  // An end of 0 rules out tuning altogether, since report_and_tune compares it with a draw number
  // that is at least 1.
  return option("-mcnoscale") ? 0 : end;
}

// Rates from 0.15 to 0.4 leave the step size alone. The tests run from the highest rate down, so
// 0.55 passes the first two and gives 1.5.
double tuning_factor(double acceptance_rate) {
  if (acceptance_rate < 0.15) return 0.2;
  if (acceptance_rate > 0.6) return 2;
  if (acceptance_rate > 0.5) return 1.5;
  return acceptance_rate > 0.4 ? 1.2 : 1;
}

/// 0 when no states are to be saved.
int save_interval() {
  const option interval("-mcsave");
  if (interval.integer() > 0) return interval.integer();
  if (interval) std::cerr << " Invalid option following command line option -mcsave -- " << std::endl;
  return 0;
}

/// A random-walk Metropolis-Hastings chain. It moves the parameters' external values, so its target needs no Jacobian.
class metropolis_chain {
 public:
  metropolis_chain(function_minimizer& model, double multiplier, bool restarts)
      : model_(model),
        restarts_(restarts),
        parameters_(model.mcmc2_flag),
        proposals_(step_covariance(parameters_, multiplier, model.mcmc2_flag)) {
    sum_of_states_.initialize();
    sum_of_outer_products_.initialize();
  }

  void run(int draws, int seed) {
    // Opening the stream is enough to create the file, or to empty one from an earlier run.
    const std::ofstream left_empty(ad_comm::program_file(".mc2"));
    // The generator is started with a negative seed, here and in resume(). A seed of 0 takes the
    // fixed default, so such runs repeat themselves.
    seed_ = seed > 0 ? -seed : -36519;
    std::cout << "Initial seed value " << seed_ << std::endl;
    better_rand(seed_);

    // Either branch fills state_, which evaluate_start() relies on. resume() can also replace the
    // seed set above, and starts the generator again with it.
    restarts_ ? resume() : start();
    gradient_structure::set_NO_DERIVATIVES();
    std::ofstream("sims") << parameters_.sampled_count() << ' ' << draws << '\n';
    evaluate_start();
    read_options();

    while (draws_ < draws && !user_stop()) {
      if (draws_ % draws_between_reports == 0) report_and_tune();
      draw();
      record();
    }
    finish();
  }

 private:
  void start() {
    parameters_.store(state_);
    read_starting_state(state_);
    histograms_.start();
  }

  void resume() {
    // A restart takes its state, seed and step scale from the histograms' stored data, so it
    // cannot do without them.
    if (!keeps_histograms_) varo::fatal(1, "Error -- cannot restart the chain with -nosdmcmc\n");
    double step_scale = 1;
    histograms_.resume(state_, seed_, step_scale);
    proposals_.stretch(step_scale);
    if (seed_ > 0) seed_ = -seed_;
    better_rand(seed_);
  }

  void evaluate_start() {
    parameters_.restore(state_);
    // A state from a text file can lie outside the bounds, if only by rounding.
    if (!varo::parameters_are_within_bounds(parameters_.sampled_count())) {
      parameters_.settle();
      parameters_.store(state_);
    }
    log_density_ = evaluate();
    stddev_params::copy_all_values(report_values_, 1);
  }

  void read_options() {
    end_of_tuning_ = end_of_tuning();
    save_interval_ = save_interval();
    using opening = varo::state_file_writer::opening;
    // A restart adds to the states saved before, while a fresh chain begins a new file.
    if (save_interval_ > 0) saved_states_.emplace(state_.size(), option("-mcr") ? opening::extend : opening::create);
    proposals_.read_options();
  }

  /// The log density at the parameters' values. Where the model has no finite objective, the density is 0.
  double evaluate() {
    const double objective = model_.get_monte_carlo_value(parameters_.sampled_count(), parameters_.point());
    // An infinite or NaN objective becomes a log density of minus infinity, so a proposal there
    // loses against a finite current density: the exponential in draw() is 0, which is not above
    // the deviate.
    return std::isfinite(objective) ? -objective : -std::numeric_limits<double>::infinity();
  }

  void report_and_tune() {
    const int next_draw = draws_ + 1;
    // Only the moves since the last report count, so the rate reflects the present step size: 29
    // moves in 200 draws give 0.145, and the steps shrink.
    const double recent_rate = static_cast<double>(moves_ - moves_at_last_report_) / draws_between_reports;
    moves_at_last_report_ = moves_;
    std::cout << log_density_ << ' ' << log_density_ << "\n mcmc sim " << next_draw << "  acceptance rate "
              << static_cast<double>(moves_) / next_draw << ' ' << recent_rate << std::endl;

    const double factor = tuning_factor(recent_rate);
    // The first report has no draws behind it, and a restarted chain keeps the scale it resumed
    // with. With the default end of 2500 the last chance to tune comes after 2400 draws, as draw
    // 2401 is still below it and draw 2601 is not.
    if (draws_ == 0 || restarts_ || next_draw >= end_of_tuning_ || factor == 1) return;
    proposals_.stretch(factor);
    std::cout << (factor < 1 ? "decreasing" : "increasing") << " step size " << proposals_.log_volume() << std::endl;
  }

  void draw() {
    // A rejected proposal leaves the parameters displaced, so the next step has to set out from
    // the stored state again.
    parameters_.restore(state_);
    const std::optional<double> asymmetry = proposals_.displace_parameters(seed_);
    // Without a usable step the model is not evaluated. The deviate below is spent all the same,
    // and the test then rejects on the missing asymmetry.
    const double proposed = asymmetry ? evaluate() : 0;
    const double uniform = better_rand(seed_);
    // The ratio is formed in logs, with the asymmetry correcting for unequal proposal densities. A
    // proposal whose log density is lower by 1, with asymmetry 0, passes if the deviate is below
    // exp(-1), about 0.37. If both densities are minus infinity the difference is NaN, the
    // comparison is false, and the chain stays put.
    if (asymmetry && std::exp(proposed - *asymmetry - log_density_) > uniform) {
      parameters_.store(state_);
      stddev_params::copy_all_values(report_values_, 1);
      log_density_ = proposed;
      ++moves_;
    }
  }

  void record() {
    // The test comes before the count goes up, so the first draw is saved: an interval of 100
    // saves draws 1, 101, 201 and so on.
    if (saved_states_ && draws_ % save_interval_ == 0) saved_states_->write(state_);
    ++draws_;
    // A rejected draw adds the unchanged state once more. The chain's averages depend on this
    // repetition.
    sum_of_states_ += state_;
    sum_of_outer_products_ += outer_prod(state_, state_);
    if (!keeps_histograms_) return;
    histograms_.add(report_values_, log_density_);
    // Once both limits are passed this call is made after each further draw, and finish() makes it
    // too, so fix_bins() has to bear being repeated.
    if (draws_ > draws_before_histograms && moves_ > moves_before_histograms) histograms_.fix_bins();
  }

  void finish() {
    initial_params::mc_phase = 0;
    // The states come first: a restart must not go on from a draw that was lost.
    saved_states_.reset();
    // The division by the number of draws below needs at least one.
    if (draws_ == 0) return;
    if (keeps_histograms_) {
      // A short run may not have reached the limits in record(), so the bins are fixed here before
      // anything is written.
      histograms_.fix_bins();
      if (moves_ > moves_before_histograms) histograms_.write(state_, seed_, proposals_.scale());
    }
    std::cout << static_cast<double>(moves_) / draws_ << std::endl;
    write_empirical_covariance_matrix(draws_, sum_of_states_, sum_of_outer_products_, ad_comm::adprogram_name);
  }

  function_minimizer& model_;
  const bool restarts_;
  const bool keeps_histograms_ = !option("-nosdmcmc");
  int end_of_tuning_ = 0;
  int save_interval_ = 0;

  // Members are initialised in the order of declaration. The parameters must stay ahead of the
  // proposals, the state and the report values' neighbours that are built from them, and state_
  // ahead of the sums that take its size.
  const varo::chain_parameters parameters_;
  varo::bounded_proposals proposals_;
  long seed_ = 0;

  // Where the chain stands.
  const dvector state_{1, parameters_.state_length()};
  const dvector report_values_{1, stddev_params::num_stddev_calc()};
  double log_density_ = 0;

  // What it has done.
  int draws_ = 0;
  int moves_ = 0;
  int moves_at_last_report_ = 0;
  dvector sum_of_states_{1, state_.size()};
  dmatrix sum_of_outer_products_{1, state_.size(), 1, state_.size()};
  varo::report_histograms histograms_;
  std::optional<varo::state_file_writer> saved_states_;
};

}  // namespace

void function_minimizer::mcmc_routine(int nmcmc, int iseed0, double dscale, int restart_flag) {
  if (!varo::model_can_be_sampled()) return;
  metropolis_chain(*this, dscale, restart_flag).run(varo::number_of_draws(nmcmc), iseed0);
}
