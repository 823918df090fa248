#pragma once

#include "arrays/dmatrix.hpp"

// Each reads only the lower triangle of m, and stops the run unless m has as many columns as rows.

/// Lower-triangular L with L·Lᵀ = m, over m's index ranges. Stops the run unless m is positive definite.
dmatrix choleski_decomp(const dmatrix& m);

/// The same with ierror = 0. When m is not positive definite, ierror is 1 and the result, indexed from 1, holds what
/// was found before the failing pivot.
dmatrix choleski_decomp_error(const dmatrix& m, int& ierror);

/// choleski_decomp_error of -m.
dmatrix choleski_decomp_neghess_error(const dmatrix& m, int& ierror);
