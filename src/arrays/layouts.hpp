#pragma once

#include <ostream>

#include "arrays/shared_array.hpp"

// How containers are laid out in files, for constant and differentiable ones alike.
namespace varo {

/// A vector's elements, each after a blank; the parts of any other container with line ends between them. The field
/// width that the stream has at the start holds for every element.
template <class Array>
std::ostream& write_text(std::ostream& out, const Array& array) {
  const std::streamsize width = out.width();
  for (int i = array.indexmin(); i <= array.indexmax(); ++i) {
    if constexpr (Array::rank == 1) {
      out.put(' ');
    } else if (i > array.indexmin()) {
      out << std::endl;
    }
    out.width(width);
    out << array[i];
  }
  return out;
}

/// Calls transfer(row) for each row of a matrix, and stops the run with the message when that fails.
template <class Stream, class Matrix, class Transfer>
Stream& transfer_rows(Stream& stream, const Matrix& m, const char* failure, Transfer transfer) {
  for (const auto& row : m) {
    transfer(row);
    if (!stream.good()) fatal(1, failure);
  }
  return stream;
}

}  // namespace varo
