/*
 * Supplies the behaviour in which single kinds of parameter depart from the shared templates, much
 * of it for MCMC. The bounded vector swaps in the arctangent transform through
 * transform_in_force(), while the bounded number does so inside sd_scale(). The deviation vector
 * runs the bounded vector's set_value() first, then penalises its mean and, outside MCMC, removes
 * it; dev_correction() applies the same centring to a matrix block.
 */
#include "framework/parameters/kinds.hpp"

#include <cmath>
#include <iostream>

#include "engine/scalar_arithmetic.hpp"
#include "engine/scalar_io.hpp"
#include "framework/parameters/shareinfo.hpp"
#include "text/cifstream.hpp"

namespace {

/// Subtracts from the numbers entry(first) to entry(last) their mean.
template <class Entry>
void centre(int first, int last, Entry entry) {
  // The sum is complete before an entry changes: 1, 2, 6 have the mean 3 and become -2, -1, 3. An
  // empty range reaches no division.
  double total = 0;
  for (int i = first; i <= last; ++i) total += entry(i);
  for (int i = first; i <= last; ++i) entry(i) -= total / (last - first + 1);
}

}  // namespace

void param_init_bounded_number::sd_scale(const dvector& d, const dvector& x, int& ii) const {
  varo::transform t = transform_in_force();
  if (mc_phase) t.form = varo::transform::shape::arctangent;
  d(ii) = t.slope(x(ii));
  ++ii;
}

void param_init_vector::set_value_inv(const dvector& x, int& ii) const {
  if (!share_flags) return shareable::set_value_inv(x, ii);
  // Neither x nor ii is touched on this path.
  if (share_flags->get_shareflags()->dimension() != 1) varo::fatal(1, "grouping flags dimension error\n");
}

varo::transform param_init_bounded_vector::transform_in_force() const {
  if (mc_phase) return {varo::transform::shape::arctangent, minb, maxb};
  return bounded::transform_in_force();
}

void param_init_bounded_vector::get_jacobian(const dvector& y, const dvector& jac, int& ii) {
  constexpr double quarter_turn = 1.570795;  // Short of π/2, so that a value on a bound has a moderate tangent.
  const int first = ii;
  set_value_inv(y, ii);
  for (int i = first; i < ii; ++i) {
    // With u the internal value and q the constant, y = tan(qu), so u = atan(y)/q has the slope
    // 1/((1 + y²)q) in y. The slope therefore needs the new y. At u = 0, y is 0 and the slope
    // about 0.637.
    y(i) = std::tan(y(i) * quarter_turn);
    jac(i) = 1 / ((1 + y(i) * y(i)) * quarter_turn);
  }
}

void param_init_bounded_dev_vector::set_value(const dvar_vector& x, int& ii, const prevariable& pen) {
  if (!allocated()) return;
  param_init_bounded_vector::set_value(x, ii, pen);
  dvariable mean = 0.0;
  varo::for_each_element(values(), [&mean](const prevariable& deviation) { mean += deviation; });
  mean /= size_count();
  // A mean of 0.01 adds 10000 × 0.0001 = 1. During MCMC the mean stays in the values, so this
  // penalty alone restrains it.
  pen += 10000 * mean * mean;
  if (!mc_phase) varo::for_each_element(values(), [&mean](const prevariable& deviation) { deviation -= mean; });
}

// With P = I - J/n, forming P·H·P is centring the rows of the block and then its columns.
void param_init_bounded_dev_vector::dev_correction(const dmatrix& h, int& ii) const {
  const int first = ii;
  ii += size_count();
  // The lambdas return references because centre() writes through them. A 2 by 2 identity block
  // becomes 0.5 on the diagonal and -0.5 off it.
  for (int r = first; r < ii; ++r) centre(first, ii - 1, [&](int c) -> double& { return h(r, c); });
  for (int c = first; c < ii; ++c) centre(first, ii - 1, [&](int r) -> double& { return h(r, c); });
}

void param_init_d3array::get_jacobian(const dvector&, const dvector&, int&) {
  varo::fatal_without_hook(
      " Error -- void param_init_number::add_value(BOR_CONST dvector& ndev,BOR_CONST int& ii) has not yet been "
      "defined\n");
}

cifstream& operator>>(cifstream& in, const varo::parameter<dvar_vector>& parameter) {
  for (int i = parameter.indexmin(); i <= parameter.indexmax(); ++i) {
    if (!(in >> parameter(i))) {
      std::cerr << "Error reading element " << i << " of the vector " << parameter.label() << "\n";
    }
  }
  return in;
}
