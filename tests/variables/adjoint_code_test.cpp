/*
 * Checks the functions with which an operation saves values and positions while recording and
 * takes them back in the backward pass. What is saved last comes back first, so each restoring
 * sequence here mirrors the saving one in reverse. Adjoints are then read, added and stored
 * through positions, and a hand-written operation joins both halves in one gradient. The last test
 * feeds bounds that do not fit and expects the run to stop.
 */
#include <numeric>

#include "variables/variables_fixture.hpp"

namespace variables_test {
namespace {

using AdjointCode = running_fixture;

TEST_F(AdjointCode, PositionsAndValuesComeBackAcrossBlocks) {
  start(100, 25);
  const dvar_vector x = nograd_assign(constants(3, {1.5, 2.5, 3.5}));
  const ivector u = constants(-1, {4, 5, 6, 7, 8, 9});
  const dmatrix c = ragged_matrix();
  const dvar_matrix m = nograd_assign(c);
  const d3_array a = counted(d3_array(2, 3, 0, 1, 1, ivector(constants(2, {1, 3}))));
  EXPECT_EQ(tape_size(), 0);

  // The value goes first and the position second, because restoring needs the position, with its
  // bounds, before it can read the value.
  x.save_dvar_vector_value(), x.save_dvar_vector_position();
  u.save_ivector_value(), u.save_ivector_position();
  c[2].save_dvector_value(), c[2].save_dvector_position();
  m.save_dvar_matrix_value(), m.save_dvar_matrix_position();
  c.save_dmatrix_value(), c.save_dmatrix_position();
  a.save_d3_array_value(), a.save_d3_array_position();

  const auto expect_same = [](const auto& restored, const auto& saved) {
    EXPECT_EQ(shape_of(restored), shape_of(saved));
    EXPECT_EQ(listed(restored), listed(saved));
  };
  expect_same(restore_d3_array_value(restore_d3_array_position()), a);

  const dmatrix_position c_pos = restore_dmatrix_position();
  expect_same(restore_dmatrix_value(c_pos), c);
  EXPECT_EQ(c_pos(2).v, c[2].get_v());
  EXPECT_EQ(shape_of(dmatrix(c_pos)), ragged_shape);

  const dvar_matrix_position m_pos = restore_dvar_matrix_position();
  expect_same(restore_dvar_matrix_value(m_pos), m);
  EXPECT_EQ(&m_pos(2)(-1), m(2, -1).v);
  EXPECT_EQ(listed(m_pos.colmin()), (numbers{2, 0, -1}));
  EXPECT_EQ(listed(m_pos.colmax()), (numbers{3, -1, 1}));
  // Row 1 of the ragged matrix is empty, with bounds 0 to -1, and so has no cells to point to.
  EXPECT_EQ(m_pos(1).va, nullptr);

  expect_same(restore_dvector_value(restore_dvector_position()), c[2]);
  expect_same(restore_ivector_value(restore_ivector_position()), u);
  expect_same(restore_dvar_vector_value(restore_dvar_vector_position()), x);
  // Nothing may be left over, or a later restore would read the wrong bytes.
  EXPECT_EQ(saved_bytes(), 0u);
}

TEST_F(AdjointCode, AdjointsAreTakenCopiedAddedAndStored) {
  const dmatrix c = ragged_matrix();
  const dvar_matrix m = nograd_assign(c);
  const dvar_matrix_position pos(m, 0);

  // Adjoints live in the cells that held the values, so m starts as 1 to 5 here. Adding c doubles
  // them, and the next line adds 0.5 to element (2, 0), turning 8 into 8.5.
  c.save_dmatrix_derivatives(pos);
  save_dmatrix_derivatives(pos, 0.5, 2, 0);
  EXPECT_EQ(listed(restore_dvar_matrix_der_nozero(pos)), (numbers{2, 4, 6, 8.5, 10}));
  // Taking a row also sets its cells to 0, unlike the reading on the line above.
  EXPECT_EQ(listed(restore_dvar_matrix_derivative_row(pos, 0)), (numbers{2, 4}));
  EXPECT_EQ(listed(m), (numbers{0, 0, 6, 8.5, 10}));

  // This form overwrites instead of adding, so m holds c again whatever was there before.
  c.save_dmatrix_derivatives_na(pos);
  restore_dvar_vector_derivatives(pos(1)).save_dvector_derivatives(pos(1));
  EXPECT_EQ(listed(restore_dvar_matrix_derivatives(pos)), listed(c));
  EXPECT_EQ(listed(m), numbers(5));

  const dvar_matrix square = nograd_assign_trans(counted(dmatrix(0, 1, 0, 1)));
  // The transposed assignment made the rows (1, 3) and (2, 4), so column 1 is (3, 4).
  EXPECT_EQ(listed(restore_dvar_matrix_derivative_column({square, 0}, 1)), (numbers{3, 4}));
  EXPECT_EQ(listed(square), (numbers{1, 0, 2, 0}));
  nograd_assign_row(square, constants(0, {5, 6}), 1);
  nograd_assign_column(square, constants(0, {7, 8}), 0);
  EXPECT_EQ(listed(square), (numbers{7, 0, 8, 6}));
  EXPECT_EQ(tape_size(), 0);
}

void running_sums_adjoint() {
  // The result's position was saved last, so it must be restored before that of x.
  const dvector g = restore_dvar_vector_derivatives(restore_dvar_vector_position());
  const dvar_vector_position x = restore_dvar_vector_position();
  dvector contribution(x, kkludge_object());
  // Element i of x enters every sum from i onwards, so its adjoint is the total of the result's
  // adjoints from i to the end.
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) contribution[i] = sum(g(i, x.indexmax()));
  contribution.save_dvector_derivatives(x);
}

dvar_vector running_sums(const dvar_vector& x) {
  const dvector values = value(x);
  std::partial_sum(values.begin(), values.end(), values.begin());
  const dvar_vector result = nograd_assign(values);
  x.save_dvar_vector_position();
  result.save_dvar_vector_position();
  // Registers the function that the backward pass calls for this step. It must restore exactly
  // what the two lines above saved.
  gradient_structure::GRAD_STACK1->set_gradient_stack(running_sums_adjoint);
  return result;
}

TEST_F(AdjointCode, OfAModelAuthorWorksAmongTheLibrarysOwn) {
  EXPECT_EQ(value(norm2(running_sums(square(independents(0, {1, 2, 3}))))), 1 + 25 + 196);
  // The sums are 1, 5 and 14, with adjoints 2, 10 and 28. The first variable reaches all three,
  // and squaring contributes the factors 2, 4 and 6.
  EXPECT_EQ(gradient(), (numbers{2 * (2 + 10 + 28), 4 * (10 + 28), 6 * 28}));
}

TEST_F(AdjointCode, BoundsThatDoNotMatchStopTheRun) {
  const dmatrix c = ragged_matrix();
  const dvar_matrix m = c;
  const dvar_matrix_position pos(m, 0);
  EXPECT_STOPS(c[0].save_dvector_derivatives(pos(2)), 1,
               "Incompatible array sizes in void dvector::save_dvector_derivatives(");
  EXPECT_STOPS(c[0].save_dvector_derivatives_na(pos(2)), 1, "dvector::save_dvector_derivatives_na(");
  EXPECT_STOPS(c.sub(0, 1).save_dmatrix_derivatives_na(pos), 1, "dmatrix::save_dmatrix__derivatives(");
  EXPECT_STOPS(save_dmatrix_derivatives(pos, 1, 0, 1), 1, "Index out of bounds in routine\n");
  EXPECT_STOPS(save_dmatrix_derivatives(pos, 1, 3, 1), 1, "Index out of bounds in routine\n");
  EXPECT_STOPS(pos(3), 1, "Index out of range in\n  dvar_vector_position dvar_matrix_position::operator () (int i)\n");
  EXPECT_STOPS(dmatrix_position(c).operator()(-1), 1, "  dvector_position dmatrix_position::operator () (int i)\n");
  // Column 2 exists in row 0 but not in the empty row 1, so the walk down the column must stop
  // there.
  EXPECT_STOPS(restore_dvar_matrix_derivative_column(pos, 2), 1,
               "dvar_vector_position::operator () (BOR_CONST int& i)\n");
  EXPECT_STOPS(nograd_assign_row(m, c[0], 2), 1, "Index out of bounds in\nvoid nograd_assign(");
  EXPECT_STOPS(nograd_assign_column(m, constants(0, {1, 2, 3}), 2), 1, "Index out of bounds in\nvoid nograd_assign(");
  EXPECT_STOPS(nograd_assign_trans(counted(dmatrix(1, 2, 1, 3))), 1, "not square");
}

}  // namespace
}  // namespace variables_test
