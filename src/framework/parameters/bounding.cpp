/*
 * Converts between unbounded internal values and the bounded values of parameters, and gives the
 * slopes and curvatures of that mapping. The templates hold the sine, logistic and arctangent
 * formulas for plain and differentiable numbers alike; the free functions add penalties, bounds
 * checks and differences. transform picks among them by its shape and takes care of the scale, by
 * which it divides x beforehand. The flag for the logistic form is read anew on use, so a value
 * and its inverse agree only while it stays the same.
 */
#include "framework/parameters/bounding.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/hooks.hpp"
#include "engine/scalar_functions.hpp"
#include "framework/parameters/initial_params.hpp"

// Stored estimates and chains depend on every digit of the constants here, the rough values of π included.

namespace {

constexpr double half_pi = 1.5707963267948966;
constexpr double mc_pi = 3.1415927;
// The reciprocal of mc_pi rather than of π, so that arctangent_value() and set_value_inv_mc() undo
// each other.
constexpr double inverse_mc_pi = 0.31830988148145367;
constexpr double dfatan_pi = 3.1415926;

// Amplitudes of the sine that keep v strictly inside its bounds.
constexpr double recorded_amplitude = 0.4999999999999999;
constexpr double plain_amplitude = 0.499999999999999;

// Differences have this step, and are one-sided where they would come near the turning points of the sine.
constexpr double step = 1e-6;
constexpr double central_limit = 0.99999;

// The templates serve for constant and for differentiable values.
using std::atan, std::cos, std::exp, std::log, std::sin;

bool logistic_form() { return gradient_structure::Hybrid_bounded_flag != 0; }

/// How far v lies from min towards max, in the sine form.
template <class Number>
decltype(auto) sine_fraction(const Number& x, double amplitude) {
  return amplitude * sin(half_pi * x) + 0.5;
}

// Both branches are the same function; from -20 down the second avoids exp(-x), which overflows
// for x under about -709.
template <class Number>
decltype(auto) logistic_fraction(const Number& x) {
  return x > -20 ? 1 / (1 + exp(-x)) : exp(x) / (1 + exp(x));
}

template <class Number>
decltype(auto) logistic_slope(const Number& x) {
  const auto& e = x > -20 ? exp(-x) : exp(x);
  return e / ((1 + e) * (1 + e));
}

template <class Number>
decltype(auto) sine_slope(const Number& x, double range) {
  return range * plain_amplitude * half_pi * cos(half_pi * x);
}

/// Subtracts from pen a multiple of log(4t(1 - t)), which is 0 at the midpoint and finite at the bounds.
template <class Penalty, class Number>
void penalise(Penalty& pen, const Number& t, double weight, double range) {
  // The 1e-40 keeps the logarithms finite when t is 0 or 1: with weight 0.001 and range 1, t = 0
  // adds about 0.0907. Equal bounds would divide by zero.
  if (range != 0) pen -= weight / range * (log(t + 1e-40) + log(1 - t + 1e-40) + std::log(4.0));
}

template <class Number>
decltype(auto) arctangent_value(const Number& x, double min, double max) {
  return min + (max - min) * (atan(x) * inverse_mc_pi + 0.5);
}

double angle_of(double v, double min, double max, double pi) {
  return min == max ? 0 : ((v - min) / (max - min) - 0.5) * pi;
}

// The step inwards is 0.001 or, for a range under 0.1, a hundredth of the range: 0.0005 for bounds
// 0 and 0.05.
double just_above(double min, double max) { return dmin(min + 0.001, min + 0.01 * (max - min)); }
double just_below(double min, double max) { return dmax(max - 0.001, max - 0.01 * (max - min)); }

void report_out_of_bounds(double v, double min, double max) {
  varo::print("variable out of bounds in boundpin: variable = %lg; min = %lg; max = %lg\n", v, min, max);
}

void assign_straight_through(const prevariable& v, const prevariable& x, double min, double max,
                             const prevariable& pen) {
  v = x;
  // Replaces the value after the recorded copy, so derivatives pass to x as if v were x itself.
  // The penalty below is computed from v and reaches x with that same slope of 1.
  value(v) = boundp(value(x), min, max);
  const dvariable t = (v - min) / (max - min);
  penalise(pen, t, 1e-6, max - min);
}

}  // namespace

dvariable boundp(const prevariable& x, double min, double max, const prevariable& pen) {
  const varo::return_bracket bracket;
  if (logistic_form()) return min + (max - min) * logistic_fraction(x);
  const prevariable& t = sine_fraction(x, recorded_amplitude);
  penalise(pen, t, 1e-6, max - min);
  return min + (max - min) * t;
}

dvariable boundp(const prevariable& x, double min, double max, const prevariable& pen, double s) {
  return boundp(x / s, min, max, pen);
}

double boundp(double x, double min, double max) {
  return min + (max - min) * (logistic_form() ? logistic_fraction(x) : sine_fraction(x, 0.5));
}

double boundp(double x, double min, double max, double& pen) {
  if (logistic_form()) return boundp(x, min, max);
  const double t = sine_fraction(x, plain_amplitude);
  penalise(pen, t, 0.001, max - min);
  return min + (max - min) * t;
}

double boundpin(double v, double min, double max, double s) {
  if (v < min) {
    report_out_of_bounds(v, min, max);
    v = just_above(min, max);
  }
  if (v > max) {
    report_out_of_bounds(v, min, max);
    v = just_below(min, max);
  }
  if (min == max) return 0;
  // The two 1e-20 terms keep the result finite at the bounds: with bounds 0 and 1 and s = 1 they
  // give about -46 and 46.
  if (logistic_form()) return s * -std::log((max - v) / (v - min + 1e-20) + 1e-20);
  // With bounds 0 and 10 and s = 1, v = 7.5 gives asin(0.5) / half_pi = 1/3, which boundp() turns
  // back into 7.5.
  return s * (std::asin(2 * (v - min) / (max - min) - 1) / half_pi);
}

