#pragma once

#include "arrays/dmatrix.hpp"
#include "text/unformatted_streams.hpp"

namespace varo {

/// The histograms of a chain's report values. The first draws wait in the ".mcm" file until there are enough of them
/// to tell where the bins belong.
class report_histograms {
 public:
  report_histograms();

  /// Begins empty, with a new ".mcm" file.
  void start();

  /// Begins with the histograms of the ".hst" file, and tells where its chain stood. Stops the run when there is no
  /// such file for this model.
  void resume(const dvector& state, long& seed, double& step_scale);

  void add(const dvector& values, double log_density);

  /// Lays out the bins around the draws so far, of which there must be one, unless that has been done.
  void fix_bins();

  /// Writes the ".hst" file. The bins must be fixed.
  void write(const dvector& state, long seed, double step_scale) const;

 private:
  static constexpr int slots = 800;
  static constexpr double spreads_spanned = 200;

  int rows_;
  bool bins_are_fixed_ = false;

  uostream waiting_file_;
  int waiting_draws_ = 0;
  dvector sums_{1, rows_};
  dvector sums_of_squares_{1, rows_};

  dvector means_{1, rows_};
  dvector spreads_{1, rows_};  ///< Twice the standard deviations.
  dvector widths_{1, rows_};
  dmatrix centres_;
  dmatrix counts_;
};

}  // namespace varo
