#include "engine/scalar_functions.hpp"

#include "base/fatal.hpp"

void varo::refuse_root_of_zero() { fatal(1, "Attempting to take the derivative of sqrt(prevariable x) at x=0\n"); }

prevariable& varo::flattened_exp(const prevariable& x, double bound) {
  // One statement for each factor fixes the order of the entries, and with it the rounding of the derivative.
  if (x > bound) {
    const prevariable& once = 1 + x - bound;
    const prevariable& twice = 1 + 2 * (x - bound);
    return std::exp(bound) * twice / once;
  }
  const prevariable& twice = 1 + 2 * (-x - bound);
  const prevariable& once = 1 - x - bound;
  return std::exp(-bound) * once / twice;
}
