#pragma once

#include <optional>

#include "arrays/dmatrix.hpp"

namespace varo {

/// Whether no active parameter lies beyond one of its bounds. There must be n of them.
bool parameters_are_within_bounds(int n);

/// The random walk of a Metropolis-Hastings chain: correlated steps in the parameters' external values.
class bounded_proposals {
 public:
  /// Steps are normal until read_options() chooses otherwise. Stops the run unless the covariance is finite and
  /// positive definite.
  explicit bounded_proposals(const dmatrix& covariance);

  /// Reads "-mcu" and "-mcgrope".
  void read_options();

  /// Moves the active parameters by one step. Returns the log density of that step less that of the step back, or
  /// nothing for a step that must be rejected unseen, because it does not end strictly inside the bounds.
  std::optional<double> displace_parameters(long& seed) const;

  /// Lengthens all steps by the factor.
  void stretch(double factor);

  /// The product of the factors so far.
  double scale() const { return scale_; }

  /// The logarithm of the determinant of the steps' Cholesky factor.
  double log_volume() const;

 private:
  enum class family { normal, uniform, probing };

  dvector draw_step(long& seed, double& log_density) const;
  double log_density_of(const dvector& step) const;

  int n_;
  dmatrix factor_;
  dmatrix inverse_factor_;
  dmatrix limits_{1, 2, 1, n_};  ///< The lowest and the highest step open to each parameter.
  double scale_ = 1;
  family family_ = family::normal;
  double cauchy_share_ = 0.05;
};

}  // namespace varo
