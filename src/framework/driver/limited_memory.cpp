// Drives the limited-memory minimiser over the model's objective.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <new>

#include "base/command_line.hpp"
#include "base/hooks.hpp"
#include "engine/gradient_structure.hpp"
#include "engine/sweep.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/options.hpp"
#include "minimizers/display.hpp"
#include "minimizers/finite_region.hpp"
#include "minimizers/lbfgs.hpp"
#include "variables/dvar_vector.hpp"

namespace {

constexpr double default_tolerance = 1e-5;
constexpr double line_search_tolerance = 1e-16;

int usable_corrections(int m) {
  if (m > 0) return m;
  std::cerr << "illegal value for number of steps in limited memory quasi-newton method -- set equal to 10\n";
  return 10;
}

// The search for the largest starts at 0, so an empty vector gives 0. std::max keeps its first
// argument when a comparison fails, so a NaN element leaves the result as it was.
double largest_magnitude(const dvector& v) {
  double largest = 0;
  for (const double element : v) largest = std::max(largest, std::fabs(element));
  return largest;
}

struct settings {
  int corrections;
  int maxfn;
  double tolerance;
  int noprintx;
};

// An x with the gradient and the value that belong to it, kept together so that best_ can be
// replaced in one assignment.
struct evaluated_point {
  dvector x;
  dvector g;
  double f;
};

/// One minimisation, which moves the caller's x.
class search {
 public:
  // The members are initialised in the order of their declaration, so n_ and m_ are ready when the
  // workspace is sized. With 10 corrections and a maxfn of 3, m_ is min(9, 3) + 1 = 4; adding the
  // 1 last keeps a maxfn of INT_MAX from overflowing. For n_ = 3 the workspace then holds 3 + 2 *
  // 4 * 4 = 35 numbers.
  search(function_minimizer& model, const independent_variables& x, const settings& chosen)
      : model_(model),
        x_(x),
        settings_(chosen),
        n_(x.size()),
        // There cannot be more corrections than evaluations, whatever was asked for.
        m_(std::min(chosen.corrections - 1, std::max(chosen.maxfn, 0)) + 1),
        diagonal_(1, n_),
        work_(new (std::nothrow) double[n_ + 2L * m_ * (n_ + 1L)]),
        last_{x, dvector(1, n_), 0},
        best_{dvector(1, n_), dvector(1, n_), std::numeric_limits<double>::infinity()} {
    // The nothrow form of new gives null on failure, so the pointer is passed on here before the
    // minimiser can use it.
    memory_allocate_error("the corrections of the limited-memory minimizer", work_.get());
  }

  /// Returns the best value, and leaves recording on.
  double run() {
    gradient_structure::set_YES_DERIVATIVES();
    reset_gradient_stack();
    // The count is tested after the evaluation, so maxfn + 1 evaluations are possible: a maxfn of
    // 3 stops after the fourth, and a maxfn of 0 still makes one.
    do {
      evaluate();
      print_progress();
    } while (step() && evaluations_ <= settings_.maxfn);
    if (model_.iprint > 0) print_statistics("\nfinal statistics: ", last_);

    // The last step may have moved x to a point that was not evaluated, or to a worse one. Since
    // last_.x shares the caller's values, this assignment puts the best point into the caller's x.
    last_.x = best_.x;
    objective_function_value::gmax = largest_magnitude(best_.g);
    return best_.f;
  }

 private:
  void evaluate() {
    last_.f = model_.objective_and_gradient(x_, last_.g);
    ++evaluations_;
    // Assigning to the vectors copies their values.
    if (last_.f < best_.f && varo::is_finite_point(last_.f, last_.g.begin(), n_)) best_ = last_;
  }

  /// Whether the minimiser wants the model evaluated at the x that it leaves.
  bool step() {
    // A zero tells the minimiser to choose the diagonal of its starting matrix itself. outcome_,
    // iteration_ and the workspace carry its state from one call to the next, so they must not be
    // touched in between.
    const int own_diagonal = 0;
    lbfgs_(&n_, &m_, x_.begin(), &last_.f, last_.g.begin(), &own_diagonal, diagonal_.begin(), &model_.iprint,
           &settings_.tolerance, &line_search_tolerance, work_.get(), &outcome_, &iteration_, &search_status_);
    return outcome_ > 0;
  }

  void print_progress() const {
    // The first test also keeps a zero interval out of the remainder. With an interval of 5,
    // iterations 0, 5 and 10 are printed.
    if (model_.iprint <= 0 || iteration_ % model_.iprint != 0) return;
    if (iteration_ == 0) return print_statistics("\nInitial statistics: ", last_);
    print_statistics("", best_);
  }

  void print_statistics(const char* heading, const evaluated_point& point) const {
    varo::print("%s", heading);
    varo::print_counts(n_, iteration_, evaluations_);
    varo::print_value_and_gradient(point.f, largest_magnitude(point.g));
    fmmdisp(point.x, point.g, n_, 0, settings_.noprintx);
  }

  function_minimizer& model_;
  const independent_variables& x_;
  const settings settings_;
  const int n_;
  const int m_;
  const dvector diagonal_;
  const std::unique_ptr<double[]> work_;
  evaluated_point last_;  ///< Its x shares the caller's.
  evaluated_point best_;
  long evaluations_ = 0;
  int outcome_ = 0;
  int iteration_ = 0;
  int search_status_ = 0;
};

}  // namespace

void function_minimizer::limited_memory_quasi_newton(const independent_variables& x, int m) {
  m = usable_corrections(m);
  varo::warn_of_unusable_criteria();
  // A usable "-crit" list comes before the model's convergence_criteria, and the default serves
  // when there is neither.
  if (const auto criteria = varo::criteria_option()) {
    crit = varo::for_current_phase(*criteria);
  } else {
    crit = allocated(convergence_criteria) ? varo::for_current_phase(convergence_criteria) : default_tolerance;
  }

  int limit = maxfn;
  if (allocated(maximum_function_evaluations) && !varo::evaluation_limits_option()) {
    limit = varo::evaluation_count(varo::for_current_phase(maximum_function_evaluations));
    // A maxfn of 0 would skip the later phases as well.
    if (limit > 0) maxfn = limit;
  }
  iprint = varo::report_interval_option().value_or(iprint);

  // run() leaves recording on, so it is switched off afterwards.
  ffbest = search(*this, x, {m, limit, crit, varo::option("-nox") ? 1 : 0}).run();
  gradient_structure::set_NO_DERIVATIVES();
}

// Takes its limits from the arguments and leaves crit, maxfn and ffbest alone. Recording is still
// on when it returns.
void function_minimizer::limited_memory_quasi_newton(double& f, const independent_variables& x, int m, int noprintx,
                                                     int limit, double) {
  m = usable_corrections(m);
  varo::warn_of_unusable_criteria();
  f = search(*this, x, {m, limit, default_tolerance, noprintx}).run();
}
