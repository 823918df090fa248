/*
 * Turns stored matrices into the proposal covariance of a chain, and writes the empirical one for
 * a later run. The readers fill the caller's matrix in place and take a file's items strictly in
 * sequence, since slopes can be reached only by reading past the matrix before them. Two readers
 * also reshape what they read: one weakens strong correlations but keeps the variances, the other
 * shrinks diagonal elements of the Hessian before inverting it.
 */
#include "uncertainty/mcmc/covariance_files.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "arrays/io.hpp"
#include "arrays/matrix_math.hpp"
#include "arrays/walk.hpp"
#include "base/result_file.hpp"
#include "framework/ad_comm.hpp"
#include "numerics/cholesky.hpp"
#include "numerics/eigen.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "numerics/sort.hpp"
#include "uncertainty/matrix_file.hpp"

namespace {

using varo::fatal_without_hook;
using varo::first_unread_row;

/// A file that starts with the order of its matrix, open at that matrix.
struct counted_file {
  // A failed opening is only reported here. The order then stays -1, which the callers' checks of
  // the order turn into a stop.
  explicit counted_file(const std::string& file_name) : name(file_name), in(name.c_str()) {
    if (!in) std::cerr << "Error trying to open file " << name << "  for reading" << std::endl;
    in >> order;
  }

  // Compares the file's size with the matrix alone: order 3 needs 9 numbers, or 72 bytes. The cast
  // comes before the product because an order of 70000 has a square beyond the range of a 32-bit
  // int.
  bool is_large_enough_for_its_matrix() const {
    std::error_code error;
    const auto numbers = std::filesystem::file_size(name, error) / sizeof(double);
    return !error && order >= 0 && static_cast<std::uintmax_t>(order) * order <= numbers;
  }

  std::string name;
  uistream in;
  int order = -1;  ///< Stays so when it cannot be read.
};

[[noreturn]] void stop_at_unread(const char* what, const std::string& name) {
  fatal_without_hook("error reading ", what, " from ", name, "\n");
}

void read_covariance_and_scale(counted_file& file, const dmatrix& covariance, int& flag, const dvector& scale) {
  if (first_unread_row(file.in, covariance)) stop_at_unread("covariance matrix", file.name);
  if (!(file.in >> flag)) stop_at_unread("old_hybrid_bounded_flag", file.name);
  if (!(file.in >> scale)) stop_at_unread("sscale", file.name);
}

dmatrix read_hessian(const std::string& name, int n) {
  counted_file file(name);
  if (file.order != n) fatal_without_hook("Incorrect number of independent variables in file varofit.hes\n");
  dmatrix hessian(1, n, 1, n);
  if (first_unread_row(file.in, hessian)) stop_at_unread("covariance matrix", "model.cov");
  return hessian;
}

// The target is passed by value on purpose: a copied dmatrix shares its elements with the
// original, so the assignment writes into the caller's matrix even though that is const there.
void copy_into(dmatrix target, const dmatrix& source) { target = source; }

void log_matrix(std::ostream& log, const char* heading, const dmatrix& m) { log << heading << '\n' << m << '\n'; }

// Rows of length 1 give the product of the matrix and its transpose a diagonal of ones, as a
// correlation matrix needs. The row (3, 4) becomes (0.6, 0.8).
void normalise_rows(const dmatrix& m) {
  for (dvector& row : m) row /= norm(row);
}

/// Strong correlations show in the Cholesky factor as elements larger than their row's diagonal one. Raising those
/// ratios to a power below 1 weakens the correlations and keeps the matrix positive definite.
dmatrix weakened(const dmatrix& correlation, double power, std::ostream& log) {
  const dmatrix root = choleski_decomp(correlation);
  log_matrix(log, "corr matrix", correlation);
  log_matrix(log, "choleski decomp of corr matrix", root);
  normalise_rows(root);
  log_matrix(log, "tmp", root);

  // For a correlation of 0.9 the second row is (0.9, 0.436) and its ratio 2.06. With power 0.5
  // this becomes 1.44, and after normalising the correlation is 0.82. A correlation of 0.6 has the
  // ratio 0.75 and stays as it is.
  for (int i = 1; i <= root.rowmax(); ++i) root(i) /= root(i, i);
  varo::for_each_element(root, [power](double& ratio) {
    // Smaller ratios are skipped because a power below 1 would raise them. The sign is put back
    // separately, as a negative base with a fractional power gives NaN.
    if (std::fabs(ratio) > 1) ratio = std::copysign(std::pow(std::fabs(ratio), power), ratio);
  });
  normalise_rows(root);

  dmatrix result = root * trans(root);
  log_matrix(log, "T-S", result - correlation);
  log_matrix(log, "modified corr matrix", result);
  return result;
}

}  // namespace

void read_covariance_matrix(const dmatrix& covariance, int n, int& hybrid_bounded_flag, const dvector& scale) {
  counted_file file(ad_comm::stage_file(".cov"));
  if (file.order != n) fatal_without_hook("Incorrect number of independent variables in file model.cov\n");
  read_covariance_and_scale(file, covariance, hybrid_bounded_flag, scale);
}

