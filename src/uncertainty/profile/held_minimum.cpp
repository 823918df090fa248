// Minimises the objective while a quadratic penalty holds one profile quantity at a target.

#include <cmath>
#include <iostream>
#include <new>

#include "arrays/vector_math.hpp"
#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "engine/scalar_functions.hpp"
#include "engine/sweep.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "minimizers/fmm.hpp"
#include "variables/dvar_vector.hpp"

namespace {

/// How far above the global minimum a skipped step is said to lie.
constexpr double skipped_rise = 20;

// The length follows the phase and the set of active parameters at the moment of the call, so both
// must be set before it.
independent_variables current_point() {
  independent_variables x(1, initial_params::nvarcalc());
  initial_params::xinit(x);
  return x;
}

/// The penalty grows stiffer in three passes, each of which starts where the one before ended.
class held_search {
 public:
  // The quantity is held by reference, so each evaluation of the model changes what miss() and the
  // penalty see.
  held_search(function_minimizer& model, int index, double sigma, double target)
      : model_(model), quantity_(*likeprof_params::likeprofptr[index]), index_(index), sigma_(sigma), target_(target) {}
  virtual ~held_search() = default;

  // The three results describe the last pass that ran, and f includes the penalty. Only a quit
  // flag of 0 or 'N' moves on to a stiffer pass; 'Q' returns with what has been reached, and any
  // other flag repeats the pass from the new point.
  void run(double& f, double& penalty, double& weight) {
    initial_params::current_phase = initial_params::max_number_phases;
    for (int pass = 1; pass <= 3;) {
      // Dividing by the variance makes the penalty count misses in standard deviations: one of
      // 0.01 sigma costs 0.012, 1.44 and 172.8 in the three passes. A sigma of 0 would divide by
      // zero, so the bare power is used then.
      weight = weight_ = std::pow(120.0, pass) / (sigma_ != 0 ? square(sigma_) : 1);
      const independent_variables x = start_pass();
      minimize_from(x);
      // The minimiser's last trial need not be the point it settled on. Evaluating at x again
      // brings the quantity into line with x before miss() reads it.
      f = model_.objective_at(x);
      penalty = weight_ * square(miss());
      f += penalty;
      if (model_.quit_flag == 'Q') return;
      if (model_.quit_flag == 0 || model_.quit_flag == 'N') ++pass;
    }
  }

 protected:
  // Runs once in each pass, after the weight is set and before the minimiser is built, so an
  // override can prepare the model here.
  virtual independent_variables start_pass() { return current_point(); }
  // Asked before each step of the minimiser; false ends the pass at the point reached.
  virtual bool may_move() const { return true; }

  // Evaluating the objective also computes the quantity, so it has to come before the penalty is
  // formed. The argument is evaluated before the call, which ensures that.
  virtual double value_and_gradient(const independent_variables& x, const dvector& g) {
    return sweep_with_penalty(model_.penalised_objective(dvar_vector(x)), g);
  }

  /// The value and the gradient of a recorded term plus the penalty.
  double sweep_with_penalty(const prevariable& term, const dvector& g) const {
    // gradcalc() works back from the last value recorded, so the sum of term and penalty must be
    // recorded directly before it.
    const double f = value(term + weight_ * square(target_ - quantity_.variable()));
    gradcalc(g.size(), g);
    return f;
  }

  function_minimizer& model_;

 private:
  double miss() const { return target_ - quantity_.get_value(); }

  // Moves the elements of x in place; run() goes on with the same vector.
  void minimize_from(const independent_variables& x) {
    fmm minimizer(x.size());
    model_.configure(minimizer);
    const dvector g(1, x.size());
    g.initialize();
    double f = 0;

    // Recording is needed only while gradients are swept. It starts from an empty stack and is
    // switched off again after the loop.
    gradient_structure::set_YES_DERIVATIVES();
    reset_gradient_stack();
    while (may_move() && minimizer.ireturn >= 0) {
      // fmin() returns to ask for work instead of calling the objective: a positive ireturn wants
      // the value and gradient at the x it has just set, a negative one ends the search.
      minimizer.fmin(f, x, g);
      // Near or above the target the count of evaluations stands still, which lifts any limit above imax.
      if (minimizer.itn > 0 && std::pow(0.1, index_) * sigma_ > miss()) minimizer.ifn = minimizer.imax;
      if (minimizer.ireturn > 0) f = value_and_gradient(x, g);
    }
    gradient_structure::set_NO_DERIVATIVES();
    model_.take_exit_state(minimizer);
  }

  const likeprof_params& quantity_;
  const int index_;
  const double sigma_;
  const double target_;
  double weight_ = 0;
};

/// The same over the fixed effects, with the objective that a new Laplace calculator gives in each pass.
class marginal_held_search : public held_search {
 public:
  using held_search::held_search;

