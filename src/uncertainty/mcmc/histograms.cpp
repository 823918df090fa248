/*
 * Counts sampled report values into histograms, one row of bins for each value. The preliminary
 * pass sets the widths first, derives the centres from them and clears the counts, and only then
 * replays the stored draws through add_hist_values, which divides by those widths to find a bin.
 * The two index searches give the occupied range of a vector, widened by one element where there
 * is room.
 */
#include "uncertainty/mcmc/histograms.hpp"

#include <cmath>
#include <iostream>
#include <string>

#include "framework/ad_comm.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "text/unformatted_streams.hpp"

namespace {

/// Ties go away from the mean. A value that is not a number lands in the lowest bin, so that every row counts every
/// draw.
int bin_of(double widths_from_mean, int slots) {
  // fmax has to come first: given a NaN it returns -slots, which fmin then keeps. Limiting before
  // the cast also keeps infinite values within the range of int.
  const double t = std::fmin(std::fmax(widths_from_mean, -slots), slots);
  // The cast drops the fraction, so a half is added away from 0 beforehand: 1.5 becomes 2 and -1.5
  // becomes -2.
  return static_cast<int>(t > 0 ? t + 0.5 : t - 0.5);
}

bool read_stored_draw(uistream& in, const dvector& values, double& log_density) {
  // The stream is unformatted and holds floats, so each number is read as a float and then
  // widened. Reading into a double would take the wrong number of bytes.
  float stored = 0;
  for (double& value : values) {
    in >> stored;
    value = stored;
  }
  in >> stored;
  log_density = stored;
  return !in.fail();
}

}  // namespace

dmatrix varo::bin_centres(const dvector& spreads, const dvector& means, const dvector& widths, int slots,
                          double total) {
  dmatrix centres(1, means.size(), -slots, slots);
  for (int j = 1; j <= means.size(); ++j) {
    // With mean 0, spread 1, total 6 and slots 1, the width is 6 / 3 = 2. The first centre is then
    // 0 - 3 + 1 = -2, and the others follow at 0 and 2.
    centres(j).fill_seqadd(means(j) - 0.5 * total * spreads(j) + 0.5 * widths(j), widths(j));
  }
  return centres;
}

void make_preliminary_hist(const dvector& spreads, const dvector& means, int draws, dmatrix& centres, dmatrix& counts,
                           const dvector& widths, int slots, double total, int weighted) {
  const int rows = stddev_params::num_stddev_calc();
  for (int j = 1; j <= rows; ++j) widths(j) = total / (2 * slots + 1) * spreads(j);
  centres.shallow_copy(varo::bin_centres(spreads, means, widths, slots, total));
  counts.allocate(1, rows, -slots, slots);
  counts.initialize();

  const std::string name = ad_comm::program_file(".mcm");
  uistream in(name.c_str());
  if (!in) {
    std::cerr << "Error trying to open file " << name;
    return;
  }
  const dvector values(1, rows);
  for (int draw = 0; draw < draws; ++draw) {
    double log_density = 0;
    if (!read_stored_draw(in, values, log_density)) {
      std::cerr << "Error trying to read data from file " << name;
      return;
    }
    add_hist_values(spreads, means, counts, values, log_density, widths, slots, total, weighted);
  }
}

void add_hist_values(const dvector&, const dvector& means, const dmatrix& counts, const dvector& values,
                     double log_density, const dvector& widths, int slots, double, int weighted) {
  const double weight = weighted ? std::exp(log_density) : 1;
  for (int j = 1; j <= values.size(); ++j) counts(j, bin_of((values(j) - means(j)) / widths(j), slots)) += weight;
}

int minnz(const dvector& v) {
  for (int k = v.indexmin(); k <= v.indexmax(); ++k) {
    if (v(k) != 0) return k > v.indexmin() ? k - 1 : k;
  }
  return v.indexmin();
}

int maxnz(const dvector& v) {
  for (int k = v.indexmax(); k >= v.indexmin(); --k) {
    if (v(k) != 0) return k < v.indexmax() ? k + 1 : k;
  }
  return v.indexmax();
}
