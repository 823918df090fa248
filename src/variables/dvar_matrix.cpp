/*
 * Implements a matrix of differentiable values on top of its dvar_vector rows. Assignment and
 * scaling go row by row and leave the recording to the row operators, whereas initialize() zeroes
 * the elements and records one entry for the whole matrix.
 */
#include "variables/dvar_matrix.hpp"

#include "variables/vector_adjoints.hpp"

namespace {

// Saved data come back in reverse order of saving, so these reads must mirror
// save_dvar_matrix_position(): upper row bound, lower row bound, then the rows from last to first.
void dfmatinit() {
  const int row_max = restore_int_value();
  const int row_min = restore_int_value();
  for (int i = row_max; i >= row_min; --i) varo::clear_adjoints(restore_dvar_vector_position());
}

}  // namespace

dvar_matrix::dvar_matrix(const dmatrix& values) {
  allocate_like(values);
  *this = values;
}

void dvar_matrix::shallow_copy(const dvar_matrix& source) {
  share(source);
  if (allocated()) return;
  index_min = 0;
  index_max = -1;
}

dvar_matrix& dvar_matrix::operator=(const dvar_matrix& source) {
  if (!allocated()) {
    shallow_copy(source);
    return *this;
  }
  return assign_parts(source, 21, " Incompatible array bounds in dvar_matrix& operator = (_CONST dvar_matrix&)\n");
}

dvar_matrix& dvar_matrix::operator=(const dmatrix& values) {
  // Two empty matrices match whatever their bounds, even if this one is unallocated.
  if (size() == 0 && values.size() == 0) return *this;
  if (!varo::same_columns(*this, values)) varo::fatal(21, varo::dvar_matrix_traits::bad_assignment);
  return assign_parts(values, 21, varo::dvar_matrix_traits::bad_assignment);
}

dvar_matrix& dvar_matrix::operator=(const prevariable& d) {
  // No copy of d is needed here, since assigning d to its own element leaves its value as it was.
  return update_parts([&d](dvar_vector& row) { row = d; });
}

dvar_matrix& dvar_matrix::operator*=(const prevariable& d) {
  // Works from a copy when d is an element, since its own row changes it. With m(1, 1) = 2, row 1
  // would turn it into 4 and row 2 would then be multiplied by 4.
  if (varo::holds(*this, d)) return *this *= dvariable(d);
  return update_parts([&d](dvar_vector& row) { row *= d; });
}

dvar_matrix& dvar_matrix::operator/=(const prevariable& d) {
  if (varo::holds(*this, d)) return *this /= dvariable(d);
  return update_parts([&d](dvar_vector& row) { row /= d; });
}

dvar_matrix& dvar_matrix::operator=(double k) {
  return update_parts([k](dvar_vector& row) { row = k; });
}

dvar_matrix& dvar_matrix::operator*=(double k) {
  return update_parts([k](dvar_vector& row) { row *= k; });
}

dvar_matrix& dvar_matrix::operator/=(double k) {
  return update_parts([k](dvar_vector& row) { row /= k; });
}

void dvar_matrix::initialize() const {
  if (!allocated()) return;
  if (size() == 0) std::cout << "error" << std::endl;
  varo::for_each_element(*this, [](const prevariable& x) { value(x) = 0; });
  // The position must be saved before the entry is set, for dfmatinit finds the rows through it.
  save_dvar_matrix_position();
  grad_stack::set_gradient_stack(dfmatinit);
}

dmatrix value(const dvar_matrix& m) {
  dmatrix result(m.rowmin(), m.rowmax());
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) result[i] = value(m[i]);
  return result;
}
