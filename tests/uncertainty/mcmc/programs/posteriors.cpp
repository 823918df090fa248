// Models whose posteriors have closed forms. "-model NAME" chooses one.

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "support/test_model.hpp"

namespace {

/// Means 1, -2 and 30, standard deviations 0.5, 2 and 0.1, and a correlation of 0.9 between the first two.
/// With "-cut" the objective is not a number where the third value is above its mean.
struct normal : support::test_model {
  normal(int argc, char** argv) : test_model(argc, argv) {
    pair.allocate(1, 2, "pair");
    third.allocate(2, "third");
    third.set_scalefactor(-4);
    total.allocate("total");
    constants.allocate(1, 3, "constants");
    if (varo::option("-interrupt")) ctlc_flag = 1;
  }

  void userfunction() override {
    const dvariable u = (pair(1) - 1) / 0.5, v = (pair(2) + 2) / 2;
    objective = (u * u - 1.8 * u * v + v * v) / (2 * 0.19) + 0.5 * square((third - 30) / 0.1);
    if (cut && initial_params::mc_phase && value(third) > 30 + 1e-3) objective = std::nan("");
    total = pair(1) + pair(2);
    constants = dvector("{0.1, 3, 1234.567}");
    if (initial_params::mceval_phase) std::cout << std::setprecision(17) << pair << ' ' << third << '\n';
  }

  void final_calcs() override {
    std::cerr << "phases " << initial_params::mc_phase << ' ' << initial_params::mceval_phase << '\n';
  }

  const varo::option cut{"-cut"};
  param_init_vector pair;
  param_init_number third;
  param_stddev_number total;
  param_stddev_vector constants;
};

/// Every bounded kind, each element with a Beta distribution over its range.
struct betas : support::test_model {
  betas(int argc, char** argv) : test_model(argc, argv) {
    number.allocate(0, 1, "number");
    vector.allocate(1, 2, -1, 3, "vector");
    vector.set_scalefactor(3);
    matrix.allocate(1, 1, 1, 2, 10, 20, "matrix");
    scaled.allocate(0, 2, "scaled");
    scaled.set_scalefactor(5);
    reported.allocate("reported");
  }

  void userfunction() override {
    add_beta(number, 1.5, 5);
    add_beta((vector(1) + 1) / 4, 3, 8);
    add_beta((vector(2) + 1) / 4, 6, 3);
    add_beta((matrix(1, 1) - 10) / 10, 2, 6);
    add_beta((matrix(1, 2) - 10) / 10, 4, 1.5);
    add_beta(scaled / 2, 2, 5);
    reported = number;
    if (initial_params::mceval_phase) std::cout << std::setprecision(17) << vector << ' ' << scaled << '\n';
  }

  void add_beta(const prevariable& t, double a, double b) { objective -= (a - 1) * log(t) + (b - 1) * log(1 - t); }

  param_init_bounded_number number;
  param_init_bounded_vector vector;
  param_init_bounded_matrix matrix;
  param_init_bounded_number scaled;
  param_stddev_number reported;
};

/// Exponential distributions of mean 0.1 that fall from the lower and from the upper bound.
struct edges : support::test_model {
  edges(int argc, char** argv) : test_model(argc, argv) {
    vector.allocate(1, 2, 0, 2, "vector");
    reported.allocate("reported");
  }

  void userfunction() override {
    objective = 10 * vector(1) + 10 * (2 - vector(2));
    reported = vector(1);
  }

  param_init_bounded_vector vector;
  param_stddev_number reported;
};

/// A gamma distribution of mean and variance 20, within bounds that are far too wide for it.
struct roomy : support::test_model {
  roomy(int argc, char** argv) : test_model(argc, argv) {
    vector.set_initial_value(10);
    vector.allocate(1, 1, 0, 100000, "vector");
    reported.allocate("reported");
  }

  void userfunction() override {
    objective = vector(1) - 19 * log(vector(1));
    reported = vector(1);
  }

  param_init_bounded_vector vector;
  param_stddev_number reported;
};

/// Two standard normal deviations that sum to 0, and three standard normal values of which the outer two are one.
struct constrained : support::test_model {
  constrained(int argc, char** argv) : test_model(argc, argv) {
    deviations.allocate(1, 2, -10, 10, "deviations");
    shared.allocate(1, 3, "shared");
    shared.setshare(ivector(dvector("{1, 2, 1}")), ivector(dvector("{1, 1, 1}")));
    reported.allocate("reported");
  }

  void userfunction() override {
    objective = 0.5 * norm2(deviations) + 0.5 * norm2(5.0 - shared);
    reported = shared(3);
  }

  param_init_bounded_dev_vector deviations;
  param_init_vector shared;
  param_stddev_number reported;
};

struct unreported : support::test_model {
  unreported(int argc, char** argv) : test_model(argc, argv) { a.allocate("a"); }
  void userfunction() override { objective = square(a - 3); }

  param_init_number a;
};

}  // namespace

int main(int argc, char** argv) {
  const int position = option_match(argc, argv, "-model");
  const std::string name = position < 0 ? "normal" : argv[position + 1];
  if (name == "betas") return support::run_model<betas>(argc, argv);
  if (name == "edges") return support::run_model<edges>(argc, argv);
  if (name == "roomy") return support::run_model<roomy>(argc, argv);
  if (name == "constrained") return support::run_model<constrained>(argc, argv);
  if (name == "unreported") return support::run_model<unreported>(argc, argv);
  return support::run_model<normal>(argc, argv);
}
