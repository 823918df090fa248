/*
 * Puts the positions and values of containers on the saved data and rebuilds them for adjoint
 * functions. Saving runs forward through the indices and restoring runs backward, because the last
 * item pushed is the first one popped. A restored position points to the original elements, while
 * restored values go into new constant containers. The restore functions must therefore be called
 * in the exact reverse of the saves, each with the position that belongs to its values.
 */
#include "variables/positions.hpp"

#include "engine/saved_scalars.hpp"

using varo::saved_data;

namespace {

void save_range(int min, int max) {
  save_int_value(min);
  save_int_value(max);
}

/// A position record made from the range on top of the saved data.
template <class Position>
Position restore_range() {
  // The upper bound was pushed last, so it comes off first. It is read in a statement of its own
  // because the order in which the arguments of a call are evaluated is not fixed.
  const int max = restore_int_value();
  return Position(restore_int_value(), max);
}

/// A matrix's position made from its range and, beneath that, the positions of its rows, the last row on top.
/// elements names the member of a row's position that points to its elements.
template <class MatrixPosition, class RowPosition, class Element>
MatrixPosition restore_matrix_position(Element* RowPosition::*elements) {
  auto pos = restore_range<MatrixPosition>();
  for (int i = pos.row_max; i >= pos.row_min; --i) {
    const auto row = saved_data().pop<RowPosition>();
    pos.set_row(i, row.min, row.max, row.*elements);
  }
  return pos;
}

// The size of the range is the number of elements popped: -1..2 takes four, and the empty range
// 0..-1 takes none.
template <class Vector>
Vector restore_elements(const varo::position_range& range) {
  Vector values(range.min, range.max);
  saved_data().pop_run(values.begin(), range.size());
  return values;
}

// Takes only the row range from pos. Each row's own position lies on top of its values and is
// popped first, since it tells how many values follow. These records must be popped even though
// pos holds the same bounds, or all later reads would be out of step.
template <class RowPosition>
dmatrix restore_rows(const varo::matrix_position<RowPosition>& pos) {
  dmatrix values(pos.row_min, pos.row_max);
  for (int i = pos.row_max; i >= pos.row_min; --i) {
    values[i] = restore_elements<dvector>(saved_data().pop<RowPosition>());
  }
  return values;
}

}  // namespace

// The test comes before va is used, so an empty position, whose pointer may be null, refuses each
// index.
double_and_int& dvar_vector_position::operator()(int i) const {
  if (i < min || i > max) {
    varo::fatal(1, "Error -- Index out of bounds in\n",
                "double_and_int& dvar_vector_position::operator () (BOR_CONST int& i)\n");
  }
  return va[i];
}

dvar_matrix_position::dvar_matrix_position(const dvar_matrix& m, int) : matrix_position(m.rowmin(), m.rowmax()) {
  for (int i = row_min; i <= row_max; ++i) {
    // A skipped row keeps the empty bounds and null pointer that the base constructor gave it.
    if (allocated(m[i])) set_row(i, m[i].indexmin(), m[i].indexmax(), m[i].get_va());
  }
}

dmatrix_position::dmatrix_position(const dmatrix& m) : matrix_position(m.rowmin(), m.rowmax()) {
  for (int i = row_min; i <= row_max; ++i) set_row(i, m[i].indexmin(), m[i].indexmax(), m[i].get_v());
}

// These constructors take the shape from the record and copy no elements.
dvector::dvector(const dvar_vector_position& pos, const kkludge_object&) { allocate(pos.min, pos.max); }
dmatrix::dmatrix(const dvar_matrix_position& pos) { allocate(pos.row_min, pos.row_max, pos.lb, pos.ub); }
dmatrix::dmatrix(const dmatrix_position& pos) { allocate(pos.row_min, pos.row_max, pos.lb, pos.ub); }
// Only the slice range is known here. The slices get their shapes when they are assigned.
d3_array::d3_array(const d3_array_position& pos) { allocate(pos.min, pos.max); }

// Positions.

void dvar_vector::save_dvar_vector_position() const { saved_data().push(dvar_vector_position(*this)); }
void dvector::save_dvector_position() const { saved_data().push(dvector_position(*this)); }
void ivector::save_ivector_position() const { saved_data().push(ivector_position(*this)); }
// The shapes of the slices are not part of this record; save_d3_array_value() saves them with the
// values.
void d3_array::save_d3_array_position() const { save_range(index_min, index_max); }

void dvar_matrix::save_dvar_matrix_position() const {
  if (!varo::recording()) return;
  // An unallocated row still pushes an empty record, so that the number of records matches the row
  // range saved after them.
  for (const dvar_vector& row : *this) saved_data().push(!row ? dvar_vector_position() : dvar_vector_position(row));
  save_range(index_min, index_max);
}

void dmatrix::save_dmatrix_position() const {
  for (const dvector& row : *this) row.save_dvector_position();
  save_range(index_min, index_max);
}

dvar_matrix_position restore_dvar_matrix_position() {
  return restore_matrix_position<dvar_matrix_position>(&dvar_vector_position::va);
}

dmatrix_position restore_dmatrix_position() { return restore_matrix_position<dmatrix_position>(&dvector_position::v); }

d3_array_position restore_d3_array_position() { return restore_range<d3_array_position>(); }

// Values.

void dvector::save_dvector_value() const { saved_data().push_run(begin(), end() - begin()); }
void ivector::save_ivector_value() const { saved_data().push_run(begin(), end() - begin()); }

// Each row is followed by its own position, which restore_rows() needs. This is separate from
// save_dvar_matrix_position(), which an operation calls afterwards to give the row range.
void dvar_matrix::save_dvar_matrix_value() const {
  for (const dvar_vector& row : *this) {
    row.save_dvar_vector_value();
    row.save_dvar_vector_position();
  }
}

void dmatrix::save_dmatrix_value() const {
  for (const dvector& row : *this) {
    row.save_dvector_value();
    row.save_dvector_position();
  }
}

// Slices 1 and 2 are pushed as values 1, position 1, values 2, position 2. The restore starts with
// position 2, which gives the row range needed to read values 2.
void d3_array::save_d3_array_value() const {
  for (const dmatrix& slice : *this) {
    slice.save_dmatrix_value();
    slice.save_dmatrix_position();
  }
}

dvector restore_dvar_vector_value(const dvar_vector_position& pos) { return restore_elements<dvector>(pos); }
dvector restore_dvector_value(const dvector_position& pos) { return restore_elements<dvector>(pos); }
ivector restore_ivector_value(const ivector_position& pos) { return restore_elements<ivector>(pos); }
dmatrix restore_dvar_matrix_value(const dvar_matrix_position& pos) { return restore_rows(pos); }
dmatrix restore_dmatrix_value(const dmatrix_position& pos) { return restore_rows(pos); }

d3_array restore_d3_array_value(const d3_array_position& pos) {
  d3_array values(pos);
  // The inner call must pop the slice's position before the outer one can pop its values.
  for (int i = pos.max; i >= pos.min; --i) values[i] = restore_dmatrix_value(restore_dmatrix_position());
  return values;
}
