/*
 * Applies functions to the elements of a differentiable vector and records how to run the
 * derivatives backwards. Apart from fabs and sfabs, which go through the scalar functions one
 * element at a time, a forward function computes its result, saves the values its adjoint will
 * need and then records that adjoint. The DF_ functions read the saved data last in, first out, so
 * what a forward function saves, and in which order, must match what its adjoint restores.
 */
#include <cmath>

#include "arrays/vector_math.hpp"
#include "engine/scalar_functions.hpp"
#include "variables/vector_adjoints.hpp"
#include "variables/vector_math.hpp"

using varo::elementwise;
using varo::pass_back;
using varo::record_adjoint;

namespace {

/// A function whose adjoint needs the argument's values, and perhaps some scalars, which it restores first.
template <class Function, class... Scalars>
dvar_vector unary(const dvar_vector& x, Function function, varo::adjoint_function adjoint, const Scalars&... scalars) {
  // The values of x are saved before the record is made, so the adjoint meets the record's scalars
  // first and these values last.
  dvar_vector z = elementwise(function, x);
  x.save_dvar_vector_value();
  record_adjoint(adjoint, x, z, scalars...);
  return z;
}

// The parameter's type picks the double overload out of a set such as std::sin or square.
template <double (*Function)(double)>
dvar_vector unary(const dvar_vector& x, varo::adjoint_function adjoint) {
  return unary(
      x, [](double v) { return Function(v); }, adjoint);
}

// Records no adjoint for the vector as a whole; the derivatives are left to the scalar function
// called for each element.
dvar_vector by_scalars(const dvar_vector& x, prevariable& (*function)(const prevariable&)) {
  const varo::return_bracket bracket;
  dvar_vector z(x.indexmin(), x.indexmax());
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) z[i] = function(x[i]);
  return z;
}

// clang-format off
void DF_dvsin()    { pass_back([](double x, double g) { return std::cos(x) * g; }); }
void DF_dvcos()    { pass_back([](double x, double g) { return std::sin(x) * -g; }); }
void DF_dvtan()    { pass_back([](double x, double g) { return g / square(std::cos(x)); }); }
void DF_dvatan()   { pass_back([](double x, double g) { return g / (x * x + 1); }); }
// The saved value here is the result, not the argument: exp is its own derivative, so exp saves z
// and nothing is recomputed.
void DF_dvexp()    { pass_back([](double z, double g) { return z * g; }); }
void DF_dvlog()    { pass_back([](double x, double g) { return g / x; }); }
void DF_dvsqrt()   { pass_back([](double x, double g) { return g / (2 * std::sqrt(x)); }); }
void DF_dvsquare() { pass_back([](double x, double g) { return g * 2 * x; }); }
void DF_dvcube()   { pass_back([](double x, double g) { return x * (x * (g * 3)); }); }
void DF_dvfourth() { pass_back([](double x, double g) { return x * (x * (x * (g * 4))); }); }
// clang-format on

constexpr double mfexp_bound = 60;

// With an excess of d the upper branch is exp(60)·(2d + 1)/(1 + d), which is exp(60) at d = 0 and
// 1.5·exp(60) at d = 1. Its slope is exp(60)/(1 + d)², so value and slope both meet the
// exponential at the bound.
double guarded_exp(double x) {
  if (x < mfexp_bound) return std::exp(x);
  const double excess = x - mfexp_bound;
  return std::exp(mfexp_bound) * (2 * excess + 1) / (1 + excess);
}

// Needs both values of a pair: x picks the branch and z is the derivative below the bound. The
// test must stay the same as in guarded_exp, or the slope would belong to the other branch.
void DF_dvmfexp() {
  pass_back<varo::number_pair>([](varo::number_pair xz, double g) {
    const auto [x, z] = xz;
    return x < mfexp_bound ? z * g : std::exp(mfexp_bound) * g / square(1 + (x - mfexp_bound));
  });
}

auto raised_to(double e) {
  return [e](double x) { return std::pow(x, e); };
}

/// x to the power e - 1, as a factor of the derivatives. The power 0 is constant, even at a base of 0.
double lower_power(double x, double e) { return x == 0 && e == 0 ? 0 : std::pow(x, e - 1); }

// The capture is evaluated before pass_back runs, so the exponent comes off the saved data ahead
// of the vectors.
void DF_dvpow() {
  pass_back([e = restore_double_value()](double x, double g) { return lower_power(x, e) * (e * g); });
}

