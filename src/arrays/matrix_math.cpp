/*
 * Builds element-wise results, reductions and copies of rows or columns from a few local helpers.
 * A container operation gives from_parts a function for one part, and that part's own operator or
 * overload does the next level down. Row sums, column sums and extractions go through tabulated,
 * which asks for one number per index. Checks of bounds and indices come before these helpers,
 * which loop over one range and test nothing themselves.
 */
#include "arrays/matrix_math.hpp"

#include "arrays/higher_arrays.hpp"

namespace {

/// An array over the outermost range of a, whose part i is part(i).
template <class Array, class Function>
Array from_parts(const Array& a, Function part) {
  // Only the outermost range is set here. Each part brings its own bounds, so rows of unequal
  // length keep theirs.
  Array result(a.indexmin(), a.indexmax());
  for (int i = a.indexmin(); i <= a.indexmax(); ++i) result[i] = part(i);
  return result;
}

template <class Function>
dvector tabulated(int min, int max, Function element) {
  dvector result(min, max);
  for (int i = min; i <= max; ++i) result[i] = element(i);
  return result;
}

template <class Array>
double sum_of_parts(const Array& a) {
  double total = 0;
  // Each call picks the overload one rank lower, down to the sum of a vector. A container without
  // parts gives 0.
  for (const auto& part : a) total += sum(part);
  return total;
}

void require_same_bounds(const dmatrix& a, const dmatrix& b) {
  if (varo::same_range(a, b) && varo::same_columns(a, b)) return;
  varo::fatal(21, " Incompatible array bounds in dmatrix  operator + (_CONST dmatrix& x,_CONST dmatrix& m)\n");
}

void require_index(const char* level, const char* index_name, int index, int min, int max) {
  // A matrix without rows has min above max, so no index passes.
  if (min <= index && index <= max) return;
  varo::fatal(1, " Invalid matrix ", level, " specified in dvector extract_", level, "(_CONST dmatrix& m,int ",
              index_name, ")\n value specified was ", index, " valid range is ", min, " to ", max, "\n");
}

}  // namespace

dmatrix operator+(const dmatrix& a, const dmatrix& b) {
  require_same_bounds(a, b);
  return from_parts(a, [&](int i) { return a[i] + b[i]; });
}

dmatrix operator-(const dmatrix& a, const dmatrix& b) {
  require_same_bounds(a, b);
  return from_parts(a, [&](int i) { return a[i] - b[i]; });
}

dmatrix operator+(double d, const dmatrix& m) { return m + d; }
dmatrix operator+(const dmatrix& m, double d) {
  return from_parts(m, [&](int i) { return m[i] + d; });
}
dmatrix operator-(double d, const dmatrix& m) {
  return from_parts(m, [&](int i) { return d - m[i]; });
}
dmatrix operator-(const dmatrix& m, double d) { return m + -d; }
dmatrix operator*(double d, const dmatrix& m) { return m * d; }
dmatrix operator*(const dmatrix& m, double d) {
  return from_parts(m, [&](int i) { return m[i] * d; });
}
dmatrix operator/(double d, const dmatrix& m) {
  return from_parts(m, [&](int i) { return d / m[i]; });
}
dmatrix operator/(const dmatrix& m, double d) {
  return from_parts(m, [&](int i) { return m[i] / d; });
}

dmatrix square(const dmatrix& m) {
  return from_parts(m, [&](int i) { return square(m[i]); });
}
d3_array square(const d3_array& a) {
  return from_parts(a, [&](int i) { return square(a[i]); });
}
dmatrix cube(const dmatrix& m) {
  return from_parts(m, [&](int i) { return cube(m[i]); });
}

double max(const dmatrix& m) {
  // Rows with maxima 3 and 7 are first tabulated as a vector, whose maximum, 7, is the result.
  return max(tabulated(m.rowmin(), m.rowmax(), [&](int i) { return max(m[i]); }));
}

double sum(const dmatrix& m) { return sum_of_parts(m); }
double sum(const d3_array& a) { return sum_of_parts(a); }
double sum(const d4_array& a) { return sum_of_parts(a); }
double sum(const d5_array& a) { return sum_of_parts(a); }
double sum(const d6_array& a) { return sum_of_parts(a); }

dvector rowsum(const dmatrix& m) {
  return tabulated(m.rowmin(), m.rowmax(), [&](int i) { return sum(m[i]); });
}

dvector colsum(const dmatrix& m) {
  // Copies each column out before summing it. The column range is that of the first row, so the
  // other rows must have it too.
  return tabulated(m.colmin(), m.colmax(), [&](int j) { return sum(extract_column(m, j)); });
}

dvector extract_row(const dmatrix& m, int i) {
  require_index("row", "i", i, m.rowmin(), m.rowmax());
  return tabulated(m.colmin(), m.colmax(), [&](int j) { return m(i, j); });
}

dvector extract_column(const dmatrix& m, int j) {
  require_index("column", "j", j, m.colmin(), m.colmax());
  // The result is numbered by the matrix's rows: for rows 2..4 its indices are 2..4.
  return tabulated(m.rowmin(), m.rowmax(), [&](int i) { return m(i, j); });
}
