#pragma once

#include <iosfwd>

#include "arrays/dmatrix.hpp"

// Small aids for working with profiles.

/// A copy whose first and last quarters are weighted running means. One of fewer than three elements is left as it is.
dvector smooth(const dvector& v);

/// The value at x of the parabola through the points 1 to 3 of the arrays. Where two of them have the same abscissa it
/// is the ordinate of the first of those.
double polint(const double* xs, const double* ys, double x);

/// The vector as column 1 of a matrix.
dmatrix trans(const dvector& v);

/// Writes a line for each eigenvalue of h: the value, and e·(h·e) for the same row e of the matrix of eigenvectors.
void get_ee(const dmatrix& h, std::ostream& out);

inline int xxxmax(int a, int b) { return a < b ? b : a; }
inline int xxxmin(int a, int b) { return a < b ? a : b; }
