#include "arrays/ivector.hpp"

#include <functional>

#include "arrays/dvector.hpp"
#include "arrays/walk.hpp"

using varo::mapped;

ivector::ivector(const dvector& values) { convert(values); }

ivector& ivector::operator=(const ivector& source) {
  if (allocated() && shares_elements_with(source)) return *this;
  return assign(source, " Array sizes do not match in ivector operator =(_CONST ivector&)\n");
}

ivector& ivector::operator=(int value) {
  fill(value);
  return *this;
}

int norm2(const ivector& u) {
  unsigned total = 0;
  for (const unsigned x : u) total += x * x;
  return static_cast<int>(total);
}

void clean(const ivector& u, int level) {
  for (int i = u.indexmax(); i > level && i >= u.indexmin(); --i) u[i] = 0;
}

int ivector_check(const ivector& u, int lb, int ub) { return u.indexmin() != lb || u.indexmax() != ub; }

ivector operator+(int k, const ivector& u) { return u + k; }
ivector operator+(const ivector& u, int k) {
  return mapped(u, [k](int x) { return x + k; });
}
ivector operator-(int k, const ivector& u) {
  return mapped(u, [k](int x) { return k - x; });
}
ivector operator-(const ivector& u, int k) {
  return mapped(u, [k](int x) { return x - k; });
}
ivector operator+(const ivector& a, const ivector& b) { return mapped(a, std::plus<>(), b); }
ivector operator-(const ivector& a, const ivector& b) { return mapped(a, std::minus<>(), b); }
