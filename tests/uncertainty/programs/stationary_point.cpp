// Starts, and so stays, at the stationary point 0 of (p x² + 2 q x y + r y²) / 2, where "-form" gives {p,q,r}.

#include "support/test_model.hpp"

struct stationary_point : support::test_model {
  stationary_point(int argc, char** argv) : test_model(argc, argv) {
    x.allocate("x");
    y.allocate("y");
  }

  void userfunction() override {
    objective = 0.5 * (form(1) * x * x + 2 * form(2) * x * y + form(3) * y * y);
    if (varo::option("-edge")) objective += pow(x, 2.5);  // Not a number on one side.
  }

  const dvector form{varo::option("-form").word()};
  param_init_number x, y;
};

int main(int argc, char** argv) { return support::run_model<stationary_point>(argc, argv); }
