/*
 * Computes element-wise arithmetic on differentiable vectors and defines the adjoint function of
 * each operation. An operator finds its values in plain doubles, saves what the derivatives depend
 * on, then records the positions of its variables with the result last. In the reverse sweep the
 * matching adjoint function pops these in the opposite order and passes the result's adjoints to
 * the operands. The compound assignments change cells in place, so their result and operand share
 * one set of adjoints, which is adjusted where it lies.
 */
#include <functional>

#include "variables/vector_adjoints.hpp"
#include "variables/vector_math.hpp"

using varo::elementwise;
using varo::number_pair;
using varo::pass_back;
using varo::record_adjoint;

namespace {

template <class A, class B>
dvar_vector sums(const A& a, const B& b) {
  // elementwise() loops over the range of its first operand alone, so the ranges must be compared
  // first.
  varo::require_same_range(a, b, 1, varo::bad_operands_message);
  return elementwise(std::plus<>(), a, b);
}

template <class Function, class A, class B>
dvar_vector products(Function function, const A& a, const B& b) {
  varo::require_same_range(
      a, b, 1, "Incompatible bounds in dvar_vector elem_prod(_CONST dvar_vector& v1,_CONST dvar_vector& v2)\n");
  return elementwise(function, a, b);
}

constexpr auto times = [](double a, double b) { return a * b; };
// Multiplying by the reciprocal rounds twice, so the last digit can differ from that of a / b.
constexpr auto times_reciprocal = [](double a, double b) { return a * (1 / b); };
constexpr auto unchanged = [](double g) { return g; };

// When both operands are the same vector, its cells receive g twice, as the derivative of x + x
// requires.
void dvdv_add() { pass_back<void>(unchanged, unchanged); }
void cvdv_add() { pass_back<void>(unchanged); }
void DF_dv_minus() { pass_back<void>(std::negate<>()); }

// The pair holds x and y, and each operand is given the other's value times g. For x = 3 and y =
// 5, x gets 5g and y gets 3g.
void dvdv_elem_prod() {
  pass_back<number_pair>([](number_pair xy, double g) { return xy.second * g; },
                         [](number_pair xy, double g) { return xy.first * g; });
}

// The saved number is the constant factor, so the share is c * g.
void cvdv_elem_prod() { pass_back(times); }

// For x = 6 and y = 2, x gets 0.5g and y gets 0.5 * (0.5 * -6g) = -1.5g, which is -x/y² times g.
void dvdv_elem_div() {
  pass_back<number_pair>([](number_pair xy, double g) { return 1 / xy.second * g; },
                         [](number_pair xy, double g) {
                           const double reciprocal = 1 / xy.second;
                           return reciprocal * (reciprocal * (-g * xy.first));
                         });
}

void dvcv_elem_div() {
  pass_back([](double c, double g) { return 1 / c * g; });
}

// The pair holds the divisor x and the quotient z. The constant is not needed, since -c/x² equals
// -z/x: c = 6 and x = 2 give z = 3 and the share -1.5g.
void cvdv_elem_div() {
  pass_back<number_pair>([](number_pair xz, double g) { return 1 / xz.first * -xz.second * g; });
}

// Addition and multiplication by a constant have the same derivative on either side, and k - x has
// that of -x, so these share the functions above. Both sides must then save the same things in the
// same order.
constexpr varo::adjoint_function dvcv_add = cvdv_add;
constexpr varo::adjoint_function DF_cdble_dv_diff = DF_dv_minus;
constexpr varo::adjoint_function dvcv_elem_prod = cvdv_elem_prod;

// In the compound assignments the scalar may be one of the elements, so its adjoint is touched last.

void shift_adjoint(double sign) {
  const prevariable_position d = restore_prevariable_position();
  // The vector keeps its adjoints, since each new element depends on its old value with derivative
  // 1. If x has adjoints 2 and 3, the scalar's share is 5, or -5 for a subtraction.
  save_double_derivative(sign * varo::adjoint_sum(restore_dvar_vector_position()), d);
}

void dv_xpluseq() { shift_adjoint(1); }
void dv_xminuseq() { shift_adjoint(-1); }

void DF_cdble_dv_diveq() {
  const double reciprocal = restore_double_value();
  for (double_and_int& cell : restore_dvar_vector_position()) cell.x *= reciprocal;
}

// Reads the reciprocal, the scalar, the vector and then the quotients, the reverse of the order in
// operator/=. For x = 6 and d = 2 the quotient is 3; an adjoint of 1 becomes 0.5 for x and gives d
// the share -1.5.
void DF_vdble_dv_diveq() {
  const double reciprocal = restore_double_value();
  const prevariable_position d = restore_prevariable_position();
  const dvar_vector_position x = restore_dvar_vector_position();
  double total = 0;
  varo::saved_data().pop_each(x.size(), [&, cells = x.begin()](std::size_t k, double quotient) {
    // The total needs the adjoint of the quotient, so it is taken before the next line scales the
    // cell.
    total += quotient * cells[k].x;
    cells[k].x *= reciprocal;
  });
  save_double_derivative(total * -reciprocal, d);
}

/// Records the operation that made z from the variable operands, and hands z on.
template <class... Variables>
dvar_vector recorded(dvar_vector z, varo::adjoint_function adjoint, const Variables&... operands) {
  // z goes last because pass_back() pops the result first and takes the number of elements from
  // it.
  record_adjoint(adjoint, operands..., z);
  return z;
}

void scale_values(const dvar_vector& x, double factor) {
  for (double_and_int& cell : x) cell.x *= factor;
}

}  // namespace