 private:
  // The order matters: x is taken while the random effects are inactive, so it holds the fixed
  // effects alone, and the second count is made while only the random effects are active. The
  // fixed effects are active again at the end, as the minimiser needs them.
  independent_variables start_pass() override {
    initial_params::restore_start_phase();
    initial_params::set_inactive_random_effects();
    const independent_variables x = current_point();
    initial_params::set_active_only_random_effects();
    replace_calculator(x.size(), initial_params::nvarcalc());
    allocate_random_effects();
    find_hessian_structure();
    initial_params::set_inactive_only_random_effects();
    return x;
  }

  bool may_move() const override { return !model_.negdirections; }

  // The gradient has two sources: the calculator returns that of the marginal objective, and the
  // sweep gives that of the bound and profile penalties.
  double value_and_gradient(const independent_variables& x, const dvector& g) override {
    double marginal = 0;
    const dvector marginal_gradient = (*model_.lapprox)(x, marginal, &model_);
    const dvariable bound_penalty = initial_params::reset(dvar_vector(x));
    // Recomputes the quantity from the x just put into the parameters, so that the penalty's sweep
    // can reach x.
    model_.userfunction();
    const double penalties = sweep_with_penalty(bound_penalty, g);
    // Added only now because the sweep writes g.
    for (int k = 1; k <= std::min(g.size(), marginal_gradient.size()); ++k) g(k) += marginal_gradient(k);
    return marginal + penalties;
  }

  // The old calculator is given up before the new one is built, so the two need not fit in memory
  // together. A failed allocation gives null, which stops the run.
  void replace_calculator(int fixed, int random) {
    model_.lapprox.reset();
    model_.lapprox.reset(new (std::nothrow)
                             laplace_approximation_calculator(fixed, random, 1, fixed + random, &model_));
    if (!model_.lapprox) varo::fatal(1, "Error allocating memory for lapprox\n");
  }

  void allocate_random_effects() {
    initial_df1b2params::save_varsptr();
    model_.allocate();
    initial_df1b2params::restore_varsptr();
    // Copies the present values of all parameters into the variables that the second-order
    // derivatives use.
    const dvector all(1, initial_params::nvarcalc_all());
    initial_params::xinit_all(all);
    initial_df1b2params::reset_all(all);
    gradient_structure::set_NO_DERIVATIVES();
  }

  void find_hessian_structure() {
    if (!model_.lapprox) varo::fatal(1, "this can't happen\n");
    laplace_approximation_calculator& calculator = *model_.lapprox;
    // The calculator is new in each pass, so the check is repeated in each one that starts without
    // blocks.
    if (calculator.blocks.empty() && initial_df1b2params::separable_flag) {
      varo::option("-newht") ? calculator.check_hessian_type2(&model_) : calculator.check_hessian_type(&model_);
      std::cout << "Hesstype = " << calculator.hessian_type << std::endl;
    }
    if (calculator.variance_components_vector) calculator.get_hessian_components_banded_lme(&model_);
  }
};

}  // namespace

void function_minimizer::prof_minimize(int i, double sigma, double target, double& f, int skip, double global_min,
                                       double& penalty, double& weight) {
  // Stands only when the step is skipped, and penalty and weight then keep what the caller put in
  // them. Otherwise run() overwrites it.
  f = global_min + skipped_rise;
  if (!skip) held_search(*this, i, sigma, target).run(f, penalty, weight);
}

void function_minimizer::prof_minimize_re(int i, double sigma, double target, double& f, int skip, double global_min,
                                          double& penalty, double& weight) {
  f = global_min + skipped_rise;
  if (!skip) marginal_held_search(*this, i, sigma, target).run(f, penalty, weight);
}

void function_minimizer::get_particular_grad(int i, int nvar, const dvector& objective_gradient,
                                             const dvector& quantity_gradient) {
  const independent_variables x = current_point();
  gradient_structure::set_YES_DERIVATIVES();
  dvariable result = penalised_objective(dvar_vector(x));
  // Recorded last, so the sweep differentiates the quantity and not the objective that was
  // evaluated to compute it.
  result = likeprof_params::likeprofptr[i]->variable();
  gradcalc(nvar, quantity_gradient);
  objective_and_gradient(x, objective_gradient);
  gradient_structure::set_NO_DERIVATIVES();

  const double lengths = norm(quantity_gradient) * norm(objective_gradient);
  // The cosine of the angle between the gradients: (3, 4) and (4, 3) give 24 / 25 = 0.96. At a
  // minimum with the quantity held the two are parallel, which gives 1 or -1. A gradient of length
  // 0 has no direction, so 0 is printed.
  std::cout << (lengths == 0 ? 0 : quantity_gradient * objective_gradient / lengths) << std::endl;
}
