#pragma once

#include "arrays/dmatrix.hpp"

// Things that a model can do with its own draws.

/// Iterates the estimate of Newton and Raftery for the log Bayes factor, from the log-likelihoods 1..count of a
/// sample in which the prior has the given weight. Prints each iterate until they settle, and returns nothing.
void newton_raftery_bayes_estimate_new(double estimate, int count, const dvector& log_likelihoods, double weight);

/// Stores the draw's values at the indices as the next column of a circular buffer; wrapped becomes 1 when that starts
/// over.
void save_mcmc_for_gui1(const dvector& draw, const dmatrix& store, int& column, int& wrapped, const ivector& indices);
