#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"
#include "arrays/walk.hpp"

namespace varo {

/// Builds a step factor·z one coordinate of z at a time. As the factor is lower triangular, the earlier coordinates
/// leave z(i) one interval that keeps element i of the step within its bounds; choose(i, from, to) returns z(i).
/// The step is added to step and taken off both bounds.
template <class Choose>
void walk_step(int n, const dvector& lower, const dvector& upper, const dmatrix& factor, const dvector& step,
               Choose choose) {
  for (int i = 1; i <= n; ++i) {
    const double z = choose(i, lower(i) / factor(i, i), upper(i) / factor(i, i));
    for (int j = i; j <= n; ++j) {
      const double move = factor(j, i) * z;
      step(j) += move;
      lower(j) -= move;
      upper(j) -= move;
    }
  }
}

inline dvector zero_step(int n) {
  dvector step(1, n);
  step.initialize();
  return step;
}

/// The step of such a walk; the bounds are left alone.
template <class Choose>
dvector step_within(int n, const dvector& lower, const dvector& upper, const dmatrix& factor, Choose choose) {
  dvector step = zero_step(n);
  walk_step(n, copy_of(lower), copy_of(upper), factor, step, choose);
  return step;
}

}  // namespace varo