dvar_vector operator+(const dvar_vector& x, const dvar_vector& y) { return recorded(sums(x, y), dvdv_add, x, y); }
dvar_vector operator+(const dvector& c, const dvar_vector& x) { return recorded(sums(c, x), cvdv_add, x); }
dvar_vector operator+(const dvar_vector& x, const dvector& c) { return recorded(sums(x, c), dvcv_add, x); }

dvar_vector operator-(const dvar_vector& x) { return recorded(elementwise(std::negate<>(), x), DF_dv_minus, x); }

// The derivative does not depend on k, so k is not saved.
dvar_vector operator-(double k, const dvar_vector& x) {
  return recorded(elementwise([k](double v) { return k - v; }, x), DF_cdble_dv_diff, x);
}

dvar_vector elem_prod(const dvar_vector& x, const dvar_vector& y) {
  dvar_vector z = products(times, x, y);
  // The pairs must lie beneath the positions that record_adjoint() pushes, because pass_back()
  // reads the positions first.
  varo::save_pairs(x, y);
  record_adjoint(dvdv_elem_prod, x, y, z);
  return z;
}

dvar_vector elem_prod(const dvector& c, const dvar_vector& x) {
  c.save_dvector_value();
  return recorded(products(times, c, x), cvdv_elem_prod, x);
}

dvar_vector elem_prod(const dvar_vector& x, const dvector& c) {
  c.save_dvector_value();
  return recorded(products(times, x, c), dvcv_elem_prod, x);
}

dvar_vector elem_div(const dvar_vector& x, const dvar_vector& y) {
  dvar_vector z = products(times_reciprocal, x, y);
  varo::save_pairs(x, y);
  record_adjoint(dvdv_elem_div, x, y, z);
  return z;
}

dvar_vector elem_div(const dvector& c, const dvar_vector& x) {
  dvar_vector z = products(times_reciprocal, c, x);
  // Saves the quotient in place of c, as cvdv_elem_div() expects.
  varo::save_pairs(x, z);
  record_adjoint(cvdv_elem_div, x, z);
  return z;
}

dvar_vector elem_div(const dvar_vector& x, const dvector& c) {
  c.save_dvector_value();
  return recorded(products(times_reciprocal, x, c), dvcv_elem_div, x);
}

// Records nothing: a constant shift leaves the adjoint of each cell as it is.
dvar_vector& dvar_vector::operator+=(double k) {
  for (double_and_int& cell : *this) cell.x += k;
  return *this;
}

dvar_vector& dvar_vector::operator-=(double k) { return *this += -k; }

dvar_vector& dvar_vector::operator+=(const prevariable& d) {
  record_adjoint(dv_xpluseq, *this, d);
  // The number is passed by value, so if d is an element of this vector, its own change does not
  // affect the elements after it.
  return *this += value(d);
}

dvar_vector& dvar_vector::operator-=(const prevariable& d) {
  record_adjoint(dv_xminuseq, *this, d);
  return *this -= value(d);
}

dvar_vector& dvar_vector::operator*=(double k) {
  varo::for_each_element(*this, [k](const prevariable& x) { x *= k; });
  return *this;
}

dvar_vector& dvar_vector::operator*=(const prevariable& d) {
  // An element used as the factor would change partway through. With x = (2, 3) and d the first
  // element, the copy gives (4, 6), where d itself would give (4, 12). The copy lies outside the
  // vector, so the second call goes on to the loop.
  if (varo::holds(*this, d)) return *this *= dvariable(d);
  varo::for_each_element(*this, [&d](const prevariable& x) { x *= d; });
  return *this;
}

dvar_vector& dvar_vector::operator/=(double k) {
  const double reciprocal = 1 / k;
  scale_values(*this, reciprocal);
  record_adjoint(DF_cdble_dv_diveq, *this, reciprocal);
  return *this;
}

dvar_vector& dvar_vector::operator/=(const prevariable& d) {
  // Taken before the scaling, which changes d when d is an element of this vector.
  const double reciprocal = 1 / value(d);
  scale_values(*this, reciprocal);
  // These are the quotients, not the old elements, and they go beneath the three operands recorded
  // next.
  save_dvar_vector_value();
  record_adjoint(DF_vdble_dv_diveq, *this, d, reciprocal);
  return *this;
}
