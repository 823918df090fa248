/*
 * Refines a log Bayes factor by repeated substitution, and collects selected elements of draws in
 * a buffer whose position the caller keeps between calls.
 */
#include "uncertainty/mcmc/draw_summaries.hpp"

#include <cmath>
#include <iostream>

void newton_raftery_bayes_estimate_new(double estimate, int count, const dvector& log_likelihoods, double weight) {
  double previous = 0;
  do {
    std::cout << "initial log bayes factor" << estimate << std::endl;
    double above = 0, below = 0;
    for (int i = 1; i <= count; ++i) {
      // When all log-likelihoods equal the estimate, each ratio is 1, both sums agree and the
      // estimate stands still.
      const double ratio = std::exp(estimate - log_likelihoods(i));
      above += 1 / (weight * ratio + (1 - weight));
      below += 1 / (weight + (1 - weight) / ratio);
    }
    previous = estimate;
    estimate = estimate + std::log(above + count * weight) - std::log(below + count * weight);
  } while (std::fabs(estimate - previous) >= 1e-5);
}

void save_mcmc_for_gui1(const dvector& draw, const dmatrix& store, int& column, int& wrapped, const ivector& indices) {
  // With three columns, the fourth draw overwrites column 1.
  if (column > store.colmax()) {
    column = 1;
    wrapped = 1;
  }
  for (int i = 1; i <= indices.indexmax(); ++i) store(i, column) = draw(indices(i));
  ++column;
}
