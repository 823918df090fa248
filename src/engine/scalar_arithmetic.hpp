/*
 * Computes scalar sums, differences, products and quotients on plain doubles, and hands
 * record_result the operands' addresses with the slopes the sweep will need. Sums and differences
 * pass no slopes, leaving them to the chosen adjoint function. Constant operands have no address
 * to pass.
 */
#pragma once

#include "engine/return_ring.hpp"

// Each operator records one entry and returns a slot of the return ring. None checks its operands.

inline prevariable& operator+(const prevariable& a, const prevariable& b) {
  return varo::record_result(value(a) + value(b), default_evaluation4, address(a), address(b));
}
inline prevariable& operator+(const prevariable& a, double c) {
  return varo::record_result(value(a) + c, default_evaluation1, address(a));
}
inline prevariable& operator+(double c, const prevariable& a) { return a + c; }

inline prevariable& operator-(const prevariable& a, const prevariable& b) {
  return varo::record_result(value(a) - value(b), default_evaluation4m, address(a), address(b));
}
inline prevariable& operator-(const prevariable& a, double c) {
  return varo::record_result(value(a) - c, default_evaluation1, address(a));
}
inline prevariable& operator-(double c, const prevariable& b) {
  return varo::record_result(c - value(b), default_evaluation1m, address(b));
}
inline prevariable& operator-(const prevariable& a) {
  return varo::record_result(-value(a), default_evaluation1m, address(a));
}

inline prevariable& operator*(const prevariable& a, const prevariable& b) {
  // Each address is paired with the other operand's value: for 3 * 4 the slopes are 4 and 3. They
  // are passed as numbers because the cells may hold something else by the time of the sweep.
  return varo::record_result(value(a) * value(b), default_evaluation3, address(a), value(b), address(b), value(a));
}
inline prevariable& operator*(double c, const prevariable& a) {
  return varo::record_result(c * value(a), default_evaluation2, address(a), c);
}
inline prevariable& operator*(const prevariable& a, double c) { return c * a; }

// Division is multiplication by the reciprocal, so a quotient may differ from that of two doubles in its last bit.

inline prevariable& operator/(const prevariable& a, const prevariable& b) {
  const double reciprocal = 1 / value(b);
  const double quotient = value(a) * reciprocal;
  // For 6 / 4 the reciprocal is 0.25 and the quotient 1.5, so the slopes are 0.25 for a and
  // -0.375, which is -6 / 16, for b.
  return varo::record_result(quotient, default_evaluation3, address(a), reciprocal, address(b), -quotient * reciprocal);
}
inline prevariable& operator/(const prevariable& a, double c) {
  // The reciprocal serves as both the factor and the slope.
  const double reciprocal = 1 / c;
  return varo::record_unary(a, reciprocal * value(a), reciprocal);
}
inline prevariable& operator/(double c, const prevariable& b) {
  const double reciprocal = 1 / value(b);
  const double quotient = c * reciprocal;
  // For 3 / 2 the slope is -1.5 * 0.5 = -0.75, which is -c / b².
  return varo::record_unary(b, quotient, -quotient * reciprocal);
}

// These two compare plain integers and record nothing.
inline int admax(int a, int b) { return a > b ? a : b; }
inline int admin(int a, int b) { return a > b ? b : a; }
