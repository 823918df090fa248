#pragma once

#include "engine/saved_scalars.hpp"
#include "variables/positions.hpp"

// For a function with adjoint code of its own: its forward part makes a result with nograd_assign and records one
// entry; its adjoint function takes the result's adjoints out and adds its contributions to the operands' with the
// members save_..._derivatives() of the constant containers. Bounds that do not match stop the run with status 1.

/// Each takes the adjoints out of the cells, leaving 0.
dvector restore_dvar_vector_derivatives(const dvar_vector_position& pos);
dmatrix restore_dvar_matrix_derivatives(const dvar_matrix_position& pos);
dvector restore_dvar_matrix_derivative_row(const dvar_matrix_position& pos, int i);
dvector restore_dvar_matrix_derivative_column(const dvar_matrix_position& pos, int j);

/// Each copies the adjoints and leaves them in the cells.
dvector restore_dvar_vector_der_nozero(const dvar_vector_position& pos);
dmatrix restore_dvar_matrix_der_nozero(const dvar_matrix_position& pos);

/// Adds x to the adjoint of element (i, j).
void save_dmatrix_derivatives(const dvar_matrix_position& pos, double x, int i, int j);

/// A new container that holds the values, or those of the transpose of a square matrix. Nothing is recorded.
dvar_vector nograd_assign(const dvector& values);
dvar_matrix nograd_assign(const dmatrix& values);
dvar_matrix nograd_assign_trans(const dmatrix& values);

/// Store the values in one row or column. Nothing is recorded.
void nograd_assign_row(const dvar_matrix& m, const dvector& values, int i);
void nograd_assign_column(const dvar_matrix& m, const dvector& values, int j);
