#pragma once

#include "arrays/dmatrix.hpp"

// Histograms of the sampled report values. Row j of a matrix and element j of a vector belong to report value j. Its
// bins are numbered -slots..slots; bin k has its centre k widths from the mean, and the outermost two also take all
// that lies beyond them. A draw counts 1, or exp(log density) when weighted is nonzero.

/// Lays out bins that together span total spreads, and counts the first draws of the ".mcm" file in them. Allocates
/// centres and counts. A file that is missing or short is reported, and the run goes on.
void make_preliminary_hist(const dvector& spreads, const dvector& means, int draws, dmatrix& centres, dmatrix& counts,
                           const dvector& widths, int slots, double total, int weighted);

/// Counts one more draw. The spreads and the total are not used.
void add_hist_values(const dvector& spreads, const dvector& means, const dmatrix& counts, const dvector& values,
                     double log_density, const dvector& widths, int slots, double total, int weighted);

/// Writes the ".hst" file: the histograms as densities, and what a restart needs to continue the chain.
void print_hist_data(const dmatrix& counts, const dmatrix& centres, const dvector& widths, const dvector& means,
                     const dvector& spreads, const dvector& state, long seed, double step_scale);

/// Reads that file into containers that have their shapes, and returns 1. A file that is missing, or is for a state of
/// another length, is reported and gives 0 with counts, state and seed unchanged. A damaged one stops the run.
int read_hist_data(const dmatrix& counts, const dvector& widths, const dvector& means, const dvector& spreads,
                   const dvector& state, long& seed, double& step_scale);

/// The index just below the first nonzero element, and just above the last, as far as the vector reaches. Its first
/// and its last index when all elements are 0.
int minnz(const dvector& v);
int maxnz(const dvector& v);

namespace varo {

/// The centres of bins that together span total spreads.
dmatrix bin_centres(const dvector& spreads, const dvector& means, const dvector& widths, int slots, double total);

}  // namespace varo
