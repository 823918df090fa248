/*
 * Solves with the factors L and D and updates them in place, without ever forming B. Both
 * newton_direction and add_rank_one begin with solve_lower, and set_identity supplies the starting
 * factors.
 */
#include "minimizers/factored_hessian.hpp"

#include <algorithm>

namespace varo {

void factored_hessian::set_identity() {
  std::fill(h.begin(), h.end(), 0.0);
  for (int i = 1; i <= h.size(); ++i) h(i, i) = 1;
  dmin = 1;
}

dvector factored_hessian::solve_lower(const dvector& v) const {
  dvector t(1, h.size());
  for (int i = 1; i <= h.size(); ++i) {
    double known = 0;
    for (int j = 1; j < i; ++j) known += h(i, j) * t(j);
    t(i) = v(i) - known;
  }
  return t;
}

void factored_hessian::newton_direction(const dvector& g, const dvector& p) const {
  const dvector t = solve_lower(g);
  // Until its turn comes, p(j) gathers the sum over column j of L, so that the store is read row by row.
  for (int j = 1; j <= h.size(); ++j) p(j) = 0;
  for (int i = h.size(); i >= 1; --i) {
    // Row i of Lᵀ·p = −D⁻¹·t: the later components are complete by now, and their sum lies in
    // p(i).
    p(i) = -t(i) / h(i, i) - p(i);
    for (int j = 1; j < i; ++j) p(j) += h(i, j) * p(i);
  }
}

void factored_hessian::add_rank_one(double sigma, const dvector& v) {
  const dvector t = solve_lower(v);
  dvector multiplier(1, h.size());
  for (int i = 1; i <= h.size(); ++i) {
    double d = h(i, i) + sigma * t(i) * t(i);
    if (d <= 0) d = dmin;
    dmin = std::min(dmin, d);
    h(i, i) = d;
    multiplier(i) = sigma * t(i) / d;
    // Unless dmin stepped in, this scales sigma by old d over new d: d = 1, sigma = 1 and t = 1
    // lead to d = 2 and sigma = 0.5.
    sigma -= multiplier(i) * multiplier(i) * d;
  }
  for (int i = 2; i <= h.size(); ++i) {
    for (int j = 1; j < i; ++j) {
      // Needs the old h(i, j), so it comes before that element's update.
      v(i) -= t(j) * h(i, j);
      h(i, j) += multiplier(j) * v(i);
    }
  }
}

}  // namespace varo
