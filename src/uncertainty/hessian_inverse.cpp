/*
 * Turns the Hessian file into a covariance file and writes an eigenvalue report on the way.
 * hess_inv reads and symmetrises the matrix, checks its rows and reports the eigenvalues. With
 * -eigvec or -spmin it also looks for directions of negative curvature. If it finds some, no
 * covariance is written: the run stops, or with -spmin the directions are kept in negdirections
 * for later use. Otherwise the matrix is inverted, and unless -spmin is given each variance must
 * be positive and finite.
 */
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <vector>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "base/command_line.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "numerics/cholesky.hpp"
#include "numerics/eigen.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "numerics/sort.hpp"
#include "uncertainty/hessian.hpp"
#include "uncertainty/matrix_file.hpp"

namespace {

/// The contents of the Hessian file, the matrix symmetrised.
struct stored_hessian {
  explicit stored_hessian(int nvar) : matrix(1, nvar, 1, nvar), scale(1, nvar) {
    uistream in(ad_comm::stage_file(".hes").c_str());
    // No valid number of variables is -1, so a count that cannot be read is treated as a wrong
    // one.
    int count = -1;
    in >> count;
    if (count != nvar) std::cerr << "Number of active variables in file mod_hess.rpt is wrong\n";
    if (const int row = varo::first_unread_row(in, matrix)) {
      varo::fatal_without_hook("Error reading line ", row, " of the hessian in routine hess_inv()\n");
    }
    // What was read from the file of another model is no Hessian of this one.
    if (count != nvar) varo::stop_run(1);

    // Read only to get past it to the scale.
    int transform = 0;
    // The scale gets its values before the read because a failed read is only reported and the run
    // goes on.
    scale.initialize();
    if (!(in >> transform >> scale)) std::cerr << "Error reading sscale in routine hess_inv()\n";
    // Each row comes from its own gradient differences, so elements (i, j) and (j, i) can differ a
    // little.
    matrix = symmetrize(matrix);
  }

  dmatrix matrix;
  dvector scale;
};

// An element that is not finite stops the run before any eigenvalue is computed. A row of zeros
// only draws a warning, although it makes the matrix singular.
void inspect_rows(const dmatrix& hessian) {
  for (int i = 1; i <= hessian.rowmax(); ++i) {
    const dvector& row = hessian(i);
    if (!std::all_of(row.begin(), row.end(), [](double h) { return std::isfinite(h); })) varo::stop_for_hessian();
    if (std::all_of(row.begin(), row.end(), [](double h) { return h == 0; })) {
      std::cerr << " Hessian is 0 in row " << i
                << "\n This means that the derivative if probably identically 0  for this parameter\n";
    }
  }
}

/// The eigenvalue report, written piece by piece.
class eigenvalue_report {
 public:
  /// Starts with the eigenvalues in ascending order.
  explicit eigenvalue_report(const dmatrix& hessian)
      : file_(ad_comm::program_file(".eva")), hessian_(hessian), values_(eigenvalues(hessian)) {
    file_ << std::showpoint << std::setprecision(10) << std::setw(width) << sort(values_) << std::endl;
  }

  // An eigenvalue of exactly 0 counts as not positive.
  bool all_positive() const { return min(values_) > 0; }

