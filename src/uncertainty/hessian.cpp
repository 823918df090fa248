#include "uncertainty/hessian.hpp"

#include <functional>
#include <iostream>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "engine/scalar_arithmetic.hpp"
#include "engine/sweep.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "uncertainty/matrix_file.hpp"
#include "variables/dvar_vector.hpp"

namespace {

/// Rows of a Hessian, as difference quotients of exact gradients around the estimates.
class gradient_differences {
 public:
  using gradient_function = std::function<void(const independent_variables& x, const dvector& g)>;

  /// Switches recording on and takes the gradient once, at the estimates.
  explicit gradient_differences(gradient_function gradient)
      : gradient_(std::move(gradient)), x_(1, initial_params::nvarcalc()) {
    initial_params::xinit(x_);
    gradient_structure::set_YES_DERIVATIVES();
    gradient_at_point();
  }

  int size() const { return x_.size(); }
  const independent_variables& estimates() const { return x_; }

  /// The central difference along variable i, between the points x(i) + forward and x(i) + backward. The divisor is
  /// the difference of the two steps actually taken, not twice a nominal step.
  dvector quotient(int i, double forward, double backward) {
    return (gradient_after_step(i, forward) - gradient_after_step(i, backward)) / (forward - backward);
  }

  /// A central difference with steps of about h: forward, what rounding leaves of h beside x(i); back, what it leaves
  /// of -h beside the forward point.
  dvector quotient(int i, double h) {
    const double forward = step_beside(x_(i), h);
    return quotient(i, forward, step_beside(x_(i) + forward, -h));
  }

  /// Two quotients, with steps in the ratio 10 to 1, combined so that their errors of order h² cancel. The finer one
  /// steps back from x(i) - h' rather than from its forward point.
  dvector extrapolated_quotient(int i) {
    constexpr double h = 1e-5, ratio = 0.1, weight = ratio * ratio;
    const dvector coarse = quotient(i, h);
    const double fine_h = ratio * h;
    const dvector fine = quotient(i, step_beside(x_(i), fine_h), step_beside(x_(i) - fine_h, -fine_h));
    return (weight * coarse - fine) / (weight - 1);
  }

  /// Gives the parameters the estimates again, leaving nothing on the tape.
  void return_to_estimates() const {
    gradient_structure::set_NO_DERIVATIVES();
    initial_params::reset(dvar_vector(x_));
    gradient_structure::set_YES_DERIVATIVES();
  }

 private:
  dvector gradient_at_point() const {
    dvector g(1, size());
    gradient_(x_, g);
    return g;
  }

  static double step_beside(double point, double h) { return (point + h) - point; }

  dvector gradient_after_step(int i, double step) {
    const double centre = x_(i);
    x_(i) = centre + step;
    dvector g = gradient_at_point();
    x_(i) = centre;
    return g;
  }

  gradient_function gradient_;
  independent_variables x_;
};

}  // namespace

void varo::stop_for_hessian() {
  hess_errorreport();
  stop_run(1);
}

void function_minimizer::require_improvement(double earlier_objective) const {
  if (!(ffbest < earlier_objective)) varo::stop_for_hessian();
}

void function_minimizer::hess_routine() {
  if (random_effects_flag && lapprox) {
    hess_routine_random_effects();
  } else {
    hess_routine_noparallel();
  }
}

void function_minimizer::hess_routine_noparallel() {
  const int nvar = initial_params::nvarcalc();
  varo::matrix_file_writer file(ad_comm::stage_file(".hes"), nvar);
  gradient_differences differences([this](const auto& x, const auto& g) { objective_and_gradient(x, g); });
  for (int i = 1; i <= nvar; ++i) {
    hess_calcreport(i, nvar);
    file.write_row(differences.extrapolated_quotient(i));
  }
  differences.return_to_estimates();

  const dvector scale(1, nvar);
  initial_params::stddev_scale(scale, differences.estimates());
  file.write_scale(scale);
}

void function_minimizer::hess_routine_and_constraint(int iprof, const dvector& g, const dvector& fg) {
  const double lambda = fg * g / norm2(g);
  const dvector residual = fg - lambda * g;
  std::cout << residual << "\n" << norm(residual) << " " << fg * g / (norm(g) * norm(fg)) << std::endl;

  const int nvar = initial_params::nvarcalc();
  varo::matrix_file_writer file("varofit.hes", nvar);
  gradient_differences differences([&](const auto& x, const auto& gradient) {
    dvariable lagrangian = penalised_objective(dvar_vector(x));
    lagrangian -= lambda * likeprof_params::likeprofptr[iprof]->variable();
    gradcalc(nvar, gradient);
  });
  for (int i = 1; i <= nvar; ++i) {
    constexpr double h = 1e-6;
    hess_calcreport(i, nvar);
    file.write_row(differences.quotient(i, h));
  }
  differences.return_to_estimates();
  gradient_structure::set_NO_DERIVATIVES();
}
