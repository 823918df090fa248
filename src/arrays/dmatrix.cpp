/*
 * Assigns, adds and scales matrices row by row, and fills single columns or rows. The arithmetic
 * on elements is left to the operators of dvector, while addition and subtraction first test here
 * that the row ranges agree.
 */
#include "arrays/dmatrix.hpp"

namespace {

dvector sequence(int min, int max, double first, double step) {
  dvector values(min, max);
  values.fill_seqadd(first, step);
  return values;
}

}  // namespace

dmatrix& dmatrix::operator=(const dmatrix& source) {
  constexpr const char* mismatch = " Incompatible array bounds in dmatrix& operator = (_CONST dmatrix&)\n";
  if (!allocated()) {
    share(source);
    return *this;
  }
  // Only the first rows are compared here, before any value is copied: columns 1..4 against 1..5
  // stop the run with status 21.
  if (!varo::same_columns(*this, source)) varo::fatal(21, mismatch);
  return assign_parts(source, 21, mismatch);
}

dmatrix& dmatrix::operator=(double value) {
  return update_parts([value](dvector& row) { row = value; });
}

dmatrix& dmatrix::operator+=(const dmatrix& n) {
  varo::require_same_range(*this, n, 21, " Incompatible array bounds in dmatrix& operator += (_CONST dmatrix&)\n");
  for (int i = index_min; i <= index_max; ++i) v[i] += n[i];
  return *this;
}

dmatrix& dmatrix::operator-=(const dmatrix& n) {
  varo::require_same_range(*this, n, 21, " Incompatible array bounds in dmatrix& operator -= (_CONST dmatrix&)\n");
  for (int i = index_min; i <= index_max; ++i) v[i] -= n[i];
  return *this;
}

dmatrix& dmatrix::operator*=(double d) {
  return update_parts([d](dvector& row) { row *= d; });
}

dmatrix& dmatrix::operator/=(double d) {
  return update_parts([d](dvector& row) { row /= d; });
}

void dmatrix::colfill(int j, const dvector& values) const {
  for (int i = index_min; i <= index_max; ++i) v[i][j] = values[i];
}

void dmatrix::rowfill(int i, const dvector& values) const {
  // The column range is that of the first row, which is why the matrix must be rectangular.
  for (int j = colmin(), last = colmax(); j <= last; ++j) v[i][j] = values[j];
}

void dmatrix::colfill_seqadd(int j, double first, double step) const {
  // The sequence takes the row numbers as its indices, so that colfill() can match them: rows 2..4
  // with first 1 and step 0.5 get 1, 1.5 and 2.
  colfill(j, sequence(rowmin(), rowmax(), first, step));
}

void dmatrix::rowfill_seqadd(int i, double first, double step) const {
  rowfill(i, sequence(colmin(), colmax(), first, step));
}
