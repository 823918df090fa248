// The objective and the energy of one point, as the chains evaluate them, checked against the transforms that move
// the parameters.

#include <cmath>

#include "framework/driver/laplace_calculator.hpp"
#include "support/support.hpp"
#include "varofit.hpp"

namespace {

/// A bounded vector, which moves by its own transform while a chain runs, a scaled bounded number and a number whose
/// scale factor is negative.
class Energy : public testing::Test, public function_minimizer {
 protected:
  Energy() {
    vector.allocate(1, 2, -1, 3, "vector");
    scaled.allocate(0, 2, "scaled");
    scaled.set_scalefactor(5);
    flipped.allocate("flipped");
    flipped.set_scalefactor(-4);
    gradient_structure::Hybrid_bounded_flag = 1;
    initial_params::mc_phase = 1;
    gradient_structure::set_YES_DERIVATIVES();
  }

  ~Energy() override {
    gradient_structure::set_NO_DERIVATIVES();
    initial_params::mc_phase = 0;
    gradient_structure::Hybrid_bounded_flag = 0;
    initial_params::num_initial_params = initial_params::varsptr.current = 0;
  }

  void userfunction() override { objective = vector(1) * vector(2) + square(scaled - 1) + 0.5 * square(flipped - 2); }

  /// x with its element i moved by the given amount.
  static dvector moved(const dvector& x, int i, double by) {
    dvector y = copy_of(x);
    y(i) += by;
    return y;
  }

  static independent_variables point_at(const dvector& x) {
    independent_variables point(1, n);
    point = x;
    return point;
  }

  double energy_at(const dvector& x, const dvector& gradient = dvector(1, n)) {
    return get_hybrid_monte_carlo_value(n, point_at(x), gradient);
  }

  /// The external values at x, as the parameters take them.
  dvector external_at(const dvector& x) {
    energy_at(x);
    dvector external(1, n);
    external(1) = value(vector(1));
    external(2) = value(vector(2));
    external(3) = value(scaled);
    external(4) = value(flipped);
    return external;
  }

  static double objective_of(const dvector& external) {
    return external(1) * external(2) + std::pow(external(3) - 1, 2) + 0.5 * std::pow(external(4) - 2, 2);
  }

  /// The objective less the logarithms of the slopes, each slope found by moving its own internal coordinate.
  double expected_energy(const dvector& x) {
    double energy = objective_of(external_at(x));
    for (int i = 1; i <= n; ++i) {
      const double rise = external_at(moved(x, i, step))(i) - external_at(moved(x, i, -step))(i);
      energy -= std::log(std::fabs(rise) / (2 * step));
    }
    return energy;
  }

  static constexpr int n = 4;
  static constexpr double step = 1e-6;
  param_init_bounded_vector vector;
  param_init_bounded_number scaled;
  param_init_number flipped;
  objective_function_value objective;
};

TEST_F(Energy, IsThePosteriorOfTheExternalValuesInTheCoordinatesInForce) {
  const dvector x("{0.7, -1.2, 0.4, 3}");
  EXPECT_NEAR(energy_at(x), expected_energy(x), 1e-6);

  const dvector gradient(1, n);
  energy_at(x, gradient);
  for (int i = 1; i <= n; ++i) {
    EXPECT_NEAR(gradient(i), (energy_at(moved(x, i, 1e-5)) - energy_at(moved(x, i, -1e-5))) / 2e-5, 1e-5) << i;
  }
}

TEST_F(Energy, IsOnlyThatOfTheWholeModelUnlessRandomEffectsAreSampled) {
  const dvector x("{0.7, -1.2, 0.4, 3}");
  const double whole = energy_at(x);
  lapprox = std::make_unique<laplace_approximation_calculator>(n, 0, 0, 0, this);
  EXPECT_STOPS(energy_at(x), 1, "error not implemented\n");
  mcmc2_flag = 1;
  EXPECT_EQ(energy_at(x), whole);
}

TEST_F(Energy, TheObjectiveAloneIsTheSameWithOrWithoutDerivatives) {
  const independent_variables x = point_at(dvector("{0.7, -1.2, 0.4, 3}"));
  dvector gradient(1, n);
  const double objective = objective_of(external_at(x));

  EXPECT_NEAR(get_monte_carlo_value(n, x, gradient), objective, 1e-12);
  gradient_structure::set_NO_DERIVATIVES();
  EXPECT_NEAR(get_monte_carlo_value(n, x), objective, 1e-12);
  for (int i = 1; i <= n; ++i) {
    const double above = get_monte_carlo_value(n, point_at(moved(x, i, 1e-5)));
    const double below = get_monte_carlo_value(n, point_at(moved(x, i, -1e-5)));
    EXPECT_NEAR(gradient(i), (above - below) / 2e-5, 1e-5) << i;
  }
}

}  // namespace
