/*
 * Carries the covariance of the independent variables over to the external parameter values and
 * the reported values, and lists them with standard deviations and correlations. The slopes, the
 * covariance file and the gradient file feed one object that stores rows of covariances; the roots
 * of the variances must be taken before those rows are read back as correlations. With random
 * effects the covariance is first replaced by a joint one. Labels, values and rows all rely on one
 * numbering, with the parameters first.
 */
#include "uncertainty/standard_deviations.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "numerics/eigen.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "numerics/sort.hpp"
#include "uncertainty/covariance_rows.hpp"
#include "uncertainty/gradient_file.hpp"
#include "uncertainty/hessian.hpp"
#include "uncertainty/matrix_file.hpp"
#include "uncertainty/sd_tables.hpp"

namespace {

// Only a warning while the variances are gathered, but the message that ends the run when their
// roots are taken.
constexpr const char* not_positive_definite = "Estimated covariance matrix may not be positive definite\n";

// One label stands for as many consecutive quantities as its size.
struct listed_object {
  std::string label;
  int size;
  bool is_parameter;
};

/// The active parameters, then the report objects.
std::vector<listed_object> listed_objects() {
  // The order must match that of current_values(), since names and values are paired by position
  // alone.
  std::vector<listed_object> objects;
  initial_params::for_each_active([&objects](const initial_params& parameter) {
    objects.push_back({parameter.label(), parameter.variable_count(), true});
  });
  for (int k = 0; k < stddev_params::num_stddev_params; ++k) {
    objects.push_back({stddev_params::stddevptr[k]->label(), stddev_params::stddevptr[k]->size_count(), false});
  }
  return objects;
}

dmatrix read_covariance_file(int nvar) {
  uistream in(ad_comm::stage_file(".cov").c_str());
  // If nothing can be read, -1 remains and fails the test below.
  int count = -1;
  in >> count;
  if (count != nvar) varo::fatal_without_hook("Incorrect number of independent variables in file model.cov\n");
  dmatrix covariance(1, nvar, 1, nvar);
  if (varo::first_unread_row(in, covariance))
    varo::fatal_without_hook("error reading covariance matrix from model.cov\n");
  return covariance;
}

/// Of the Hessian with respect to the external values.
double log_determinant(const dmatrix& covariance, const dvector& scale) {
  int sign = 0;
  // The external covariance is the given one with row and column i multiplied by slope i, and the
  // Hessian is its inverse. For a variance of 0.25 and a slope of 2 the external variance is 1,
  // and the result is -1.386 + 1.386 = 0.
  return -2 * sum(log(fabs(scale))) - ln_det(covariance, sign);
}

void write_joint_covariance(const dmatrix& joint) {
  const std::string name = ad_comm::program_file(".bgs");
  uostream out(name.c_str());
  if (!out) varo::fatal(1, "error opening file ", name, "\n");
  out << joint.rowsize();
  for (const dvector& row : joint) out << row;
  // Closing writes out what is still buffered, so the test after it also catches a disk that
  // filled up late.
  out.close();
  if (!out) varo::fatal(1, "error writing to file ", name, "\n");
}

/// The delta method: carries the covariance of the independent variables over to the parameters' external values, whose
/// slopes are the scale, and to the reported values, whose gradients are given. These quantities are numbered from 1.
class delta_method {
 public:
  // Rows go in by number, parameters before reported values, and next_correlations() hands them
  // back in that order.
  delta_method(const dmatrix& covariance, const dvector& scale, const dmatrix& gradients)
      : parameters_(covariance.rowsize()), sd_(1, parameters_ + gradients.rowsize()) {
    for (int i = 1; i <= parameters_; ++i) add_parameter(i, covariance, scale);
    for (int m = 1; m <= gradients.rowmax(); ++m) add_reported_value(m, covariance, scale, gradients);
  }

  /// Turns the variances into standard deviations. Stops the run at one that cannot be a variance.
  void take_roots() {
    for (int i = 1; i <= sd_.indexmax(); ++i) {
      // A reported value may be constant and so have a variance of 0; a parameter may not.
      const bool is_constant = i > parameters_ && sd_(i) == 0;
      if (!is_constant && !varo::is_positive_variance(sd_(i))) varo::fatal_without_hook(not_positive_definite);
      sd_(i) = std::sqrt(std::fabs(sd_(i)));
    }
  }

  const dvector& standard_deviations() const { return sd_; }

  /// The correlations of the next quantity with those before it and with itself; 0 where either is a constant.
  dvector next_correlations() {
    // Each call uses up one row, so it must be made once for each quantity, in order and after
    // take_roots(). The row's last index is the quantity's number.
    dvector row = rows_.take();
    const int i = row.indexmax();
    // A covariance of 3 between deviations of 2 and 3 gives 3 / 6 = 0.5. The diagonal is set to 1
    // outright, free of rounding.
    for (int j = 1; j <= i; ++j) row(j) = sd_(i) == 0 || sd_(j) == 0 ? 0 : j == i ? 1 : row(j) / (sd_(i) * sd_(j));
    return row;
  }

  void finish() { rows_.remove(); }

 private:
  void add_parameter(int i, const dmatrix& covariance, const dvector& scale) {
    // Element j is scale(i) * covariance(i, j) * scale(j) for j up to i, so the last one is the
    // variance.
    const dvector row = elem_prod(scale(i) * covariance(i)(1, i), scale(1, i));
    rows_.add(row);
    sd_(i) = row(i);
  }

