/*
 * Runs the check as a state machine that leaves every evaluation of the function to the caller.
 * derch keeps one dialogue alive between calls and uses ireturn to pick its next step: ask what to
 * check, take the value above, or take the value below. Each round moves one variable up by the
 * step, then down by it, and puts x and f back before reporting. A check of all derivatives then
 * goes on to the next variable, while a single one asks again.
 */
#include "minimizers/derivative_checker.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <vector>

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"
#include "arrays/io.hpp"
#include "base/fatal.hpp"
#include "numerics/sort.hpp"

std::ofstream* pofs = nullptr;

namespace {

// The values of ireturn.
constexpr int quit = -1;
constexpr int wants_value_above = 4;
constexpr int wants_value_below = 5;

// The answers that are not the index of a variable.
constexpr long answer_all = 0;
constexpr long answer_quit = -1;

template <class Number>
Number read_answer() {
  std::cout << std::flush;
  Number answer;
  if (!(std::cin >> answer)) varo::fatal(1, "\nError -- the derivative checker's input ended or is not a number\n");
  return answer;
}

// The table is static so that pofs stays valid after the return. Closing first allows a repeated
// check; a successful open then empties the file and clears the error state that closing an
// unopened stream sets.
void open_table() {
  static std::ofstream table;
  table.close();
  table.open("ders.dat");
  table << "      index  analytical        finite     % error " << std::endl;
  table << "                              difference " << std::endl;
  pofs = &table;
}

/// One dialogue. Its public steps return the next value of ireturn.
class derivative_check {
 public:
  derivative_check(const dvector& g, int n) : gradient_(1, n) {
    // Copied because the evaluations at displaced points may overwrite g.
    for (int i = 1; i <= n; ++i) gradient_(i) = g(i);
    rank_by_magnitude();
    print_largest();
  }

  int prompt(double f, const dvector& x) {
    const long choice = ask_for_index();
    if (choice == answer_quit) return quit;

    checking_all_ = choice == answer_all;
    if (checking_all_) {
      std::cout << "\n   Checking all derivatives. Press X to terminate checking.\n" << std::flush;
      open_table();
    }
    ask_for_step();
    by_magnitude_ = checking_all_ && ask_for_order();
    std::cout << "\n       X           Function     Analytical     Finite Diff;  Index" << std::endl;

    // For a single derivative by_magnitude_ is false, so the position is the variable's own index.
    position_ = checking_all_ ? 1 : static_cast<int>(choice);
    return displace_upwards(f, x);
  }

  int take_value_above(double f, const dvector& x) {
    f_above_ = f;
    x(variable()) = x_centre_ - step_;
    return wants_value_below;
  }

  int take_value_below(double& f, const dvector& x) {
    // With f = x², x = 3 and a step of 0.1, the values 9.61 and 8.41 give 1.2 / 0.2 = 6.
    const double difference = (f_above_ - f) / (2 * step_);
    f = f_centre_;
    x(variable()) = x_centre_;
    // Must precede any change of position_, which variable() reads.
    report(difference);

    if (!checking_all_) return prompt(f, x);
    if (++position_ > size()) varo::stop_run(0);
    return displace_upwards(f, x);
  }

 private:
  int size() const { return gradient_.indexmax(); }
  int variable() const { return by_magnitude_ ? ranking_[position_ - 1] : position_; }

  void rank_by_magnitude() {
    // The negated magnitude in column 3 lets an ascending sort put the largest derivative first,
    // while column 1 carries the variable's index along.
    dmatrix rows(1, size(), 1, 3);
    for (int i = 1; i <= size(); ++i) {
      rows(i, 1) = i;
      rows(i, 2) = gradient_(i);
      rows(i, 3) = -std::fabs(gradient_(i));
    }
    const dmatrix sorted = sort(rows, 3, 60);
    std::ofstream file("derivatives");
    file << sorted << std::endl;
    for (int i = 1; i <= size(); ++i) ranking_.push_back(static_cast<int>(sorted(i, 1)));
  }

  void print_largest() const {
    int largest = 1;
    for (int i = 2; i <= size(); ++i) {
      if (std::fabs(gradient_(i)) > std::fabs(gradient_(largest))) largest = i;
    }
    std::cout << "maxind = " << largest << " maxg = " << std::fabs(gradient_(largest)) << std::endl;
  }

  long ask_for_index() const {
    long choice;
    do {
      std::cout << "\n Enter index (1 ... " << size() << ") of derivative to check."
                << "  To check all derivatives, enter 0:   To quit  enter -1: ";
      choice = read_answer<long>();
    } while (choice < answer_quit || choice > size());
    return choice;
  }

  void ask_for_step() {
    std::cout << "   Enter step size (to quit derivative checker, enter 0): ";
    step_ = read_answer<double>();
    if (step_ <= 0) varo::stop_run(0);
  }

  static bool ask_for_order() {
    std::cout << "\n   If you want the derivatives approximated in order\n"
                 "   of decreasing magnitude enter 1\n"
                 "   Else enter 0\n";
    return read_answer<int>() == 1;
  }

  int displace_upwards(double f, const dvector& x) {
    f_centre_ = f;
    x_centre_ = x(variable());
    x(variable()) = x_centre_ + step_;
    return wants_value_above;
  }

  void report(double difference) const {
    const double analytical = gradient_(variable());
    if (checking_all_) {
      // The small addend keeps the divisor above zero when the derivative is 0. An analytical 2
      // against a difference of 2.01 gives about 0.005, which exceeds 0.001, so the row is marked
      // with asterisks.
      const double error = std::fabs(difference - analytical) / (std::fabs(analytical) + 1e-6);
      *pofs << (error <= 0.001 ? "    " : " ** ") << "  " << std::setw(4) << variable();
      for (const double number : {analytical, difference, error}) *pofs << "  " << std::setw(12) << number;
      *pofs << std::endl;
    }
    varo::print("  %12.5e  %12.5e  %12.5e  %12.5e ; %5d \n", x_centre_, f_centre_, analytical, difference, variable());
    std::fflush(stdout);
  }

  dvector gradient_;
  std::vector<int> ranking_;  ///< The variables, by decreasing magnitude of their derivatives.

  bool checking_all_ = false;
  bool by_magnitude_ = false;
  double step_ = 0;

  int position_ = 0;
  double x_centre_ = 0;
  double f_centre_ = 0;
  double f_above_ = 0;
};

}  // namespace

void derch(double& f, const dvector& x, const dvector& g, int n, int& ireturn) {
  // Starting anew replaces an earlier dialogue together with its copied gradient. Without a
  // dialogue, even 4 or 5 starts one.
  static std::optional<derivative_check> check;
  if (check && ireturn == wants_value_above) {
    ireturn = check->take_value_above(f, x);
  } else if (check && ireturn == wants_value_below) {
    ireturn = check->take_value_below(f, x);
  } else {
    ireturn = check.emplace(g, n).prompt(f, x);
  }
}
