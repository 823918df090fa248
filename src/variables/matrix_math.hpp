#pragma once

#include "variables/dvar_matrix.hpp"
#include "variables/vector_math.hpp"

// Element-wise arithmetic of differentiable matrices, and their sum. A matrix result is new.

/// Each stops the run when the bounds differ.
dvar_matrix operator+(const dvar_matrix& a, const dvar_matrix& b);
dvar_matrix operator+(const dvar_matrix& a, const dmatrix& b);
dvar_matrix operator+(const dmatrix& a, const dvar_matrix& b);

dvar_matrix square(const dvar_matrix& m);

dvariable sum(const dvar_matrix& m);
