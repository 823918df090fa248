// Parameters and reported values that are all linear in three independent standard normal errors z:
//   a = 1 + 2 z1,   b(1) = -2 + 0.3 z1 + 0.4 z2,   b(2) = 30 - z2 + z3.

#include <iostream>

#include "support/test_model.hpp"

struct linear_report : support::test_model {
  linear_report(int argc, char** argv) : test_model(argc, argv) {
    // Both scale factors change the variables the minimiser works with and so the stored Hessian,
    // but the reported values and deviations must come out as if there were none.
    a.set_scalefactor(-4);
    a.allocate("a");
    fixed.allocate(-1, "never_estimated");
    b.set_scalefactor(2);
    b.allocate(1, 2, -100, 200, 2, "b");
    total.allocate("total");
    contrasts.allocate(3, 4, "contrasts");
    table.allocate(1, 2, 1, 1, "table");
    set_covariance_matrix(for_caller);
    crit = 1e-9;
  }

  void userfunction() override {
    // These lines solve the definitions for the errors one after another, so the minimum lies
    // where all three are 0, at a = 1 and b = (-2, 30).
    const dvariable z1 = (a - 1) / 2;
    const dvariable z2 = (b(1) + 2 - 0.3 * z1) / 0.4;
    const dvariable z3 = b(2) - 30 + z2;
    objective = 0.5 * (square(z1) + square(z2) + square(z3));
    total = a + sum(b);
    contrasts(3) = a - b(1);
    contrasts(4) = 1e-3 * b(2);
    table(1, 1) = -1e4 * b(1);
    // With the option the value rests on a parameter of phase -1, so no estimated parameter moves
    // it and its variance is 0.
    table(2, 1) = varo::option("-constant") ? fixed + 7 : a + 7;
    // At the estimate a = 1 this takes log(-4), which is not a number.
    if (varo::option("-undefined") && initial_params::sd_phase) table(2, 1) = log(a - 5) * a;
  }

  void final_calcs() override {
    std::cout << "handed back " << total.sd << ' ' << total.get_sigma() << contrasts.sd << ' ' << table.sd(1, 1)
              << for_caller(1) << for_caller(2) << "\n";
    if (!varo::option("-lagrangian")) return;
    hess_routine_and_constraint(0, dvector("{1,1,1}"), dvector("{2,2,2}"));
  }

  param_init_number a, fixed;
  param_init_bounded_vector b;
  param_likeprof_number total;
  param_stddev_vector contrasts;
  param_stddev_matrix table;
  dmatrix for_caller{1, 2, 1, 3};
};

int main(int argc, char** argv) { return support::run_model<linear_report>(argc, argv); }
