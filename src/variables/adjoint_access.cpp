/*
 * Carries adjoints between the cells of differentiable arrays and plain dvector and dmatrix
 * objects, and stores constant values in differentiable arrays without a gradient entry. In the
 * reverse sweep the restore functions copy adjoints out through a position record, and the save
 * functions write contributions back through one. The matrix forms work row by row through the
 * vector forms, so the choice between taking and copying, or adding and overwriting, is made in
 * the vector code. The nograd functions belong to the forward part and leave the recording to
 * their caller.
 */
#include "variables/adjoint_access.hpp"

#include "variables/vector_adjoints.hpp"

namespace {

constexpr const char* bad_nograd_index =
    "Error -- Index out of bounds in\n"
    "void nograd_assign(_CONST dvar_matrix& m,_CONST dvector& v,BOR_CONST int& ii)\n";

template <class Ranged>
bool has_index(const Ranged& x, int i) {
  // Both ends count, so 1..3 has 1 and 3, and an empty range such as 1..0 has no index at all.
  return x.indexmin() <= i && i <= x.indexmax();
}

/// Empty ranges match whatever their bounds, since a container does not keep those that it was given.
template <class Array>
void require_matching(const Array& contributions, varo::position_range range, const char* operation) {
  if (varo::same_range(contributions, range) || (contributions.size() == 0 && range.size() == 0)) return;
  varo::fatal(1, "Incompatible array sizes in ", operation, "\n");
}

// The reader passed in decides whether the cells keep their adjoints or are left at 0.
dmatrix read_rows(const dvar_matrix_position& pos, dvector (*read_row)(const dvar_vector_position&)) {
  dmatrix adjoints(pos.row_min, pos.row_max);
  for (int i = pos.row_max; i >= pos.row_min; --i) adjoints[i] = read_row(pos(i));
  return adjoints;
}

void write_rows(const dmatrix& m, const dvar_matrix_position& pos,
                void (dvector::*write_row)(const dvar_vector_position&) const) {
  require_matching(m, {pos.row_min, pos.row_max},
                   "void dmatrix::save_dmatrix__derivatives(BOR_CONST dvar_matrix_position& pos)");
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) {
    // An unallocated row has no contributions, so it is passed over before its bounds are compared
    // with those of the position.
    if (allocated(m[i])) (m[i].*write_row)(pos(i));
  }
}

template <class Variables, class Constants>
Variables holding(const Constants& values) {
  // Allocating and storing in two steps avoids the entry that converting a dvector to a
  // dvar_vector would record.
  Variables result;
  result.allocate(values);
  varo::store_values(result, values);
  return result;
}

}  // namespace

dvector restore_dvar_vector_der_nozero(const dvar_vector_position& pos) {
  dvector adjoints(pos.min, pos.max);
  for (int i = pos.min; i <= pos.max; ++i) adjoints[i] = pos.va[i].x;
  return adjoints;
}

dvector restore_dvar_vector_derivatives(const dvar_vector_position& pos) {
  // The copy has to come first, because the next step wipes the cells it reads.
  dvector adjoints = restore_dvar_vector_der_nozero(pos);
  varo::clear_adjoints(pos);
  return adjoints;
}

dmatrix restore_dvar_matrix_der_nozero(const dvar_matrix_position& pos) {
  return read_rows(pos, restore_dvar_vector_der_nozero);
}

dmatrix restore_dvar_matrix_derivatives(const dvar_matrix_position& pos) {
  return read_rows(pos, restore_dvar_vector_derivatives);
}

dvector restore_dvar_matrix_derivative_row(const dvar_matrix_position& pos, int i) {
  return restore_dvar_vector_derivatives(pos(i));
}

dvector restore_dvar_matrix_derivative_column(const dvar_matrix_position& pos, int j) {
  dvector adjoints(pos.row_min, pos.row_max);
  // Reads and zeroes in one step: adjoints 3 and 5 in column j are returned as (3, 5) and both
  // cells are left at 0.
  for (int i = pos.row_min; i <= pos.row_max; ++i) adjoints[i] = std::exchange(pos(i)(j).x, 0.0);
  return adjoints;
}

void dvector::save_dvector_derivatives(const dvar_vector_position& pos) const {
  require_matching(*this, pos, "void dvector::save_dvector_derivatives(BOR_CONST dvar_vector_position& pos)");
  // Adds, because other uses of the operand may already have contributed: an adjoint of 2 with a
  // contribution of 0.5 becomes 2.5.
  for (int i = index_min; i <= index_max; ++i) pos.va[i].x += v[i];
}

void dvector::save_dvector_derivatives_na(const dvar_vector_position& pos) const {
  require_matching(*this, pos, "void dvector::save_dvector_derivatives_na(BOR_CONST dvar_vector_position& pos)");
  // Overwrites whatever has been gathered: an adjoint of 2 with a contribution of 0.5 becomes 0.5.
  // Use it just where no earlier contribution has to survive.
  for (int i = index_min; i <= index_max; ++i) pos.va[i].x = v[i];
}

void dmatrix::save_dmatrix_derivatives(const dvar_matrix_position& pos) const {
  write_rows(*this, pos, &dvector::save_dvector_derivatives);
}

void dmatrix::save_dmatrix_derivatives_na(const dvar_matrix_position& pos) const {
  write_rows(*this, pos, &dvector::save_dvector_derivatives_na);
}

void save_dmatrix_derivatives(const dvar_matrix_position& pos, double x, int i, int j) {
  // The row is tested first, so that pos(i) is not formed for a row outside the range.
  if (i < pos.row_min || i > pos.row_max || !has_index(pos(i), j)) {
    varo::fatal(1, "Error -- Index out of bounds in routine\n",
                " void save_dmatrix_derivatives(BOR_CONST dvar_matrix_position& pos  ,_CONST double& x,"
                "BOR_CONST int& i,BOR_CONST int& j)\n");
  }
  pos(i).va[j].x += x;
}

dvar_vector nograd_assign(const dvector& values) { return holding<dvar_vector>(values); }

dvar_matrix nograd_assign(const dmatrix& values) { return holding<dvar_matrix>(values); }

dvar_matrix nograd_assign_trans(const dmatrix& values) {
  for (const dvector& row : values) {
    // Compares indices and not just sizes: a matrix with rows 1..3 needs columns 1..3 in every
    // row, and columns 0..2 are refused.
    varo::require_same_range(row, values, 1, "Error -- the matrix is not square in nograd_assign_trans\n");
  }
  return nograd_assign(varo::transposed(values));
}

void nograd_assign_row(const dvar_matrix& m, const dvector& values, int i) {
  // The test of i must stay on the left, since m[i] may be reached only with a valid row.
  if (!has_index(m, i) || !varo::same_range(m[i], values)) varo::fatal(1, bad_nograd_index);
  varo::store_values(m[i], values);
}

void nograd_assign_column(const dvar_matrix& m, const dvector& values, int j) {
  varo::require_same_range(m, values, 1, bad_nograd_index);
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) {
    // Rows may have different column ranges, so j is tested again in each one.
    if (!has_index(m[i], j)) varo::fatal(1, bad_nograd_index);
    m.elem_value(i, j) = values[i];
  }
}
