/*
 * Implements element-wise arithmetic, reductions and statistics on constant vectors. Vector
 * results come from varo::mapped, which allocates a new vector with the first operand's bounds and
 * leaves the operands alone. Operations on two vectors check the bounds first, because both
 * operands are then indexed over one range. The statistics build on each other: std_dev uses var,
 * var uses norm and mean, and norm rests on the dot product.
 */
#include "arrays/vector_math.hpp"

#include <algorithm>
#include <functional>
#include <numeric>

#include "arrays/walk.hpp"

namespace {

using varo::mapped;

void require_same_bounds(const dvector& a, const dvector& b, const char* operation) {
  if (varo::same_range(a, b)) return;
  varo::fatal(1, "Index bounds do not match in dvector ", operation, "(_CONST dvector&,_CONST dvector&)\n");
}

template <class Function>
dvector combined(const dvector& a, const dvector& b, const char* operation, Function function) {
  require_same_bounds(a, b, operation);
  return mapped(a, function, b);
}

// The parameter type selects the double(double) form of overloaded names such as std::sin, and the
// scalar square and cube rather than the vector functions of the same name.
dvector each(const dvector& v, double (*function)(double)) { return mapped(v, function); }

void require_elements(const dvector& v, const char* operation) {
  if (v.size() < 1) varo::fatal(1, "Error in ", operation, "(const dvector&) -- the vector is empty\n");
}

}  // namespace

double operator*(const dvector& a, const dvector& b) {
  require_same_bounds(a, b, "operator * ");
  long double total = 0;
  // Casting one factor makes the product long double too, so the result is cut to double once, at
  // the return.
  for (int i = a.indexmin(); i <= a.indexmax(); ++i) total += static_cast<long double>(a[i]) * b[i];
  return static_cast<double>(total);
}

dvector operator+(const dvector& a, const dvector& b) { return combined(a, b, "operator + ", std::plus<>()); }
// Order matters here and in elem_div: the element of a is passed as the left operand.
dvector operator-(const dvector& a, const dvector& b) { return combined(a, b, "operator - ", std::minus<>()); }
dvector elem_prod(const dvector& a, const dvector& b) { return combined(a, b, "elem_prod", std::multiplies<>()); }
dvector elem_div(const dvector& a, const dvector& b) { return combined(a, b, "elem_div", std::divides<>()); }

dvector operator+(double d, const dvector& a) { return a + d; }
dvector operator+(const dvector& a, double d) {
  return mapped(a, [d](double x) { return x + d; });
}
dvector operator-(double d, const dvector& a) {
  return mapped(a, [d](double x) { return d - x; });
}
dvector operator-(const dvector& a, double d) { return a + -d; }
dvector operator*(double d, const dvector& a) { return a * d; }
dvector operator*(const dvector& a, double d) {
  return mapped(a, [d](double x) { return x * d; });
}
dvector operator/(double d, const dvector& a) {
  return mapped(a, [d](double x) { return d / x; });
}
dvector operator/(const dvector& a, double d) {
  return mapped(a, [d](double x) { return x / d; });
}

dvector sin(const dvector& v) { return each(v, std::sin); }
dvector cos(const dvector& v) { return each(v, std::cos); }
dvector tan(const dvector& v) { return each(v, std::tan); }
dvector sinh(const dvector& v) { return each(v, std::sinh); }
dvector cosh(const dvector& v) { return each(v, std::cosh); }
dvector tanh(const dvector& v) { return each(v, std::tanh); }
dvector asin(const dvector& v) { return each(v, std::asin); }
dvector acos(const dvector& v) { return each(v, std::acos); }
dvector atan(const dvector& v) { return each(v, std::atan); }
dvector exp(const dvector& v) { return each(v, std::exp); }
dvector log(const dvector& v) { return each(v, std::log); }
dvector log10(const dvector& v) { return each(v, std::log10); }
dvector fabs(const dvector& v) { return each(v, std::fabs); }
dvector sqrt(const dvector& v) { return each(v, std::sqrt); }
dvector sqr(const dvector& v) { return sqrt(v); }
dvector square(const dvector& v) { return each(v, square); }
dvector cube(const dvector& v) { return each(v, cube); }

dvector pow(const dvector& v, double exponent) {
  return mapped(v, [exponent](double x) { return std::pow(x, exponent); });
}

// The cast selects the double overload; without it the call would pick this function again and
// never end.
dvector pow(const dvector& v, int exponent) { return pow(v, static_cast<double>(exponent)); }

dvector pow(double base, const dvector& v) {
  return mapped(v, [base](double x) { return std::pow(base, x); });
}

dvector pow(const dvector& bases, const dvector& exponents) {
  shape_check(bases, exponents, "dvector pow(_CONST dvector& v1,_CONST dvector& v2)");
  // std::pow is overloaded, so its bare name cannot be deduced as a template argument; the lambda
  // can.
  const auto power = [](double base, double exponent) { return std::pow(base, exponent); };
  return mapped(bases, power, exponents);
}

// The start value 0.0 makes the accumulator a double; an int 0 would cut the partial sums to whole
// numbers.
double sum(const dvector& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

double mean(const dvector& v) { return sum(v) / v.size(); }

double norm2(const dvector& v) { return v * v; }

double norm(const dvector& v) {
  const double squares = norm2(v);
  // Zero and NaN fail the test and are returned as they are.
  return squares > 0 ? std::pow(squares, 0.5) : squares;
}

double max(const dvector& v) {
  require_elements(v, "max");
  return *std::max_element(v.begin(), v.end());
}

double min(const dvector& v) {
  require_elements(v, "min");
  return *std::min_element(v.begin(), v.end());
}

// Computes the mean of the squares less the square of the mean; norm / sqrt(n), squared, is the
// mean of the squares. For {1, 3} norm2 is 10, so that mean is 10 / 2 = 5, the mean is 2, and the
// result is 5 - 4 = 1.
double var(const dvector& v) {
  // Rounding can take the difference below 0 when the elements are equal.
  return std::max(square(norm(v) / std::sqrt(v.size())) - square(mean(v)), 0.0);
}

double std_dev(const dvector& v) { return std::sqrt(var(v)); }
