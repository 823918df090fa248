/*
 * Supplies the writer's tests with a fixture that resets the writer's global state, and with
 * builders for small vectors and matrices with chosen index ranges. Both builders work for
 * constant and differentiable types alike.
 */
#pragma once

#include <initializer_list>

#include "arrays/dmatrix.hpp"
#include "arrays/imatrix.hpp"
#include "rwriter/state.hpp"
#include "support/support.hpp"
#include "varo2r.hpp"

/// Gives each test the writer as a new process has it.
class RWriter : public testing::Test {
 protected:
  RWriter() { restart(); }
  static void restart() { varo::rwriter::state = {}; }

  static inline const std::string clean_log = "VARO2R error messages:  \n";
};

template <class Vector>
Vector vector_from(int first_index, std::initializer_list<double> values) {
  // Two values from index 5 give the range 5 to 6. Without values the upper bound is one below the
  // lower, which makes an empty vector.
  Vector v(first_index, first_index + static_cast<int>(values.size()) - 1);
  int i = first_index;
  for (const double x : values) v(i++) = x;
  return v;
}

/// Holds 1, 2, 3, ... row by row.
template <class Matrix>
Matrix counting_matrix(int rowmin, int rowmax, int colmin, int colmax) {
  Matrix m(rowmin, rowmax, colmin, colmax);
  int count = 0;
  for (int i = rowmin; i <= rowmax; ++i) {
    for (int j = colmin; j <= colmax; ++j) m(i, j) = ++count;
  }
  return m;
}
