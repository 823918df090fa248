#pragma once

#include "rwriter/file.hpp"
#include "rwriter/values.hpp"

/// A matrix takes: open_r_matrix, wrt_r_matrix, a wrt_r_namevector for each option that is 2 (rows first),
/// close_r_matrix.
void open_r_matrix(const char* name);
void close_r_matrix();

/// Writes an imatrix, dmatrix or dvar_matrix over the columns of its first row. The options choose the names: 0 none,
/// 1 the indices, 2 to be supplied. With isna, na_matrix must cover the same indices and is not 0 where NA is wanted.
void wrt_r_matrix(const varo::rwriter::matrix_values& xx, int rowoption, int coloption, bool isna = false,
                  const imatrix& na_matrix = dum_matrix);

/// The same with the options as they stand.
void do_wrt_r_matrix(const varo::rwriter::matrix_values& xx, const imatrix& na_matrix);
