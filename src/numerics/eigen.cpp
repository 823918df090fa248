#include "numerics/eigen.hpp"

#include <iostream>

#include "arrays/walk.hpp"
#include "base/fatal.hpp"
#include "numerics/products.hpp"

namespace {

/// The plane rotation that turns (along, across) onto the first axis.
struct rotation {
  rotation(double along, double across) {
    // Dividing by the larger of the two keeps the square from overflowing.
    const bool steep = std::fabs(across) >= std::fabs(along);
    const double ratio = steep ? along / across : across / along;
    const double stretch = std::sqrt(ratio * ratio + 1);
    const double major = 1 / stretch, minor = ratio * major;
    cosine = steep ? minor : major;
    sine = steep ? major : minor;
    length = (steep ? across : along) * stretch;
  }

  double cosine;
  double sine;
  double length;
};

/// The QL method with implicit shifts, on a symmetric tridiagonal matrix.
class ql_iteration {
 public:
  /// The rotations are also applied to the columns of the basis, if there is one.
  ql_iteration(const dvector& diagonal, const dvector& subdiagonal, const dmatrix* basis)
      : diagonal_(diagonal), coupling_(subdiagonal), basis_(basis), n_(diagonal.size()) {
    for (int i = 1; i <= n_; ++i) coupling_(i) = i < n_ ? subdiagonal(i + 1) : 0;
  }

  void run(int sweeps_per_eigenvalue) {
    for (int top = 1; top <= n_; ++top) {
      for (int sweeps = 0, bottom; (bottom = end_of_block(top)) != top; ++sweeps) {
        if (sweeps == sweeps_per_eigenvalue) {
          varo::fatal(1, "Maximum number of iterations exceeded in dvector eigen(_CONST dmatrix& m)\n");
        }
        sweep(top, bottom);
      }
    }
  }

 private:
  /// The first row from top on whose coupling to the next is lost in rounding.
  int end_of_block(int top) const {
    for (int i = top; i < n_; ++i) {
      const double neighbours = std::fabs(diagonal_(i)) + std::fabs(diagonal_(i + 1));
      if (std::fabs(coupling_(i)) + neighbours == neighbours) return i;
    }
    return n_;
  }

  /// The last diagonal element less Wilkinson's shift: the nearer eigenvalue of the block's leading 2 by 2 corner.
  double shifted_last_element(int top, int bottom) const {
    const double gap = (diagonal_(top + 1) - diagonal_(top)) / (2 * coupling_(top));
    return diagonal_(bottom) - diagonal_(top) + coupling_(top) / (gap + SIGN(std::sqrt(gap * gap + 1), gap));
  }

  /// Brings in the shift at the bottom of the block and chases the bulge that this makes out at the top.
  void sweep(int top, int bottom) {
    double lead = shifted_last_element(top, bottom);
    double cosine = 1, sine = 1;
    double moved = 0;  // What the latest rotation shifted from one diagonal element to the next.
    for (int i = bottom - 1; i >= top; --i) {
      const double coupling = cosine * coupling_(i);
      const rotation turn(lead, sine * coupling_(i));
      cosine = turn.cosine;
      sine = turn.sine;
      coupling_(i + 1) = turn.length;

      const double lower = diagonal_(i + 1) - moved;
      const double exchange = (diagonal_(i) - lower) * sine + 2 * cosine * coupling;
      moved = sine * exchange;
      diagonal_(i + 1) = lower + moved;
      lead = cosine * exchange - coupling;
      if (basis_) rotate_columns(i, turn);
    }
    diagonal_(top) -= moved;
    coupling_(top) = lead;
    coupling_(bottom) = 0;
  }

  void rotate_columns(int i, const rotation& turn) const {
    for (int k = 1; k <= n_; ++k) {
      const dvector& row = (*basis_)(k);
      const double left = row(i), right = row(i + 1);
      row(i) = turn.cosine * left - turn.sine * right;
      row(i + 1) = turn.sine * left + turn.cosine * right;
    }
  }

  const dvector& diagonal_;
  const dvector& coupling_;  ///< Element i joins the rows i and i + 1.
  const dmatrix* basis_;
  const int n_;
};

constexpr int basic_sweep_limit = 30;

int growing_sweep_limit(const dvector& diagonal) { return basic_sweep_limit + 10 * (diagonal.size() / 100); }

dmatrix symmetric_part_from_one(const dmatrix& m) {
  if (m.rowsize() != m.colsize()) {
    varo::fatal(1, "Error -- non square matrix passed to dvector eigen(_CONST dmatrix& m)\n");
  }
  dmatrix symmetric = symmetrize(m);
  symmetric.rowshift(1);
  symmetric.colshift(1);
  return symmetric;
}

}  // namespace

dvector eigenvalues(const dmatrix& m) {
  const dmatrix work = symmetric_part_from_one(m);
  dvector values(1, work.rowmax()), subdiagonal(1, work.rowmax());
  tri_dag(work, values, subdiagonal);
  get_eigen(values, subdiagonal, work);
  return values;
}

dmatrix eigenvectors(const dmatrix& m) {
  dvector values(m.rowmin(), m.rowmax());
  return eigenvectors(m, values);
}

dmatrix eigenvectors(const dmatrix& m, dvector& values) {
  dmatrix basis = symmetric_part_from_one(m);
  values.shift(1);
  if (values.size() != basis.rowsize()) {
    // tri_dagv then stops the run.
    std::cerr << "incompatible sizes in vector and matrix passed to dmatrix eigenvector routine" << std::endl;
  }
  const dvector subdiagonal(1, basis.rowmax());
  tri_dagv(basis, values, subdiagonal);
  get_eigenv(values, subdiagonal, basis);
  return basis;
}

void get_eigen(const dvector& diagonal, const dvector& subdiagonal, const dmatrix&) {
  ql_iteration(diagonal, subdiagonal, nullptr).run(growing_sweep_limit(diagonal));
}

void get_eigenv(const dvector& diagonal, const dvector& subdiagonal, const dmatrix& basis) {
  ql_iteration(diagonal, subdiagonal, &basis).run(basic_sweep_limit);
}

dvector get_eigen_values(const dvector& diagonal, const dvector& subdiagonal) {
  get_eigen(diagonal, subdiagonal, dmatrix());
  return diagonal;
}

dvector get_eigen_values(const dvector& diagonal, const dvector& subdiagonal, const dmatrix& basis) {
  dvector values = varo::copy_of(diagonal);
  ql_iteration(values, varo::copy_of(subdiagonal), &basis).run(growing_sweep_limit(diagonal));
  return values;
}
