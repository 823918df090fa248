#pragma once

#include <string>

#include "arrays/dmatrix.hpp"
#include "base/result_file.hpp"
#include "text/unformatted_streams.hpp"

// The Hessian and covariance files share one unformatted layout: the number n of independent variables, an n by n
// matrix row by row, the value of gradient_structure::Hybrid_bounded_flag, and for each variable the slope of its
// external value with respect to its internal one.
namespace varo {

class matrix_file_writer {
 public:
  matrix_file_writer(const std::string& name, int n) : file_(name) { file_ << n; }

  void write_row(const dvector& row);

  /// Completes the file after the last row.
  void write_scale(const dvector& scale);

 private:
  result_file<uostream> file_;
};

/// Fills the matrix, whose rows start at 1. Returns the first row that cannot be read, or 0 when all were.
int first_unread_row(uistream& in, const dmatrix& m);

}  // namespace varo