// An int exponent is saved as a double, so one adjoint serves both forms.
constexpr varo::adjoint_function DF_dvcpow = DF_dvpow;

/// Pops the bases of the powers z and adds the sum of log(base)·weight(k, base, g) to the exponent's adjoint. The
/// terms wait in the cells of z, since the bases come from the top down and the sum runs in index order.
template <class Weight>
void pass_to_exponent(const dvar_vector_position& z, const prevariable_position& exponent, double e, Weight weight) {
  varo::saved_data().pop_each(z.size(), [&, cells = z.begin()](std::size_t k, double base) {
    // g is read from the cell before the term overwrites it.
    cells[k].x = varo::exponent_slope(base, e, weight(k, base, cells[k].x));
  });
  save_double_derivative(varo::take_adjoint_sum(z), exponent);
}

// Restores in the reverse of the order of saving: e, the exponent, z, x, then the bases one by
// one. For x = 2, e = 3 and g = 1, lower is 4, the base gets 4·3 = 12 and the weight is 4·2 = 8,
// which is 2³.
void DF_dvdvpow() {
  const double e = restore_double_value();
  const prevariable_position exponent = restore_prevariable_position();
  const dvar_vector_position z = restore_dvar_vector_position();
  double_and_int* const bases = restore_dvar_vector_position().begin();
  pass_to_exponent(z, exponent, e, [=](std::size_t k, double x, double g) {
    const double lower = lower_power(x, e);
    bases[k].x += lower * (e * g);
    return lower * (x * g);
  });
}

// The bases are constants, so only their values were saved and the exponent alone receives an
// adjoint.
void DF_cdvpow() {
  const double e = restore_double_value();
  const prevariable_position exponent = restore_prevariable_position();
  pass_to_exponent(restore_dvar_vector_position(), exponent, e,
                   [e](std::size_t, double c, double g) { return std::pow(c, e) * g; });
}

}  // namespace

dvar_vector sin(const dvar_vector& x) { return unary<std::sin>(x, DF_dvsin); }
dvar_vector cos(const dvar_vector& x) { return unary<std::cos>(x, DF_dvcos); }
dvar_vector tan(const dvar_vector& x) { return unary<std::tan>(x, DF_dvtan); }
dvar_vector atan(const dvar_vector& x) { return unary<std::atan>(x, DF_dvatan); }
dvar_vector log(const dvar_vector& x) { return unary<std::log>(x, DF_dvlog); }
dvar_vector sqrt(const dvar_vector& x) { return unary<std::sqrt>(x, DF_dvsqrt); }
dvar_vector sqr(const dvar_vector& x) { return sqrt(x); }
dvar_vector square(const dvar_vector& x) { return unary<square>(x, DF_dvsquare); }
dvar_vector cube(const dvar_vector& x) { return unary<cube>(x, DF_dvcube); }
dvar_vector fourth(const dvar_vector& x) { return unary<fourth>(x, DF_dvfourth); }
dvar_vector fabs(const dvar_vector& x) { return by_scalars(x, fabs); }
dvar_vector sfabs(const dvar_vector& x) { return by_scalars(x, sfabs); }

dvar_vector exp(const dvar_vector& x) {
  dvar_vector z = elementwise([](double v) { return std::exp(v); }, x);
  z.save_dvar_vector_value();
  record_adjoint(DF_dvexp, x, z);
  return z;
}

dvar_vector mfexp(const dvar_vector& x) {
  dvar_vector z = elementwise(guarded_exp, x);
  varo::save_pairs(x, z);
  record_adjoint(DF_dvmfexp, x, z);
  return z;
}

dvar_vector pow(const dvar_vector& x, double exponent) { return unary(x, raised_to(exponent), DF_dvpow, exponent); }

dvar_vector pow(const dvar_vector& x, int exponent) {
  const double e = exponent;
  return unary(x, raised_to(e), DF_dvcpow, e);
}

dvar_vector pow(const dvar_vector& x, const prevariable& exponent) {
  return unary(x, raised_to(value(exponent)), DF_dvdvpow, exponent, value(exponent));
}

dvar_vector pow(const dvector& c, const prevariable& exponent) {
  dvar_vector z = elementwise(raised_to(value(exponent)), c);
  c.save_dvector_value();
  record_adjoint(DF_cdvpow, z, exponent, value(exponent));
  return z;
}
