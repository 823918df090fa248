/*
 * Stateless numerical helpers, each of which works out its result from its arguments alone.
 */
#include "uncertainty/profile/utilities.hpp"

#include <ostream>

#include "arrays/vector_math.hpp"
#include "numerics/eigen.hpp"
#include "numerics/products.hpp"

dvector smooth(const dvector& v) {
  const int a = v.indexmin(), b = v.indexmax(), quarter = v.size() / 4;
  dvector s(a, b);
  for (int j = a; j <= b; ++j) {
    // With elements 1 to 12 a quarter is 3, so 3, 4, 9 and 10 are averaged here, 5 to 8 are
    // copied, and the two at each end are replaced below.
    const bool averaged = j >= a + 2 && j <= b - 2 && (j <= a + quarter || j >= b - quarter);
    s(j) = averaged ? 0.1 * v(j - 2) + 0.2 * v(j - 1) + 0.4 * v(j) + 0.2 * v(j + 1) + 0.1 * v(j + 2) : v(j);
  }
  if (v.size() < 3) return s;

  // The end weights also sum to 1, so a constant vector stays constant. With three elements a + 1
  // and b - 1 are the same one, and both formulas agree.
  s(a) = 0.8 * v(a) + 0.2 * v(a + 1);
  s(a + 1) = 0.2 * v(a) + 0.6 * v(a + 1) + 0.2 * v(a + 2);
  s(b - 1) = 0.6 * v(b - 1) + 0.2 * v(b) + 0.2 * v(b - 2);
  s(b) = 0.8 * v(b) + 0.2 * v(b - 1);
  return s;
}

double polint(const double* xs, const double* ys, double x) {
  double total = 0;
  for (int i = 1; i <= 3; ++i) {
    // Picks the other two points in rotation: 2 and 3 for point 1, 3 and 1 for point 2, 1 and 2
    // for point 3.
    const double p = xs[i % 3 + 1], q = xs[(i + 1) % 3 + 1];
    const double denominator = (xs[i] - p) * (xs[i] - q);
    if (denominator == 0) return ys[i];
    total += (x - p) * (x - q) / denominator * ys[i];
  }
  return total;
}

dmatrix trans(const dvector& v) {
  return varo::tabulate(v.indexmin(), v.indexmax(), 1, 1, [&v](int i, int) { return v(i); });
}

void get_ee(const dmatrix& h, std::ostream& out) {
  dvector values(1, h.rowsize());
  const dmatrix vectors = eigenvectors(h, values);
  vectors.colshift(h.colmin());
  for (int i = 1; i <= values.size(); ++i) out << values(i) << "  " << vectors(i) * (h * vectors(i)) << "\n";
}
