#pragma once

#include "engine/dvariable.hpp"

// Maps between an unbounded internal value x and an external value v within min..max. With equal bounds every x gives
// that bound, at no penalty, and the inverse is 0.

// The ordinary transform is a sine of period 4 or, while gradient_structure::Hybrid_bounded_flag is set, the logistic
// function. Only the sine form has a penalty, which is 0 at the midpoint and grows towards the bounds.

/// v, with the penalty added to pen. With a scale s, v at x / s.
dvariable boundp(const prevariable& x, double min, double max, const prevariable& pen);
dvariable boundp(const prevariable& x, double min, double max, const prevariable& pen, double s);

/// v, which in the sine form can reach the bounds.
double boundp(double x, double min, double max);

/// v, with a penalty a thousand times that of the differentiable form added to pen.
double boundp(double x, double min, double max, double& pen);

/// x, times s. A v outside the bounds is reported and moved just inside them.
double boundpin(double v, double min, double max, double s = 1);
inline double boundpin(const prevariable& v, double min, double max, double s = 1) {
  return boundpin(value(v), min, max, s);
}

/// dv/dx.
dvariable dfboundp(const prevariable& x, double min, double max);
double ndfboundp(double x, double min, double max, double unused = 0);

/// d²v/dx² by differences, each of whose three evaluations adds its penalty to pen.
double nd2fboundp(double x, double min, double max, double& pen);
inline double nd2fboundp(double x, double min, double max, double&& pen = 0) { return nd2fboundp(x, min, max, pen); }

// The arctangent transform that bounded vectors use during MCMC. It has no penalty.

/// v.
double set_value_mc(double x, double min, double max);
dvariable set_value_mc(const prevariable& x, double min, double max);

/// x. A value on or beyond a bound gives the x that comes closest to that bound.
double set_value_inv_mc(double v, double min, double max);
inline double set_value_inv_mc(const prevariable& v, double min, double max) {
  return set_value_inv_mc(value(v), min, max);
}

/// dv/dx by differences.
double ndfboundp_mc(double x, double min, double max, double unused = 0);

/// An arctangent transform with a quadratic penalty beyond ±12, and its inverse, which reports and moves a v that is
/// not above min.
dvariable dfatan1(const dvariable& x, double min, double max, const prevariable& pen);
double dftinv(double v, double min, double max);

inline double dmin(double a, double b) { return a < b ? a : b; }
inline double dmax(double a, double b) { return a > b ? a : b; }

namespace varo {

/// x / scale, in a slot of the return ring; x itself for a scale of 0.
prevariable unscaled(const prevariable& x, double scale);

/// How a parameter's external values follow from its internal ones.
struct transform {
  enum class shape {
    identity,
    ordinary,
    straight_through,  ///< The ordinary one's values, recorded with the slope 1.
    arctangent
  };

  /// The transform of a lone bounded scalar, which initial_params::straight_through_flag may vary.
  static transform of_scalar(double min, double max, double scale);

  bool is_bounded() const { return form != shape::identity; }

  /// Gives v its value at x, recording that, and adds any penalty to pen.
  void assign(const prevariable& v, const prevariable& x, const prevariable& pen) const;

  /// The internal value of v.
  double inverse(double v) const;

  /// dv/dx and d²v/dx².
  double slope(double x) const;
  dvariable slope(const prevariable& x) const;
  double curvature(double x) const;

  shape form = shape::identity;
  double min = 0;
  double max = 0;
  double scale = 0;  ///< Internal values are this many times what they would be without it; 0 means none.

 private:
  double factor() const { return scale == 0 ? 1 : scale; }
};

}  // namespace varo
