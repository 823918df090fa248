#pragma once

#include "minimizers/line_search.hpp"

/// One step of the limited-memory BFGS method of Liu and Nocedal for n variables, remembering m corrections.
/// One minimisation at a time.
///
/// Start with iflag 0 and the value and gradient at x; unless they are finite, the run stops. w is room for
/// n + 2m(n + 1) numbers and diag for n. With a nonzero diagco the caller supplies diag, the diagonal of the first
/// guess at the inverse Hessian. iter counts the iterations and info is the status of the line search, whose xtol is
/// given here; iprint is not read. Keep them all from call to call. iflag returns
///    1  evaluate f and g at x, and call again;
///    2  supply diag, and call again;
///    0  converged: |g| ≤ eps·max(1, |x|);
///   -1  the line search failed;
///   -2  an element of diag is not positive;
///   -3  n or m is not positive.
void lbfgs_(const int* n, const int* m, double* x, const double* f, const double* g, const int* diagco, double* diag,
            const int* iprint, const double* eps, const double* xtol, double* w, int* iflag, int* iter, int* info);

/// Does nothing: the caller of lbfgs_ reports the progress.
inline void lb1_() {}
