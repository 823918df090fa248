#pragma once

#include "variables/dvar_matrix.hpp"

/// The inverse of a matrix whose rows and columns have the same range. Any other matrix, or a row of zeros, stops the
/// run; a pivot of 0 counts as 1e-20.
dvar_matrix inv(const dvar_matrix& m);

/// Its adjoint function.
void dfinvpret();
