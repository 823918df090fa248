#pragma once

// Everything below the model framework: containers, differentiation, numerics and minimisers.

#include "minimizers/blas.hpp"
#include "minimizers/derivative_checker.hpp"
#include "minimizers/dfsdmat.hpp"
#include "minimizers/display.hpp"
#include "minimizers/fmm.hpp"
#include "minimizers/interrupt.hpp"
#include "minimizers/lbfgs.hpp"
#include "minimizers/trace.hpp"
