#pragma once

#include "engine/dependents.hpp"
#include "variables/dvar_matrix.hpp"

/// Each assigns x to dep and declares its elements, in index order, the next dependent variables, for jacobcalc.
/// Different bounds stop the run with status 21.
const dvar_vector& operator<<(const dvar_vector& dep, const dvar_vector& x);
const dvar_matrix& operator<<(const dvar_matrix& dep, const dvar_matrix& x);
