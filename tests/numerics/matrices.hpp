/*
 * Builds small vectors and matrices with chosen index ranges and compares arrays within a
 * tolerance. random_matrix derives its seed from the range, so equal arguments repeat the same
 * matrix. agree goes down a matrix row by row until it compares single elements, and adds the row
 * number to a failure on the way back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arrays/walk.hpp"
#include "numerics/products.hpp"
#include "numerics/random.hpp"

namespace matrices {

// An empty list gives the empty range first..first - 1.
inline dvector vector_of(const std::vector<double>& values, int first = 1) {
  dvector v(first, first + static_cast<int>(values.size()) - 1);
  std::copy(values.begin(), values.end(), v.begin());
  return v;
}

inline dmatrix matrix_of(const std::vector<std::vector<double>>& rows, int first_row = 1, int first_column = 1) {
  dmatrix m(first_row, first_row + static_cast<int>(rows.size()) - 1);
  // The rows start without columns and take the bounds of what is assigned, so their lengths may
  // differ.
  for (const auto& row : rows) m(first_row++) = vector_of(row, first_column);
  return m;
}

inline dmatrix diagonal_matrix(const dvector& d) {
  return varo::tabulate(d.indexmin(), d.indexmax(), d.indexmin(), d.indexmax(),
                        [&](int i, int j) { return i == j ? d(i) : 0; });
}

inline dmatrix identity(int first, int last) {
  return varo::tabulate(first, last, first, last, [](int i, int j) { return i == j; });
}

/// Square, with standard normal elements.
inline dmatrix random_matrix(int first, int last) {
  dmatrix m(first, last, first, last);
  // The seeds differ between the entries of square_ranges: -6..3 gives 2994 and 0..4 gives 4000.
  m.fill_randn(random_number_generator(1000 * last + first));
  return m;
}

/// The index ranges that the square test matrices take.
inline const std::vector<std::pair<int, int>> square_ranges{{1, 1}, {1, 2}, {0, 4}, {-6, 3}, {7, 40}};

/// For EXPECT_TRUE: equal bounds, and elements that differ by no more than the tolerance.
template <class Array>
testing::AssertionResult agree(const Array& actual, const Array& expected, double tolerance = 0) {
  // Returning here keeps the loop from reading expected outside its bounds.
  if (!varo::same_range(actual, expected)) {
    return testing::AssertionFailure() << "the range is " << actual.indexmin() << ".." << actual.indexmax();
  }
  for (int i = actual.indexmin(); i <= actual.indexmax(); ++i) {
    if constexpr (Array::rank > 1) {
      if (auto part = agree(actual(i), expected(i), tolerance); !part) return part << " in row " << i;
    } else if (!(std::fabs(actual(i) - expected(i)) <= tolerance)) {
      // The negated <= also brings NaN here, which a plain > would let pass.
      return testing::AssertionFailure() << actual(i) << " instead of " << expected(i) << " at " << i;
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace matrices
