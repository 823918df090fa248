// Poisson counts of 20 with the mean `rate` and of 6 with the mean rate · ratio. The ratio and its log are profiled.

#include "support/test_model.hpp"

namespace {

struct counts : support::test_model {
  counts(int argc, char** argv) : test_model(argc, argv) {
    log_rate.allocate("log_rate");
    r.allocate(0, 5, 2, "r");
    ratio.allocate("ratio");
    log_ratio.allocate("logratio");
  }

  void userfunction() override {
    ratio = r;
    log_ratio = log(r);
    objective = exp(log_rate) * (1 + r) - 20 * log_rate - 6 * (log_rate + log_ratio);
  }

  param_init_number log_rate;
  param_init_bounded_number r;
  param_likeprof_number ratio, log_ratio;
};

}  // namespace

int main(int argc, char** argv) { return support::run_model<counts>(argc, argv); }
