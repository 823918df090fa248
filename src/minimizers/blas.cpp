/*
 * Locates each element by one index rule, so that n = 3 with stride −2 visits offsets 4, 2 and 0.
 */
#include "minimizers/blas.hpp"

namespace {

/// Where element i of n lies.
long place(long i, int n, int stride) { return (stride < 0 ? i - (n - 1) : i) * stride; }

}  // namespace

double ddot_(const int* n, const double* dx, const int* incx, const double* dy, const int* incy) {
  double sum = 0;
  for (int i = 0; i < *n; ++i) sum += dx[place(i, *n, *incx)] * dy[place(i, *n, *incy)];
  return sum;
}

void daxpy_(const int* n, const double* da, const double* dx, const int* incx, double* dy, const int* incy) {
  const double factor = *da;
  // A zero factor leaves dy untouched, even where dx holds NaN.
  if (factor == 0) return;
  for (int i = 0; i < *n; ++i) dy[place(i, *n, *incy)] += factor * dx[place(i, *n, *incx)];
}
