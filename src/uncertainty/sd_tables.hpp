#pragma once

#include <string>

#include "arrays/dvector.hpp"
#include "base/result_file.hpp"

namespace varo {

/// The program's .std and .cor files, which list the same quantities line by line.
class sd_tables {
 public:
  /// Opens both files, emptying what an earlier run left in them.
  sd_tables();

  /// Writes the headings for that many quantities, whose labels are at most label_width long.
  void write_headings(int quantities, int label_width, double log_determinant);

  /// The correlations are those with the quantities so far, this one included.
  void add_line(const std::string& label, double value, double sd, const dvector& correlations);

 private:
  result_file<> cor_;
  result_file<> std_;
  int label_width_ = 0;
  int lines_ = 0;
};

}  // namespace varo
