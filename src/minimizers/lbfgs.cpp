#include "minimizers/lbfgs.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "minimizers/blas.hpp"
#include "minimizers/finite_region.hpp"

namespace {

using varo::add_multiple;
using varo::dot;

/// The values of iflag.
enum outcome {
  wants_diagonal = 2,
  wants_values = 1,
  converged = 0,
  search_failed = -1,
  diagonal_not_positive = -2,
  size_not_positive = -3,
};

constexpr double sufficient_decrease = 1e-4;
constexpr int evaluations_per_search = 20;

/// The caller's work array. Iteration k, counted from 1, leaves its step and the change of the gradient over that step
/// in a ring of m places.
class work_array {
 public:
  work_array(double* w, int n, int m) : w_(w), n_(n), m_(m) {}

  /// Holds the direction while it is worked out, and during a line search the gradient at its start.
  double* scratch() const { return w_; }

  double& inverse_curvature(int k) const { return w_[n_ + place(k)]; }
  double& multiplier(int k) const { return w_[n_ + m_ + place(k)]; }
  double* step(int k) const { return w_ + n_ + 2 * m_ + place(k) * n_; }
  double* gradient_change(int k) const { return step(k) + m_ * n_; }

 private:
  std::ptrdiff_t place(int k) const { return (k - 1) % m_; }

  double* w_;
  std::ptrdiff_t n_, m_;
};

/// All that is kept between calls outside the caller's variables.
struct {
  double length = 0;
  int evaluations = 0;
} current_search;

/// The arguments of one call, with the steps that it may take. Each step goes on to the next until the caller is
/// needed.
struct minimizer {
  int n;
  int m;
  double* x;
  double f;
  const double* g;
  bool caller_supplies_diagonal;
  double* diag;
  double eps;
  double xtol;
  work_array work;
  int& iteration;
  int& search_status;

  outcome start() {
    if (n <= 0 || m <= 0) return size_not_positive;
    varo::require_finite_start(f, g, n);
    if (lb3_.gtol <= sufficient_decrease) lb3_.gtol = varo::line_search_settings().gtol;
    if (!caller_supplies_diagonal) std::fill_n(diag, n, 1.0);
    iteration = 1;
    return take_diagonal();
  }

  outcome take_diagonal() {
    if (caller_supplies_diagonal && !std::all_of(diag, diag + n, [](double d) { return d > 0; })) {
      return diagonal_not_positive;
    }
    choose_direction();
    std::copy_n(g, n, work.scratch());
    current_search.length = iteration == 1 ? 1 / norm(g) : 1;
    search_status = 0;
    return search();
  }

  outcome search() {
    // diag is free until the next iteration sets it again.
    mcsrch_(&n, x, &f, g, work.step(iteration), &current_search.length, &sufficient_decrease, &xtol,
            &evaluations_per_search, &search_status, &current_search.evaluations, diag);
    if (search_status == varo::search_wants_values) return wants_values;
    if (search_status != varo::search_succeeded) return search_failed;

    store_correction();
    if (norm(g) / std::max(1.0, norm(x)) <= eps) return converged;
    return next_iteration();
  }

  outcome next_iteration() {
    const double* const y = work.gradient_change(iteration);
    double curvature = dot(n, y, work.step(iteration));
    if (curvature == 0) curvature = 1e-10;
    work.inverse_curvature(iteration) = 1 / curvature;

    ++iteration;
    if (caller_supplies_diagonal) return wants_diagonal;
    std::fill_n(diag, n, curvature / dot(n, y, y));
    return take_diagonal();
  }

  /// The two-loop recursion for −H·g. The result takes the place of the oldest step.
  void choose_direction() {
    const int oldest = std::max(iteration - m, 1);
    double* const q = work.scratch();
    for (int i = 0; i < n; ++i) q[i] = -g[i];
    for (int k = iteration - 1; k >= oldest; --k) {
      work.multiplier(k) = work.inverse_curvature(k) * dot(n, work.step(k), q);
      add_multiple(n, -work.multiplier(k), work.gradient_change(k), q);
    }
    for (int i = 0; i < n; ++i) q[i] *= diag[i];
    for (int k = oldest; k < iteration; ++k) {
      const double surplus = work.inverse_curvature(k) * dot(n, work.gradient_change(k), q);
      add_multiple(n, work.multiplier(k) - surplus, work.step(k), q);
    }
    std::copy_n(q, n, work.step(iteration));
  }

  void store_correction() {
    for (int i = 0; i < n; ++i) {
      work.step(iteration)[i] *= current_search.length;
      work.gradient_change(iteration)[i] = g[i] - work.scratch()[i];
    }
  }

  double norm(const double* v) const { return std::sqrt(dot(n, v, v)); }
};

}  // namespace

void lbfgs_(const int* n, const int* m, double* x, const double* f, const double* g, const int* diagco, double* diag,
            const int*, const double* eps, const double* xtol, double* w, int* iflag, int* iter, int* info) {
  minimizer call{*n, *m, x, *f, g, *diagco != 0, diag, *eps, *xtol, work_array(w, *n, *m), *iter, *info};
  switch (*iflag) {
    case wants_values:
      *iflag = call.search();
      break;
    case wants_diagonal:
      *iflag = call.take_diagonal();
      break;
    default:
      *iflag = call.start();
  }
}