dvariable dfboundp(const prevariable& x, double min, double max) {
  const varo::return_bracket bracket;
  if (!logistic_form()) return sine_slope(x, max - min);
  const prevariable& g = logistic_slope(x);
  // The exponential underflows to 0 for x beyond about ±745. The message does not stop the run,
  // and the slope returned is 0.
  if (g == 0) std::cout << "error in dfboundp" << std::endl;
  return (max - min) * g;
}

double ndfboundp(double x, double min, double max, double) {
  return logistic_form() ? (max - min) * logistic_slope(x) : sine_slope(x, max - min);
}

double nd2fboundp(double x, double min, double max, double& pen) {
  const auto f = [&](int steps) { return boundp(x + steps * step, min, max, pen); };
  // Near an end the three points lie on the inner side of x. The divisor is the step squared.
  if (x < -central_limit) return (f(0) - 2 * f(1) + f(2)) / 1e-12;
  if (x > central_limit) return (f(-2) - 2 * f(-1) + f(0)) / 1e-12;
  return (f(1) - 2 * f(0) + f(-1)) / 1e-12;
}

double set_value_mc(double x, double min, double max) { return arctangent_value(x, min, max); }
dvariable set_value_mc(const prevariable& x, double min, double max) { return arctangent_value(x, min, max); }

double set_value_inv_mc(double v, double min, double max) {
  // mc_pi exceeds π: at a bound the angle would pass the tangent's pole, and the value come back at the other bound.
  return std::tan(std::clamp(angle_of(v, min, max, mc_pi), -half_pi, half_pi));
}

double ndfboundp_mc(double x, double min, double max, double) {
  const auto f = [=](int steps) { return set_value_mc(x + steps * step, min, max); };
  // Twice the slope over one step, less the slope over two, cancels the first-order error of a
  // one-sided difference. For x² at 0 with step h the parts are 2h and 2h, leaving the true slope
  // 0.
  if (x < -central_limit) return 2 * (f(1) - f(0)) / step - (f(2) - f(0)) / (2 * step);
  if (x > central_limit) return 2 * (f(0) - f(-1)) / step - (f(0) - f(-2)) / (2 * step);
  return (f(1) - f(-1)) / (2 * step);
}

dvariable dfatan1(const dvariable& x, double min, double max, const prevariable& pen) {
  // Both penalties start with value and slope 0 at ±12, so nothing jumps there; x = 14 adds 0.4.
  if (x < -12) pen += 0.1 * square(x + 12);
  if (x > 12) pen += 0.1 * square(x - 12);
  return (atan(x) / dfatan_pi + 0.5) * (max - min) + min;
}

double dftinv(double v, double min, double max) {
  if (v <= min) {
    varo::print("variable out of bounds in dftinv\nvariable = %lglower bound = %lgupper bound = %lg\n", v, min, max);
    v = just_above(min, max);
  }
  return std::tan(angle_of(v, min, max, dfatan_pi));
}

namespace varo {

prevariable unscaled(const prevariable& x, double scale) { return scale == 0 ? x : x / scale; }

transform transform::of_scalar(double min, double max, double scale) {
  // Equal bounds keep the ordinary form, because the straight-through one divides by the range.
  const bool straight = initial_params::straight_through_flag && scale == 0 && min != max;
  return {straight ? shape::straight_through : shape::ordinary, min, max, scale};
}

void transform::assign(const prevariable& v, const prevariable& x, const prevariable& pen) const {
  const prevariable u = unscaled(x, scale);
  if (form == shape::ordinary) {
    v = boundp(u, min, max, pen);
  } else if (form == shape::identity) {
    v = u;
  } else if (form == shape::arctangent) {
    v = arctangent_value(u, min, max);
  } else {
    assign_straight_through(v, u, min, max, pen);
  }
}

double transform::inverse(double v) const {
  // Undoes assign(), which divides by the scale: with scale 10, v = 3 is stored as 30.
  if (!is_bounded()) return factor() * v;
  return factor() * (form == shape::arctangent ? set_value_inv_mc(v, min, max) : boundpin(v, min, max));
}

double transform::slope(double x) const {
  if (!is_bounded()) return 1 / factor();
  const double u = x / factor();
  return (form == shape::arctangent ? ndfboundp_mc(u, min, max) : ndfboundp(u, min, max)) / factor();
}

dvariable transform::slope(const prevariable& x) const {
  if (!is_bounded()) return 1 / factor();
  const prevariable u = unscaled(x, scale);
  // A closed form, since ndfboundp_mc() works on plain numbers and would record nothing. A
  // straight-through transform takes the ordinary slope below, not the 1 recorded by assign().
  if (form == shape::arctangent) return (max - min) * inverse_mc_pi / factor() / (1 + square(u));
  return dfboundp(u, min, max) / factor();
}

double transform::curvature(double x) const {
  if (!is_bounded()) return 0;
  const double u = x / factor();
  // The derivative of 1 / (1 + u²) is itself times -2u / (1 + u²), so slope() supplies the
  // remaining factors.
  if (form == shape::arctangent) return -2 * u / (1 + u * u) * slope(x) / factor();
  return nd2fboundp(u, min, max) / (factor() * factor());
}

}  // namespace varo
