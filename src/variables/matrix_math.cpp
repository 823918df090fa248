/*
 * Adds, squares and sums differentiable matrices row by row. The work and its recording are left
 * to the vector functions, so derivatives are recorded per row and no adjoint function for a whole
 * matrix is needed here.
 */
#include "variables/matrix_math.hpp"

namespace {

// The operand types choose the vector operator +, so one body serves all three overloads. operands
// only completes the error text.
template <class A, class B>
dvar_matrix row_sums(const A& a, const B& b, const char* operands) {
  if (!varo::same_range(a, b) || !varo::same_columns(a, b)) {
    varo::fatal(21, " Incompatible array bounds in dvar_matrix  operator + ", operands, "\n");
  }
  // Only the row range is given here; each row gets its columns from the sum assigned to it.
  dvar_matrix result(a.rowmin(), a.rowmax());
  for (int i = a.rowmin(); i <= a.rowmax(); ++i) result[i] = a[i] + b[i];
  return result;
}

}  // namespace

dvar_matrix operator+(const dvar_matrix& a, const dvar_matrix& b) {
  return row_sums(a, b, "(_CONST dvar_matrix& x,_CONST dvar_matrix& m)");
}

dvar_matrix operator+(const dvar_matrix& a, const dmatrix& b) {
  return row_sums(a, b, "(_CONST dvar_matrix& x,_CONST dmatrix& m)");
}

dvar_matrix operator+(const dmatrix& a, const dvar_matrix& b) {
  return row_sums(a, b, "(_CONST dmatrix& x,_CONST dvar_matrix& m)");
}

dvar_matrix square(const dvar_matrix& m) {
  dvar_matrix result;
  result.allocate(m);
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) result[i] = square(m[i]);
  return result;
}

// Starts from 0, which is also the result for a matrix without rows.
dvariable sum(const dvar_matrix& m) {
  dvariable total = 0.0;
  for (const dvar_vector& row : m) total += sum(row);
  return total;
}
