#include "uncertainty/profile/steps.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "base/command_line.hpp"
#include "base/result_file.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"

namespace {

/// Once the objective has risen by this much, the further steps of that side are filled in without minimising.
constexpr double hopeless_rise = 40;

/// Up to this rise the likelihood is above a thousandth of its maximum, so that a faulty step moves the limits.
constexpr double relevant_rise = 7;

/// A larger penalty means that the quantity did not follow its target.
constexpr double largest_ordinary_penalty = 0.1;

double step_multiplier(int j) { return j > 6 ? 2.5 : j == 6 ? 1.5 : mult_factor(j); }

/// A quantity without a count of its own takes that of the one before, or as the first the largest of all.
ivector step_counts() {
  ivector counts(0, likeprof_params::num_likeprof_params - 1);
  for (int i = 0; i < counts.size(); ++i) counts(i) = std::max(likeprof_params::likeprofptr[i]->get_stepnumber(), 0);
  int running = *std::max_element(counts.begin(), counts.end());
  for (int& count : counts) count = running = count != 0 ? count : running;
  return counts;
}

/// A row for each quantity, with a column for each of its own steps: negative ones lead down from the estimate.
struct profile_tables {
  explicit profile_tables(const ivector& counts) {
    for (dmatrix* table : {&objectives, &values, &penalties, &gradient_lengths}) {
      table->allocate(0, counts.indexmax());
      for (int i = 0; i < counts.size(); ++i) (*table)(i).allocate(-counts(i), counts(i));
      table->initialize();
    }
  }

  dmatrix objectives;
  dmatrix values;
  dmatrix penalties;
  dmatrix gradient_lengths;
};

/// The point from which every side of every profile starts.
struct optimum {
  explicit optimum(function_minimizer& model)
      : parameters(1, initial_params::nvarcalc()), quantities(0, likeprof_params::num_likeprof_params - 1) {
    initial_params::copy_all_values(parameters, 1);
    // After "-noest" nothing has computed the quantities yet.
    const dvector x(1, parameters.size());
    initial_params::xinit(x);
    model.objective_at(x);
    for (int i = 0; i < quantities.size(); ++i) quantities(i) = likeprof_params::likeprofptr[i]->get_value();
  }

  dvector parameters;
  dvector quantities;
};

/// Fills the rows of one quantity.
class profile_walk {
 public:
  profile_walk(function_minimizer& model, const profile_tables& tables, int index, double global_min)
      : model_(model),
        quantity_(*likeprof_params::likeprofptr[index]),
        index_(index),
        global_min_(global_min),
        objectives_(tables.objectives(index)),
        values_(tables.values(index)),
        penalties_(tables.penalties(index)),
        gradient_lengths_(tables.gradient_lengths(index)),
        n_(values_.indexmax()),
        distances_(-n_, n_),
        parameters_(-n_, n_, 1, initial_params::nvarcalc()) {}

  /// Steps up or down, each step starting from the solution of the one before. Step 0 belongs to the upward side.
  void walk(int direction, const optimum& start, double step_size) {
    initial_params::restore_all_values(start.parameters, 1);
    double target = start.quantities(index_), distance = 0;
    bool hopeless = false;
    for (int j = direction > 0 ? 0 : 1; j <= n_; ++j) {
      const int k = direction * j, previous = k - direction;
      const double stride = direction * step_multiplier(j) * step_size;
      distances_(k) = distance += stride;
      target += stride * quantity_.get_sigma();

      if (hopeless) {
        objectives_(k) = objectives_(previous) + 2;
        values_(k) = target;
      } else {
        minimize_at(k, target);
        hopeless = rise(k) > hopeless_rise;
      }
      initial_params::copy_all_values(parameters_(k), 1);
      gradient_lengths_(k) = hopeless ? gradient_lengths_(previous) : gradient_length();
    }
  }

  void save_parameters() const {
    varo::result_file<> out(quantity_.label() + std::string(".pvl"));
    for (int k = -n_; k <= n_; ++k) {
      out << "#Step " << k << "\n#num sigmas " << distances_(k) << "\n" << parameters_(k) << "\n";
    }
  }

 private:
  double rise(int k) const { return objectives_(k) - objectives_(0); }

  void minimize_at(int k, double target) {
    const auto minimize = model_.random_effects_flag ? &function_minimizer::prof_minimize_re  //
                                                     : &function_minimizer::prof_minimize;
    double weight = 0;
    (model_.*minimize)(index_, quantity_.get_sigma(), target, objectives_(k), 0, global_min_, penalties_(k), weight);
    values_(k) = quantity_.get_value();

    // Either way the step's objective is too high, and the density there too low.
    if (model_.maxfn_flag) {
      warn(k) << "ran out of function evaluations, so its confidence limits are unreliable\n";
    } else if (penalties_(k) > largest_ordinary_penalty && rise(k) - penalties_(k) < relevant_rise) {
      warn(k) << "stopped at " << values_(k) << ", short of " << target
              << ", so its confidence limits are unreliable\n";
    }
  }

  std::ostream& warn(int k) const {
    return std::cerr << "Warning -- step " << k << " of the profile of " << quantity_.label() << " ";
  }

  /// The length of the quantity's gradient with respect to the external values.
  double gradient_length() const {
    const int nvar = initial_params::nvarcalc();
    const dvector x(1, nvar), scale(1, nvar), objective_gradient(1, nvar), gradient(1, nvar);
    initial_params::xinit(x);
    initial_params::stddev_scale(scale, x);
    model_.get_particular_grad(index_, nvar, objective_gradient, gradient);
    // A parameter whose transform is flat cannot move, and adds nothing.
    for (int m = 1; m <= nvar; ++m) gradient(m) = scale(m) != 0 ? gradient(m) / scale(m) : 0;
    return norm(gradient);
  }

  function_minimizer& model_;
  likeprof_params& quantity_;
  const int index_;
  const double global_min_;
  const dvector &objectives_, &values_, &penalties_, &gradient_lengths_;
  const int n_;
  const dvector distances_;  ///< From the estimate to each target, in standard deviations.
  const dmatrix parameters_;
};

}  // namespace

void function_minimizer::likeprof_routine(double global_min) {
  if (likeprof_params::num_likeprof_params == 0) return;
  initial_params::current_phase = initial_params::max_number_phases;
  gradient_structure::set_NO_DERIVATIVES();
  const optimum start(*this);
  const ivector counts = step_counts();
  const profile_tables tables(counts);
  varo::result_file<> report(ad_comm::program_file(".prf"));
  const double hessian_term = unrestricted_hess_determinant();

  double step_size = 0.5;
  for (int i = 0; i < counts.size(); ++i) {
    likeprof_params& quantity = *likeprof_params::likeprofptr[i];
    if (quantity.get_stepsize() > 0) step_size = quantity.get_stepsize();
    if (quantity.get_sigma() == 0) std::cerr << "error standard dev of likeporf parameter is 0\n";
    profile_walk profile(*this, tables, i, global_min);
    for (const int direction : {1, -1}) profile.walk(direction, start, step_size);
    if (varo::option("-prsave")) profile.save_parameters();
  }

  if (likeprof_params::likeprofptr[0]->get_sigma() == 0) std::cerr << "Error standard dev of likeprof parameter is 0\n";
  const int most_steps = *std::max_element(counts.begin(), counts.end());
  normalize_posterior_distribution(hessian_term, dvector("{.90,.95,.975}"), report, most_steps,
                                   dvector(-most_steps, most_steps), tables.values, global_min, 0, tables.objectives,
                                   dmatrix(), tables.gradient_lengths, tables.penalties);
}
