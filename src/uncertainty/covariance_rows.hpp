#pragma once

#include <deque>

#include "arrays/dvector.hpp"
#include "base/scratch_file.hpp"

namespace varo {

/// The lower triangle of a covariance matrix, kept as text in the scratch file "varofit.tmp" so that it need not fit
/// in memory. Rows come back in the order in which they were added, rounded to six significant digits.
class covariance_rows {
 public:
  covariance_rows();

  /// Row i has i elements, of which the first may be given apart as those with the parameters.
  void add(const dvector& covariances) { add(dvector(), covariances); }
  void add(const dvector& with_parameters, const dvector& with_others);

  dvector take();

  /// Deletes the file, with a warning if that fails.
  void remove();

 private:
  scratch_file file_;
  std::deque<long> lengths_;  ///< Of the lines not yet taken.
  int rows_taken_ = 0;
};

}  // namespace varo
