#pragma once

#include <array>

#include "support/support.hpp"
#include "varofit.hpp"

/// A model inside the test's own process, whose objective is any function of a point in the plane.
class PlaneModel : public testing::Test, public function_minimizer {
 protected:
  PlaneModel() {
    gradient_structure::set_NO_DERIVATIVES();
    point.allocate(1, 2, "point");
    iprint = 0;
  }

  ~PlaneModel() override {
    initial_params::num_initial_params = initial_params::varsptr.current = 0;
    laplace_approximation_calculator::saddlepointflag = inner_opt_flag = 0;
  }

  void userfunction() override {
    visited.push_back({value(point(1)), value(point(2))});
    compute(point(1), point(2));
  }

  std::function<void(const prevariable&, const prevariable&)> compute;
  std::vector<std::array<double, 2>> visited;
  param_init_vector point;
  objective_function_value objective;
};