dvector read_old_scale(int& n) {
  counted_file file(ad_comm::stage_file(".cov"));
  // Must precede the allocations: the order comes from the file itself, with no expected number to
  // compare it with.
  if (!file.is_large_enough_for_its_matrix()) stop_at_unread("covariance matrix", file.name);
  n = file.order;
  dvector scale(1, n);
  int flag = 0;
  // The matrix is scratch space, read only to arrive at the slopes.
  read_covariance_and_scale(file, dmatrix(1, n, 1, n), flag, scale);
  return scale;
}

void read_hessian_matrix_and_scale1(int n, const dmatrix& covariance, double factor, int from_joint_file) {
  const dmatrix stored = read_hessian(from_joint_file ? ad_comm::program_file(".bgs") : ad_comm::stage_file(".hes"), n);
  // The ".bgs" file already holds a covariance, so only a Hessian is inverted.
  const dmatrix full = from_joint_file ? stored : inv(stored);
  const dvector deviations(1, n);
  for (int i = 1; i <= n; ++i) deviations(i) = std::sqrt(full(i, i));
  // Dividing by these products gives correlations, and multiplying by them afterwards restores the
  // variances. Variances 4 and 9 with covariance 5.4 have the correlation 5.4 / 6 = 0.9; weakened
  // to 0.82, it returns as a covariance of about 4.92.
  const dmatrix products = outer_prod(deviations, deviations);

  std::ofstream log("corrtest");
  const dmatrix correlation =
      weakened(varo::mapped(full, std::divides<>(), products), 0 < factor && factor < 1 ? factor : 0.5, log);
  copy_into(covariance, varo::mapped(correlation, std::multiplies<>(), products));
  log_matrix(log, "modified S", covariance);
  log_matrix(log, "S* modified S", covariance * stored);
}

void read_hessian_matrix_and_scale(int n, const dmatrix& covariance, const dvector&) {
  const dmatrix hessian = read_hessian(ad_comm::stage_file(".hes"), n);
  const std::string name = ad_comm::program_file(".bvs");
  cifstream in(name.c_str());
  const dvector exponents(1, n);
  if (!(in >> exponents)) stop_at_unread("exponents", name);

  std::cout << "Smallest eigenvalue = " << min(eigenvalues(hessian)) << std::endl;
  for (int i = 1; i <= n; ++i) {
    // An exponent of 2 turns a diagonal element of 200 into 2. Zero and negative exponents change
    // nothing.
    if (exponents(i) > 0) hessian(i, i) /= std::pow(10.0, exponents(i));
  }
  // Shrinking the diagonal can cost the matrix its positive definiteness: diagonal elements 200
  // and 3 with 10 beside them are fine, but 2 and 3 with 10 are not.
  if (const double smallest = min(eigenvalues(hessian)); smallest < 0) {
    std::cout << "Smallest eigenvalue = " << smallest << std::endl;
    std::exit(1);
  }
  copy_into(covariance, inv(hessian));
}

void read_empirical_covariance_matrix(int, const dmatrix& covariance, const adstring&) {
  const std::string name = ad_comm::program_file(".ecm");
  // This file begins directly with the matrix, so counted_file, which reads an order first, does
  // not suit it.
  uistream in(name.c_str());
  if (!in) fatal_without_hook("Error opening file ", name, "\n");
  if (first_unread_row(in, covariance)) stop_at_unread("covariance matrix", name);
}

void write_empirical_covariance_matrix(int draws, const dvector& sum_of_states, const dmatrix& sum_of_outer_products,
                                       const adstring&) {
  const dvector mean_state = sum_of_states / draws;
  // The mean of the products less the product of the means, with divisor draws, which must not be
  // 0. States 1 and 3 give 10 / 2 - 2 * 2 = 1.
  const dmatrix covariance = sum_of_outer_products / draws - outer_prod(mean_state, mean_state);
  std::cout << "In write empirical covariance matrix" << std::endl;
  varo::print_eigenvalues(covariance);

  // Row by row, so that a failure is reported with the file's name.
  varo::result_file<uostream> out(ad_comm::program_file(".ecm"));
  for (const dvector& row : covariance) out << row;
}

void varo::read_hessian_slopes(const dvector& slopes) {
  counted_file file(ad_comm::stage_file(".hes"));
  int flag = 0;
  read_covariance_and_scale(file, dmatrix(1, slopes.size(), 1, slopes.size()), flag, slopes);
}

void varo::read_joint_covariance(int n, const dmatrix& covariance) {
  const std::string name = ad_comm::program_file(".bgs");
  uistream in(name.c_str());
  if (!in) fatal(1, "error opening file ", name, "\n");
  int order = 0;
  // A failed read of the order skips this message and is caught by the next test.
  if (in >> order && order != n) fatal(1, "size error reading from ", name, "\n");
  if (!in || first_unread_row(in, covariance)) fatal(1, "error reading from file ", name, "\n");
}

void varo::print_eigenvalues(const dmatrix& covariance) { std::cout << sort(eigenvalues(covariance), 60) << std::endl; }
