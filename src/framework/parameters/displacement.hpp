#pragma once

class dvector;

/// Moves x by d steps of size w, none longer than half the room, towards the bound on d's side. The last tenth of the
/// room is approached but never used up. jac receives the slope of the result with respect to d.
double new_value_mc(double& jac, double x, double min, double max, double d, double w);

/// Fills y(1..n) with deviates from better_rand(seed): standard normal ones for kind 0, Cauchy ones for kind 1, normal
/// ones of standard deviation 1/3 for kind 2, and otherwise zeros. ln, lc and ls receive the log density of y under
/// those three laws.
void multivariate_mixture(const dvector& y, int n, long& seed, double& ln, double& lc, double& ls, int kind);

inline double ssmin(double a, double b) { return b > a ? a : b; }
inline double ssmax(double a, double b) { return b > a ? b : a; }
