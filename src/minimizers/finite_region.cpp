/*
 * Tests a point's value and gradient for infinities and NaNs; a bad starting point ends the run
 * with a message about the first such number, value before gradient, counting components from 1.
 */
#include "minimizers/finite_region.hpp"

#include <algorithm>
#include <cmath>

#include "base/fatal.hpp"

namespace varo {

bool is_finite_point(double f, const double* g, int n) {
  return std::isfinite(f) && std::all_of(g, g + n, [](double component) { return std::isfinite(component); });
}

void require_finite_start(double f, const double* g, int n) {
  if (!std::isfinite(f)) fatal(1, "Error -- the function value at the starting point is not finite\n it is ", f, "\n");
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(g[i])) {
      fatal(1, "Error -- the gradient at the starting point is not finite\n component ", i + 1, " is ", g[i], "\n");
    }
  }
}

}  // namespace varo
