#pragma once

#include <iosfwd>

class dmatrix;
class dvector;

// Confidence limits from a density that is given at the points of an ascending grid. They are coarse: each may be off
// by a cell or two. A limit that no cell completes is the end of the grid.

/// Writes into lower(l) and upper(l) the shortest interval around the mode that holds the probability levels(l), for
/// the density in the given row. Prints the density's total mass.
void get_confidence_interval(const dvector& lower, const dvector& upper, const dmatrix& densities, const dvector& grid,
                             const dvector& levels, int l, int row);

/// Writes into lower(l) the value above which the probability levels(l) lies, and into upper(l) that below which it
/// lies.
void get_onesided_intervals(const dvector& lower, const dvector& upper, const dmatrix& densities, const dvector& grid,
                            const dvector& levels, int l, int row);

/// Write the limits of the levels 1 to count, the one-sided ones as sentences about the profile quantity of that
/// number.
void report_confidence_limits(std::ostream& out, int count, const dvector& levels, const dvector& lower,
                              const dvector& upper);
void report_onesided_confidence_limits(std::ostream& out, int count, const dvector& levels, const dvector& lower,
                                       const dvector& upper, int quantity);
