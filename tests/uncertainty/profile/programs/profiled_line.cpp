// A straight line through five points with normal errors of variance 1. Its slope and its height at 10 are profiled.
//   -labels A B  names them          -steps M N  gives them step counts     -size S  gives the first a step size
//   -base X      adds to the objective   -most X  bounds the slope          -flat    makes the second a constant

#include "support/test_model.hpp"

namespace {

using varo::option;

struct line : support::test_model {
  line(int argc, char** argv) : test_model(argc, argv) {
    a.allocate("a");
    b.allocate(-10, option("-most") ? option("-most").real() : 20, "b");
    const option labels("-labels"), steps("-steps"), size("-size");
    slope.allocate(labels ? labels.word(1) : "slope");
    height.allocate(labels ? labels.word(2) : "height_at_10");
    if (steps) {
      slope.stepnumber = steps.integer(1);
      height.stepnumber = steps.integer(2);
    }
    if (size) {
      slope.set_stepsize(size.real());
      height.stepsize = 0;
    }
  }

  void userfunction() override {
    constexpr double y[] = {3.5, 4, 7, 10, 10.5};
    objective = base;
    for (int t = 1; t <= 5; ++t) objective += 0.5 * square(y[t - 1] - a - b * t);
    slope = b;
    flat ? height = 21.0 : height = a + 10 * b;
  }

  const double base = option("-base").real();
  const bool flat{option("-flat")};
  param_init_number a;
  param_init_bounded_number b;
  param_likeprof_number slope, height;
};

}  // namespace

int main(int argc, char** argv) { return support::run_model<line>(argc, argv); }
