// The downhill simplex search of Nelder and Mead over the model's objective.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "arrays/dmatrix.hpp"
#include "engine/gradient_structure.hpp"
#include "framework/driver/function_minimizer.hpp"

namespace {

constexpr int NMAX = 5000;
constexpr double first_edge = 1e-4;
constexpr double final_spread = 1e-16;

// Factors for amxxx(), measured from the centre of the other vertices: -1 goes to the mirror image
// of the worst vertex, 2 doubles its distance and 0.5 halves it.
constexpr double reflection = -1;
constexpr double expansion = 2;
constexpr double contraction = 0.5;

/// A point without a finite value ranks below every other.
double height_at(function_minimizer& model, const dvector& point) {
  const double f = model.objective_at(point);
  return std::isfinite(f) ? f : std::numeric_limits<double>::infinity();
}

// Works directly on the caller's p and y. Between moves, sums_ holds the column sums of p, and the
// three ranks match y.
class simplex {
 public:
  simplex(function_minimizer& model, const dmatrix& p, const dvector& y, int ndim)
      : model_(model), p_(p), y_(y), ndim_(ndim), sums_(1, ndim) {
    sum_columns();
    rank();
  }

  /// Between the highest and the lowest value, relative to their size.
  double spread() const {
    return 2 * std::fabs(y_(worst_) - y_(best_)) / (std::fabs(y_(worst_)) + std::fabs(y_(best_)));
  }

  int evaluations() const { return evaluations_; }

  // Reflects the worst vertex, then goes further if that matched or beat the best, or contracts if
  // it did no better than the second worst. worst_ keeps its index until rank(), so the second
  // stretch acts on the reflected vertex if that was accepted; for the same reason, before is read
  // only after the reflection.
  void move() {
    const double reflected = stretch(reflection);
    if (reflected <= y_(best_)) {
      stretch(expansion);
    } else if (reflected >= y_(second_worst_)) {
      const double before = y_(worst_);
      if (stretch(contraction) >= before) shrink();
    }
    rank();
  }

  // The ranks are not updated, so this must be the last use of the simplex.
  void put_best_first() const {
    std::swap(y_(1), y_(best_));
    for (int j = 1; j <= ndim_; ++j) std::swap(p_(1, j), p_(best_, j));
  }

 private:
  void rank() {
    best_ = 1;
    worst_ = y_(1) > y_(2) ? 1 : 2;
    // worst_ is 1 or 2 here, so 3 minus it is the other. For the values 4, 7 and 5 this starts
    // with worst 2 and second worst 1, and the loop then makes 3 the second worst.
    second_worst_ = 3 - worst_;
    for (int i = 1; i <= ndim_ + 1; ++i) {
      if (y_(i) <= y_(best_)) best_ = i;
      if (y_(i) > y_(worst_)) {
        second_worst_ = worst_;
        worst_ = i;
      } else if (y_(i) > y_(second_worst_) && i != worst_) {
        second_worst_ = i;
      }
    }
  }

  double stretch(double factor) {
    ++evaluations_;
    return model_.amxxx(p_, y_, sums_, ndim_, worst_, factor);
  }

  /// Moves every other vertex half way to the best.
  void shrink() {
    for (int i = 1; i <= ndim_ + 1; ++i) {
      if (i == best_) continue;
      for (int j = 1; j <= ndim_; ++j) p_(i, j) = 0.5 * (p_(i, j) + p_(best_, j));
      y_(i) = height_at(model_, p_(i));
    }
    evaluations_ += ndim_;
    // All vertices but one have moved, so the sums are built anew rather than adjusted.
    sum_columns();
  }

  void sum_columns() {
    sums_.initialize();
    for (int i = 1; i <= ndim_ + 1; ++i) sums_ += p_(i);
  }

  function_minimizer& model_;
  const dmatrix& p_;
  const dvector& y_;
  const int ndim_;
  dvector sums_;
  int best_ = 0;
  int worst_ = 0;
  int second_worst_ = 0;
  int evaluations_ = 0;
};

}  // namespace

// Vertex 1 is x itself, and vertex i has coordinate i - 1 moved by delta, which gives nvar
// independent edges.
void function_minimizer::set_initial_simplex(const dmatrix& p, const dvector& y, int nvar, const dvector& x,
                                             double delta) {
  for (int i = 1; i <= nvar + 1; ++i) {
    p.rowfill(i, x);
    if (i > 1) p(i, i - 1) += delta;
    y(i) = height_at(*this, p(i));
  }
}

double function_minimizer::amxxx(const dmatrix& p, const dvector& y, const dvector& psum, int ndim, int ihi,
                                 double fac) {
  // The two shares give the new point from the sum over all vertices, without computing the centre
  // of the others. In two dimensions with fac = -1 they are 1 and 2. For a coordinate of 1 and 3
  // in the other vertices and 5 in the worst, the sum is 9 and the trial 9 - 10 = -1, the mirror
  // image of 5 about 2.
  const double share_of_sum = (1 - fac) / ndim;
  const double share_of_vertex = share_of_sum - fac;
  const dvector trial(1, ndim);
  for (int j = 1; j <= ndim; ++j) trial(j) = psum(j) * share_of_sum - p(ihi, j) * share_of_vertex;

  const double height = height_at(*this, trial);
  if (height < y(ihi)) {
    y(ihi) = height;
    // The old vertex is still needed here, so the sums are adjusted before the row is overwritten.
    for (int j = 1; j <= ndim; ++j) psum(j) = psum(j) + trial(j) - p(ihi, j);
    p.rowfill(ihi, trial);
  }
  return height;
}

void function_minimizer::adamoeba(const dmatrix& p, const dvector& y, int ndim, double ftol, int) {
  simplex vertices(*this, p, y, ndim);
  // The spread is not a number when the values are all 0, or one is infinite.
  while (!(vertices.spread() < ftol)) {
    // Tested between moves, so the last move may pass the limit. The evaluations that built the
    // first simplex are not counted.
    if (vertices.evaluations() >= NMAX) {
      std::cerr << "NMAX exceeded\n";
      break;
    }
    vertices.move();
  }
  vertices.put_best_first();
}

// Needs only values, so recording is off. The best vertex ends in row 1 and is copied into the
// caller's x, from which the gradient minimiser goes on.
void function_minimizer::search_simplex(const dvector& x) {
  gradient_structure::set_NO_DERIVATIVES();
  const int nvar = x.size();
  const dmatrix p(1, nvar + 1, 1, nvar);
  const dvector y(1, nvar + 1);
  set_initial_simplex(p, y, nvar, x, first_edge);
  adamoeba(p, y, nvar, final_spread, maxfn);
  std::copy(p(1).begin(), p(1).end(), x.begin());
}
