#pragma once

#include <cmath>

#include "engine/scalar_arithmetic.hpp"

// Unless it says otherwise, each function records one entry, returns a slot of the return ring and checks nothing.

namespace varo {

[[noreturn]] void refuse_root_of_zero();

/// mfexp outside its bounds.
prevariable& flattened_exp(const prevariable& x, double bound);

/// A power with its derivative with respect to the base. Both come from one call of the C library.
struct power {
  power(double base, double exponent) {
    const double lower = std::pow(base, exponent - 1);
    // At a base of 0 the lower power may be infinite, and its product with 0 not a number.
    value = base == 0 ? std::pow(base, exponent) : base * lower;
    slope = base == 0 && exponent == 0 ? 0 : exponent * lower;
  }

  double value;
  double slope;
};

/// The derivative of a power with respect to its exponent.
inline double exponent_slope(double base, double exponent, double power) {
  return base == 0 && exponent > 0 ? 0 : std::log(base) * power;
}

}  // namespace varo

// Exponentials and logarithms.

inline prevariable& exp(const prevariable& x) {
  const double e = std::exp(value(x));
  return varo::record_unary(x, e, e);
}

/// exp(x) for x within ±bound. Beyond, it goes on smoothly towards twice exp(bound) and half exp(-bound).
inline dvariable mfexp(const prevariable& x, double bound = 60) {
  return std::fabs(value(x)) <= bound ? exp(x) : varo::flattened_exp(x, bound);
}

inline prevariable& log(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::log(v), [v] { return 1 / v; });
}

/// The derivative takes log(10) to eight digits.
inline prevariable& log10(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::log10(v), [v] { return 1 / v / 2.3025851; });
}

inline prevariable& ldexp(const prevariable& x, int n) {
  return varo::record_unary(x, std::ldexp(value(x), n), [n] { return std::ldexp(1.0, n); });
}

// Powers and roots.

inline prevariable& square(const prevariable& x) {
  const double v = value(x);
  return varo::record_result(v * v, default_evaluation2, address(x), v + v);
}

/// Stops the run at 0, even while recording is off.
inline prevariable& sqrt(const prevariable& x) {
  if (value(x) == 0) varo::refuse_root_of_zero();
  const double s = std::sqrt(value(x));
  return varo::record_unary(x, s, [s] { return 1 / (s + s); });
}

/// The square root too, not the square.
inline prevariable& sqr(const prevariable& x) { return sqrt(x); }

/// 1 / x, as a variable of its own.
inline dvariable inv(const prevariable& x) { return 1.0 / x; }

inline prevariable& pow(const prevariable& x, double exponent) {
  const varo::power p(value(x), exponent);
  return varo::record_unary(x, p.value, p.slope);
}

inline prevariable& pow(double base, const prevariable& y) {
  const double w = value(y);
  const double p = std::pow(base, w);
  return varo::record_unary(y, p, [=] { return varo::exponent_slope(base, w, p); });
}

inline prevariable& pow(const prevariable& x, const prevariable& y) {
  const double v = value(x), w = value(y);
  const varo::power p(v, w);
  return varo::record_result(p.value, default_evaluation, address(x), p.slope, address(y),
                             [=] { return varo::exponent_slope(v, w, p.value); });
}

inline double upick(double x) { return x * x; }

// Trigonometric and hyperbolic functions.

inline prevariable& sin(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::sin(v), [v] { return std::cos(v); });
}

inline prevariable& cos(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::cos(v), [v] { return -std::sin(v); });
}

inline prevariable& tan(const prevariable& x) {
  const double t = std::tan(value(x));
  return varo::record_unary(x, t, 1 + t * t);
}

inline prevariable& asin(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::asin(v), [v] { return 1 / std::sqrt(1 - v * v); });
}

inline prevariable& acos(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::acos(v), [v] { return -1 / std::sqrt(1 - v * v); });
}

inline prevariable& atan(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::atan(v), [v] { return 1 / (1 + v * v); });
}

/// The arctangent of a / b, in three entries. Unlike the C library's, it lies within ±π/2 whatever the signs.
inline prevariable& atan2(const prevariable& a, const prevariable& b) { return atan(dvariable(a / b)); }
inline prevariable& atan2(const prevariable& a, double b) { return atan(dvariable(a / b)); }
inline prevariable& atan2(double a, const prevariable& b) { return atan(dvariable(a / b)); }

/// atan(x) / 2.8, not the logistic function.
inline prevariable& sigmoid(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::atan(v) / 2.8, [v] { return 1 / ((v * v + 1) * 2.8); });
}

inline prevariable& sinh(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::sinh(v), [v] { return std::cosh(v); });
}

inline prevariable& cosh(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::cosh(v), [v] { return std::sinh(v); });
}

inline prevariable& tanh(const prevariable& x) {
  const double t = std::tanh(value(x));
  return varo::record_unary(x, t, 1 - t * t);
}

// Absolute values.

/// The slope at 0 is 1.
inline prevariable& fabs(const prevariable& x) {
  const double v = value(x);
  return varo::record_unary(x, std::fabs(v), v >= 0 ? 1.0 : -1.0);
}

/// The absolute value with its corner, within ±0.001, replaced by a cubic that joins it smoothly.
inline prevariable& sfabs(const prevariable& x) {
  const double v = value(x), size = std::fabs(v);
  if (size > 0.001) return fabs(x);
  return varo::record_unary(x, v * v * (2000 - 1000000 * size), v * (4000 - 3000000 * size));
}
