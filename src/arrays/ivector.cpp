/*
 * Handles an integer vector's conversion, assignment and arithmetic mostly by handing over to
 * shared templates; the sum of squares and the partial clearing loop over the elements here.
 */
#include "arrays/ivector.hpp"

#include <functional>

#include "arrays/dvector.hpp"

ivector::ivector(const dvector& values) { convert(values); }

ivector& ivector::operator=(const ivector& source) {
  // Two unallocated vectors also compare as sharing, since both pointers are null, hence the first
  // test.
  if (allocated() && shares_elements_with(source)) return *this;
  return assign(source, " Array sizes do not match in ivector operator =(_CONST ivector&)\n");
}

ivector& ivector::operator=(int value) {
  fill(value);
  return *this;
}

int norm2(const ivector& u) {
  // Signed overflow would be undefined. Unsigned wraps, and -3, held as 2^32 - 3, still squares to
  // 9.
  unsigned total = 0;
  for (const unsigned x : u) total += x * x;
  return static_cast<int>(total);
}

void clean(const ivector& u, int level) {
  for (int i = u.indexmax(); i > level && i >= u.indexmin(); --i) u[i] = 0;
}

int ivector_check(const ivector& u, int lb, int ub) { return u.indexmin() != lb || u.indexmax() != ub; }

ivector operator+(const ivector& a, const ivector& b) { return varo::mapped(a, std::plus<>(), b); }
ivector operator-(const ivector& a, const ivector& b) { return varo::mapped(a, std::minus<>(), b); }
