/*
 * Draws trial deviates with their log densities, and turns a deviate d into a move of a bounded
 * value together with the slope of that move.
 */
#include "framework/parameters/displacement.hpp"

#include <cmath>

#include "arrays/dvector.hpp"
#include "numerics/distributions.hpp"
#include "numerics/random.hpp"

namespace {

/// A uniform deviate that keeps clear of 0 and 1.
double inner_uniform(long& seed) {
  while (true) {
    const double u = better_rand(seed);
    // Drawing again, rather than clamping, piles up no probability at the cut-offs.
    if (u >= 0.0001 && u <= 0.9999) return u;
  }
}

double deviate(int kind, long& seed) {
  if (kind == 0) return inv_cumd_norm(inner_uniform(seed));
  if (kind == 1) return inv_cumd_cauchy(inner_uniform(seed));
  if (kind == 2) return inv_cumd_norm(inner_uniform(seed)) / 3;
  return 0;
}

}  // namespace

double new_value_mc(double& jac, double x, double min, double max, double d, double w) {
  const double direction = d > 0 ? 1 : -1;
  const double room = d > 0 ? max - x : x - min;
  const double unit = ssmin(w, room / 2);
  const double free_room = 0.9 * room;
  // Settled once for d, so both distances in jac come from the same formula. With room 10, w = 5
  // and d = 2, f is 10, beyond 9, and the move is 9 + 1 * 1/2 = 9.5.
  const bool squeezed = std::fabs(d) * unit > free_room;
  const auto distance = [=](double steps) {
    const double f = direction * steps * unit;
    return squeezed ? free_room + 0.1 * room * (f - free_room) / (f - free_room + 1) : f;
  };
  jac = 1e6 * direction * (distance(d + 1e-6) - distance(d));
  return x + direction * distance(d);
}

void multivariate_mixture(const dvector& y, int n, long& seed, double& ln, double& lc, double& ls, int kind) {
  const double standard_constant = 0.5 * std::log(6.2831854);
  // A standard deviation of 1/3 makes the density's peak 3 times as high, hence the log 3.
  const double narrow_constant = standard_constant - std::log(3.0);
  ln = lc = ls = 0;
  for (int i = 1; i <= n; ++i) {
    y(i) = deviate(kind, seed);
    ln -= y(i) * y(i) / 2 + standard_constant;
    ls -= 4.5 * y(i) * y(i) + narrow_constant;
    lc += log_density_cauchy(y(i));
  }
}