  /// Adds the eigenvectors and the curvature along each. Returns as rows those with a negative one.
  dmatrix add_eigenvectors(bool with_dot_products) {
    // After the transposition row k is eigenvector k, so vectors(k) can be used as a vector below.
    const dmatrix vectors = trans(eigenvectors(hessian_));
    file_ << std::setw(width) << values_ << "\n" << std::setw(width) << vectors << "\n";

    std::vector<int> negative;
    for (int k = 1; k <= vectors.rowmax(); ++k) {
      // For an eigenvector of length 1 this is its eigenvalue, worked out afresh from the matrix.
      // The squared length is written beside it to show how far that holds.
      const double curvature = vectors(k) * (hessian_ * vectors(k));
      file_ << std::setw(width) << curvature << "  " << norm2(vectors(k)) << std::endl;
      if (curvature < 0) negative.push_back(k);
    }
    if (with_dot_products) file_ << "\n  e(i)*e(j) \n" << vectors * trans(vectors) << std::endl;

    // Rows count from 1 and the list from 0: if vectors 2 and 5 have negative curvature, row 2 is
    // negative[1], vector 5. Without any, the matrix has no rows, and hess_inv takes it as
    // unallocated.
    return varo::tabulate(1, static_cast<int>(negative.size()), 1, vectors.colmax(),
                          [&](int l, int j) { return vectors(negative[l - 1], j); });
  }

  /// Adds the Cholesky factor of the correlation matrix, and that factor with its diagonal scaled to 1.
  void add_correlation_factor(const dmatrix& covariance) {
    const dmatrix factor = choleski_decomp(covariance);
    file_ << "choleski decomp of correlation\n";
    // The squared length of a row of the factor is that parameter's variance, so scaling rows to
    // length 1 gives the factor of the correlation matrix. Covariance rows (4, 2) and (2, 5) have
    // factor rows (2, 0) and (1, 2); the second becomes about (0.447, 0.894), and 0.447 is the
    // correlation.
    for (dvector& row : factor) file_ << (row /= norm(row)) << "\n";
    file_ << "parameterization of choleski decomnp of correlation\n";
    // The rows were scaled in place above, but their lengths cancel here: the second row of that
    // example gives (0.5, 1).
    for (int k = 1; k <= factor.rowmax(); ++k) file_ << factor(k)(1, k) / factor(k, k) << "\n";
  }

  void close() { file_.close(); }

 private:
  static constexpr int width = 14;

  varo::result_file<> file_;
  dmatrix hessian_;
  dvector values_;
};

// A Hessian that is not positive definite can still have an inverse: rows (2, 0) and (0, -1) give
// variances 0.5 and -1, and the second stops the run.
void require_positive_variances(const dmatrix& covariance) {
  for (int k = 1; k <= covariance.rowmax(); ++k) {
    if (!varo::is_positive_variance(covariance(k, k))) varo::stop_for_hessian();
  }
}

void write_covariance_file(const dmatrix& covariance, const dvector& scale) {
  varo::matrix_file_writer file(ad_comm::stage_file(".cov"), scale.size());
  for (const dvector& row : covariance) file.write_row(row);
  file.write_scale(scale);
}

}  // namespace

void function_minimizer::hess_inv() {
  const varo::option eigvec("-eigvec"), spmin("-spmin"), cross("-cross");
  initial_params::set_inactive_only_random_effects();
  const stored_hessian hessian(initial_params::nvarcalc());
  inspect_rows(hessian.matrix);

  eigenvalue_report report(hessian.matrix);
  // This only warns and sets the flag. Without -eigvec and -spmin the inversion still follows, and
  // the variances decide whether the run stops.
  if (!report.all_positive()) {
    negative_eigenvalue_flag = 1;
    std::cout << "Warning -- Hessian does not appear to be positive definite" << std::endl;
  }

  const dmatrix downhill = eigvec || spmin ? report.add_eigenvectors(bool{cross}) : dmatrix();
  if (allocated(downhill)) {
    // The report is closed first because stop_for_hessian does not return.
    report.close();
    if (!spmin) varo::stop_for_hessian();
    // With -spmin the negative directions are a result to hand on, so the flag set above is taken
    // back and spminflag raised instead.
    negative_eigenvalue_flag = 0;
    spminflag = 1;
    negdirections = std::make_unique<dmatrix>(downhill);
    return;
  }

  const dmatrix covariance = inv(hessian.matrix);
  if (eigvec) report.add_correlation_factor(covariance);
  report.close();
  if (!spmin) require_positive_variances(covariance);
  write_covariance_file(covariance, hessian.scale);
}
