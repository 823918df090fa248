// Fits a model to arrays that main owns, and writes what they hold afterwards to the file "arrays".

#include <fstream>
#include <iomanip>

#include "support/test_model.hpp"

namespace {

double observed[6] = {1, 2, 3, 4, 5, 6};
double estimates[6] = {};
double level = 0.5;
double row_sums[2] = {};
double deviations[7] = {};

struct caller_arrays : support::test_model {
  caller_arrays(int argc, char** argv) : test_model(argc, argv) {
    y.allocate(observed, 1, 2, 1, 3, "y");
    m.allocate(estimates, 1, 2, 1, 3, "m");
    b.allocate(&level, 0, 10, 2, "b");
    sums.allocate(row_sums, 1, 2, "sums");
    sd.allocate(deviations, 1, 7, 1, 1, "sd");
    set_gauss_covariance_matrix(sd);
  }

  // The estimate of m(i, j) is y(i, j) + 10 i, with the standard deviation 1 / j.
  void userfunction() override {
    objective = square(b - 7) / 8;
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 3; ++j) objective += square(j * (m(i, j) - y(i, j) - 10 * i)) / 2;
      sums(i) = sum(m(i));
    }
  }

  dll_data_matrix y, sd;
  dll_param_init_matrix m;
  dll_param_init_bounded_number b;
  dll_param_vector sums;
};

}  // namespace

int main(int argc, char** argv) {
  const int status = support::run_model<caller_arrays>(argc, argv);
  std::ofstream out("arrays");
  out << std::setprecision(12);
  for (const double x : estimates) out << x << " ";
  out << level << " " << row_sums[0] << " " << row_sums[1];
  for (const double x : deviations) out << " " << x;
  return status;
}
