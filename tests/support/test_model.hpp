#pragma once

#include "varofit.hpp"

// The frame of the small models that tests run as real processes:
//
//     struct parabola : support::test_model {
//       parabola(int argc, char** argv) : test_model(argc, argv) { a.allocate("a"); }
//       void userfunction() override { objective = square(a - 3); }
//       param_init_number a;
//     };
//     int main(int argc, char** argv) { return support::run_model<parabola>(argc, argv); }
//
// A program without a data file says so on standard error and goes on; an empty NAME.dat keeps it quiet.
namespace support {

struct test_model : ad_comm, function_minimizer {
  test_model(int argc, char** argv) : ad_comm(argc, argv), function_minimizer(arrmblsize) {
    objective.allocate("objective");
    iprint = 10;
  }

  objective_function_value objective;
};

/// Does what the main of every model does.
template <class Model>
int run_model(int argc, char** argv) {
  ad_set_new_handler();
  gradient_structure::set_NO_DERIVATIVES();
  gradient_structure::set_YES_SAVE_VARIABLES_VALUES();
  Model model(argc, argv);
  model.computations(argc, argv);
  return 0;
}

}  // namespace support
