#pragma once

// Two level-1 BLAS routines. Each array holds *n elements, *inc apart; a negative stride walks from the far end.

/// The dot product of dx and dy.
double ddot_(const int* n, const double* dx, const int* incx, const double* dy, const int* incy);

/// Adds da·dx to dy.
void daxpy_(const int* n, const double* da, const double* dx, const int* incx, double* dy, const int* incy);

namespace varo {

/// The same for elements that lie side by side.
inline double dot(int n, const double* x, const double* y) {
  const int stride = 1;
  return ddot_(&n, x, &stride, y, &stride);
}

inline void add_multiple(int n, double a, const double* x, double* y) {
  const int stride = 1;
  daxpy_(&n, &a, x, &stride, y, &stride);
}

}  // namespace varo
