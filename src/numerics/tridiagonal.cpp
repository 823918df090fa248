#include <algorithm>
#include <cmath>

#include "base/fatal.hpp"
#include "numerics/eigen.hpp"

// Householder's reduction. From the last row upward, a reflection I - u·uᵀ/h clears the row left of its subdiagonal
// element. Only the lower triangle is kept up to date, and each u takes the place of the row that it cleared.
namespace {

struct reflection {
  double h;  ///< Half the squared length of u; 0 for a row that needed no reflection.
  double subdiagonal;
};

/// Turns row(1..size) into the u that maps it onto its last axis.
reflection make_reflection(const dvector& row, int size) {
  // Scaling keeps the squares from overflowing or vanishing.
  double scale = 0;
  for (int k = 1; k <= size; ++k) scale += std::fabs(row(k));
  if (size == 1 || scale == 0) return {0, row(size)};

  double squared_length = 0;
  for (int k = 1; k <= size; ++k) {
    row(k) /= scale;
    squared_length += row(k) * row(k);
  }
  const double last = row(size);
  const double image = last > 0 ? -std::sqrt(squared_length) : std::sqrt(squared_length);
  row(size) = last - image;
  return {squared_length - last * image, scale * image};
}

/// Reflects the leading block of a from both sides, which comes to subtracting u·wᵀ + w·uᵀ.
void reflect_block(const dmatrix& a, int size, const dvector& u, double h) {
  const dvector w(1, size);
  double along_u = 0;
  for (int i = 1; i <= size; ++i) {
    double sum = 0;
    for (int k = 1; k <= size; ++k) sum += a(std::max(i, k), std::min(i, k)) * u(k);
    w(i) = sum / h;
    along_u += w(i) * u(i);
  }
  const double correction = along_u / (h + h);
  for (int i = 1; i <= size; ++i) w(i) -= correction * u(i);

  for (int i = 1; i <= size; ++i) {
    for (int k = 1; k <= i; ++k) a(i, k) -= u(i) * w(k) + w(i) * u(k);
  }
}

/// Multiplies the leading block of q by the reflection, from the left.
void reflect_columns(const dmatrix& q, int size, const dvector& u, double h) {
  const dvector u_over_h(1, size);
  for (int k = 1; k <= size; ++k) u_over_h(k) = u(k) / h;
  for (int j = 1; j <= size; ++j) {
    double along_u = 0;
    for (int k = 1; k <= size; ++k) along_u += u(k) * q(k, j);
    for (int k = 1; k <= size; ++k) q(k, j) -= along_u * u_over_h(k);
  }
}

/// Replaces the stored reflections by their product, which grows from the top left corner.
void multiply_reflections(const dmatrix& a, const dvector& h) {
  for (int i = 1; i <= h.indexmax(); ++i) {
    if (h(i) != 0) reflect_columns(a, i - 1, a(i), h(i));
    for (int j = 1; j < i; ++j) a(i, j) = a(j, i) = 0;
    a(i, i) = 1;
  }
}

/// Returns the h of each row's reflection.
dvector reduce(const dmatrix& a, const dvector& diagonal, const dvector& subdiagonal) {
  const int n = a.rowsize();
  if (a.colsize() != n) {
    varo::fatal(1, "Error -- non square matrix passed to void tridag(_CONST dmatrix& m)\n");
  }
  for (const dvector* v : {&diagonal, &subdiagonal}) {
    if (v->indexmin() != 1 || v->indexmax() != n) {
      varo::fatal(1, "Error -- incorrect vector size passed to void tridag(_CONST dmatrix& m)\n");
    }
  }

  dvector h(1, n);
  for (int i = n; i >= 1; --i) {
    const reflection found = i > 1 ? make_reflection(a(i), i - 1) : reflection{0, 0};
    if (found.h != 0) reflect_block(a, i - 1, a(i), found.h);
    h(i) = found.h;
    diagonal(i) = a(i, i);
    subdiagonal(i) = found.subdiagonal;
  }
  return h;
}

}  // namespace

void tri_dag(const dmatrix& a, const dvector& diagonal, const dvector& subdiagonal) {
  reduce(a, diagonal, subdiagonal);
}

void tri_dagv(const dmatrix& a, const dvector& diagonal, const dvector& subdiagonal) {
  multiply_reflections(a, reduce(a, diagonal, subdiagonal));
}
