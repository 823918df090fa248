/*
 * Converts integer vectors to doubles, does arithmetic in place and picks elements by a list of
 * indices. The compound operators change the existing elements and return the vector itself, so
 * they can be chained. Those that take a second vector first demand equal bounds, since one loop
 * index serves both.
 */
#include "arrays/dvector.hpp"

#include <functional>

#include "arrays/ivector.hpp"
#include "arrays/lvector.hpp"
#include "arrays/walk.hpp"

namespace {

// The result takes its bounds from the indices, not from the source: indices 1..3 holding 5, 2, 5
// give a vector 1..3 of source[5], source[2], source[5]. Entries may repeat, and must fit in an
// int even when they come as longs.
template <class Indices>
dvector gather(const dvector& source, const Indices& indices) {
  dvector result;
  result.allocate(indices);
  varo::for_each_element(
      result, [&source](double& y, auto i) { y = source[static_cast<int>(i)]; }, indices);
  return result;
}

}  // namespace

dvector::dvector(const ivector& values) { convert(values); }

dvector::dvector(const lvector& values) { convert(values); }

dvector& dvector::operator=(double value) {
  fill(value);
  return *this;
}

dvector& dvector::operator+=(const dvector& w) {
  varo::require_same_range(*this, w, 21, " Incompatible array bounds in dvector& operator += (_CONST dvector&)\n");
  for (int i = index_min; i <= index_max; ++i) v[i] += w[i];
  return *this;
}

dvector& dvector::operator-=(const dvector& w) {
  varo::require_same_range(*this, w, 21, " Incompatible array bounds in dvector& operator -= (_CONST dvector&)\n");
  for (int i = index_min; i <= index_max; ++i) v[i] -= w[i];
  return *this;
}

dvector& dvector::operator+=(double d) {
  for (double& x : *this) x += d;
  return *this;
}

dvector& dvector::operator-=(double d) { return *this += -d; }

dvector& dvector::operator*=(double d) {
  for (double& x : *this) x *= d;
  return *this;
}

dvector& dvector::operator/=(double d) {
  // Divides each element, since multiplying by 1 / d would round twice.
  for (double& x : *this) x /= d;
  return *this;
}

dvector dvector::operator-() const { return varo::mapped(*this, std::negate<>()); }

dvector dvector::operator()(const ivector& indices) const { return gather(*this, indices); }

dvector dvector::operator()(const lvector& indices) const { return gather(*this, indices); }

void shape_check(const dvector& a, const dvector& b, const char* operation) {
  if (!varo::same_range(a, b)) varo::fatal(1, " Vector sizes do no match in", operation, "\n");
}
