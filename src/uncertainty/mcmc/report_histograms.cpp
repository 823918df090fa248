/*
 * Counts draws of report values into bins that are known only after some draws have passed. Until
 * fix_bins, add puts each draw in the waiting file and keeps running sums; fix_bins makes means
 * and spreads of them and lays out the bins, after which draws go straight into the counts. A
 * resumed chain reads its bins back, so it skips the waiting stage.
 */
#include "uncertainty/mcmc/report_histograms.hpp"

#include <algorithm>
#include <cmath>

#include "arrays/walk.hpp"
#include "base/fatal.hpp"
#include "framework/ad_comm.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "uncertainty/mcmc/histograms.hpp"

namespace varo {

// rows_ must stay declared before the vectors, whose default initialisers use it as their length.
report_histograms::report_histograms() : rows_(stddev_params::num_stddev_calc()) {
  sums_.initialize();
  sums_of_squares_.initialize();
}

void report_histograms::start() { waiting_file_.open(ad_comm::program_file(".mcm").c_str()); }

void report_histograms::resume(const dvector& state, long& seed, double& step_scale) {
  counts_.allocate(1, rows_, -slots, slots);
  if (!read_hist_data(counts_, widths_, means_, spreads_, state, seed, step_scale)) {
    fatal(1, "Error -- cannot restart the chain without a matching file ", ad_comm::program_file(".hst"), "\n");
  }
  // The file keeps six digits of each density, and draws come whole.
  for_each_element(counts_, [](double& count) { count = std::round(count); });
  centres_ = bin_centres(spreads_, means_, widths_, slots, spreads_spanned);
  bins_are_fixed_ = true;
}

void report_histograms::add(const dvector& values, double log_density) {
  if (bins_are_fixed_) {
    add_hist_values(spreads_, means_, counts_, values, log_density, widths_, slots, spreads_spanned, 0);
    return;
  }
  for (int j = 1; j <= rows_; ++j) {
    waiting_file_ << static_cast<float>(values(j));
    sums_(j) += values(j);
    sums_of_squares_(j) += values(j) * values(j);
  }
  waiting_file_ << static_cast<float>(log_density);
  ++waiting_draws_;
}

void report_histograms::fix_bins() {
  if (bins_are_fixed_) return;
  // Closing flushes the last draws; only their number and sums are kept in memory.
  waiting_file_.close();
  for (int j = 1; j <= rows_; ++j) {
    means_(j) = sums_(j) / waiting_draws_;
    // Rounding can leave a constant value a negative variance.
    const double variance = std::max(0.0, sums_of_squares_(j) / waiting_draws_ - means_(j) * means_(j));
    // Values 1 and 3 give mean 2, variance 10/2 - 4 = 1 and spread 2. The 1e-20 keeps a constant's
    // spread at 2e-10 instead of 0.
    spreads_(j) = 2 * std::sqrt(1e-20 + variance);
  }
  make_preliminary_hist(spreads_, means_, waiting_draws_, centres_, counts_, widths_, slots, spreads_spanned, 0);
  bins_are_fixed_ = true;
}

void report_histograms::write(const dvector& state, long seed, double step_scale) const {
  print_hist_data(counts_, centres_, widths_, means_, spreads_, state, seed, step_scale);
}

}  // namespace varo
