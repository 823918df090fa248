#pragma once

#include "arrays/dmatrix.hpp"

// The dependent-variable file is text. Its first line has the numbers of independent variables and of reported values;
// then comes a line with the gradient of each value, and last a line with each report object's label and size.
namespace varo {

/// The gradients as the rows of a matrix. Stops the run unless the file is for nvar variables and has them all.
dmatrix read_gradient_file(int reported_values, int nvar);

}  // namespace varo
