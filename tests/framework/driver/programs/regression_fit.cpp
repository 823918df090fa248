// Least squares with a parameter of each common kind, freed over three phases.

#include "support/test_model.hpp"

namespace {

// Frees 2 parameters in phase 1, 3 more in phase 2 and the other 7 in phase 3, which makes 2, 5
// and 12 in all.
struct regression : support::test_model {
  regression(int argc, char** argv) : test_model(argc, argv) {
    // Allocation reads the data, so this order must match the file's. The count n comes first
    // because it bounds the rest.
    n.allocate("n");
    x.allocate(1, n, 1, 8, "x");
    group.allocate(1, n, "group");
    y.allocate(1, n, "y");

    intercept.allocate(1, "intercept");
    bounded.allocate(-5, 10, 1, "bounded");
    // The scale factor is set before the parameter is allocated.
    scaled.set_scalefactor(4);
    scaled.allocate(2, "scaled");
    // This vector is indexed from 0, unlike the others.
    pair.allocate(0, 1, 2, "pair");
    block.allocate(1, 2, 1, 2, 3, "block");
    group_effects.allocate(1, 3, -5, 5, 3, "group_effects");
  }

  void userfunction() override {
    for (int i = 1; i <= n; ++i) {
      const dvariable mean = intercept + bounded * x(i, 1) + scaled * x(i, 2) + pair(0) * x(i, 3) + pair(1) * x(i, 4) +
                             block(1, 1) * x(i, 5) + block(1, 2) * x(i, 6) + block(2, 1) * x(i, 7) +
                             block(2, 2) * x(i, 8) + group_effects(group(i));
      // The factor 0.5 doesn't move the minimum, so the estimates are those of ordinary least
      // squares.
      objective += 0.5 * square(y(i) - mean);
    }
  }

  void set_runtime() override {
    set_runtime_maxfn("5000");
    set_runtime_crit("1e-6");
  }

  data_int n;
  data_matrix x;
  data_ivector group;
  data_vector y;

  param_init_number intercept;
  param_init_bounded_number bounded;
  param_init_number scaled;
  param_init_vector pair;
  param_init_matrix block;
  param_init_bounded_dev_vector group_effects;
};

}  // namespace

int main(int argc, char** argv) { return support::run_model<regression>(argc, argv); }
