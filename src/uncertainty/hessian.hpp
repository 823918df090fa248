#pragma once

#include <cmath>

#include "base/hooks.hpp"

inline void hess_calcreport(int row, int rows) { varo::print("Estimating row %d out of %d for hessian\n", row, rows); }
inline void hess_errorreport() { varo::print("%s", "Hessian does not appear to be positive definite\n"); }
inline void useless(const double&) {}

namespace varo {

/// A variance that is not finite does not count as positive.
inline bool is_positive_variance(double variance) { return std::isfinite(variance) && variance > 0; }

/// Says that the Hessian is not positive definite and stops the run with status 1.
[[noreturn]] void stop_for_hessian();

}  // namespace varo