  void add_reported_value(int m, const dmatrix& covariance, const dvector& scale, const dmatrix& gradients) {
    // Products with the first m gradients give the covariances with the reported values up to this
    // one, ending with its own variance. The gradients refer to the independent variables, so only
    // the covariances with parameters, on the next line, take the scale.
    const dvector with_values = gradients.sub(1, m) * (gradients(m) * covariance);
    rows_.add(elem_prod(covariance * gradients(m), scale), with_values);
    sd_(parameters_ + m) = with_values(m);
    // The run goes on here: take_roots() accepts a 0 as a constant and stops at a negative
    // variance.
    if (with_values(m) <= 0) std::cerr << not_positive_definite << sort(eigenvalues(covariance)) << "\n";
  }

  // Must stay declared before sd_, whose length is computed from it.
  int parameters_;
  dvector sd_;  ///< The variances until take_roots().
  varo::covariance_rows rows_;
};

dvector current_values(int quantities) {
  dvector values(1, quantities);
  // Both calls share this position, so the reported values follow directly after the parameters.
  int ii = 1;
  initial_params::copy_all_values(values, ii);
  stddev_params::copy_all_values(values, ii);
  return values;
}

// Profile steps are measured in this deviation. For an object with several elements the caller
// comes here once for each, and the last one stands.
void set_profile_step_unit(const std::string& label, double sd) {
  for (int k = 0; k < likeprof_params::num_likeprof_params; ++k) {
    if (label == likeprof_params::likeprofptr[k]->label()) likeprof_params::likeprofptr[k]->get_sigma() = sd;
  }
}

void copy_to_caller(int i, double sd, const dvector& correlations) {
  const dmatrix* const matrix = GAUSS_varcovariance_matrix;
  if (!matrix || i < matrix->rowmin() || i > matrix->rowmax()) return;
  const dvector& row = (*matrix)(i);
  // Column 1 takes the deviation and column j the correlation with quantity j - 1: row 3 becomes
  // sd, r1, r2, 1. The limits cut this to what the caller's matrix has room for.
  for (int j = std::max(row.indexmin(), 1); j <= std::min(row.indexmax(), i + 1); ++j) {
    row(j) = j == 1 ? sd : correlations(j - 1);
  }
}

void report_quantities(const std::vector<listed_object>& objects, delta_method& delta, varo::sd_tables& tables,
                       double log_determinant) {
  const dvector& sd = delta.standard_deviations();
  const dvector values = current_values(sd.size());
  std::size_t label_width = 0;
  for (const listed_object& object : objects) label_width = std::max(label_width, object.label.size());

  tables.write_headings(sd.size(), static_cast<int>(label_width), log_determinant);
  // Columns beyond a row's own correlations are not written later, so they stay 0.
  if (GAUSS_varcovariance_matrix) GAUSS_varcovariance_matrix->initialize();
  int i = 1;
  for (const listed_object& object : objects) {
    // The index runs on from object to object, so the end is fixed before it moves.
    for (const int end = i + object.size; i < end; ++i) {
      const dvector correlations = delta.next_correlations();
      tables.add_line(object.label, values(i), sd(i), correlations);
      if (!object.is_parameter) set_profile_step_unit(object.label, sd(i));
      copy_to_caller(i, sd(i), correlations);
    }
  }
}

}  // namespace

void function_minimizer::sd_routine() {
  // The two counts differ by the random effects.
  const int nvar = initial_params::nvarcalc();
  // Values and slopes are taken before the start phase is restored, while the active set still has
  // the size of the covariance file.
  const dvector x(1, nvar);
  initial_params::xinit(x);
  dvector slopes(1, nvar);
  initial_params::stddev_scale(slopes, x);
  initial_params::restore_start_phase();
  const int nvar1 = initial_params::nvarcalc();
  const int ndvar = stddev_params::num_stddev_calc();

  const std::vector<listed_object> objects = listed_objects();
  param_labels.allocate(1, static_cast<int>(objects.size()));
  param_size.allocate(1, static_cast<int>(objects.size()));
  for (int k = 1; k <= param_size.indexmax(); ++k) {
    param_labels(k) = objects[k - 1].label.c_str();
    param_size(k) = objects[k - 1].size;
  }

  dmatrix covariance = read_covariance_file(nvar);
  // Has to be computed before the joint covariance takes the place of this one, as the slopes
  // cover only the first nvar variables.
  const double log_det = log_determinant(covariance, slopes);
  const dmatrix gradients = varo::read_gradient_file(ndvar, nvar1);
  const dvector scale(1, nvar1);
  scale(1, nvar) = slopes;
  initial_params::set_active_random_effects();
  // The gradients have nvar1 columns, so the covariance must grow to that size before the two are
  // multiplied.
  if (nvar1 != nvar) {
    const dmatrix joint(1, nvar1, 1, nvar1);
    get_bigS(ndvar, nvar1, nvar, covariance, joint, scale);
    write_joint_covariance(joint);
    covariance.shallow_copy(joint);
  }

  delta_method delta(covariance, scale, gradients);
  // Opened first, so that a run that stops here leaves no earlier run's results in them.
  varo::sd_tables tables;
  delta.take_roots();
  int last_parameter = nvar1;
  stddev_params::get_all_sd_values(delta.standard_deviations(), last_parameter);
  report_quantities(objects, delta, tables, log_det);
  // The stored rows may go only now that each has been taken for the tables.
  delta.finish();
}
