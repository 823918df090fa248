/*
 * Helpers that fill arrays with known values and turn their elements or bounds into something a
 * test can compare. They take arrays by const reference and still write elements, because
 * constness does not extend to the elements.
 */
#pragma once

#include <string>
#include <vector>

#include "arrays/dmatrix.hpp"
#include "arrays/walk.hpp"

namespace support {

using numbers = std::vector<double>;

template <class Array>
numbers elements(const Array& array) {
  numbers all;
  varo::for_each_element(array, [&all](double x) { all.push_back(x); });
  return all;
}

/// Gives the elements the values 1, 2, 3, ... in order.
template <class Array>
const Array& number_elements(const Array& array) {
  int next = 0;
  varo::for_each_element(array, [&next](auto& x) { x = ++next; });
  return array;
}

template <class Vector = dvector>
Vector vector_of(int min, const numbers& values) {
  // Without values the upper bound is min - 1, which asks for an empty range.
  Vector v(min, min + static_cast<int>(values.size()) - 1);
  for (int i = min; i <= v.indexmax(); ++i) v[i] = static_cast<typename Vector::element>(values[i - min]);
  return v;
}

/// The bounds at every level, as in "1:2(0:3 -)"; a dash stands for an unallocated part.
template <class Array>
std::string outline(const Array& array) {
  if (!array) return "-";
  std::string text = std::to_string(array.indexmin()) + ":" + std::to_string(array.indexmax());
  if constexpr (Array::rank > 1) {
    std::string parts;
    // A blank goes before every part but the first.
    for (const auto& part : array) parts += (parts.empty() ? "" : " ") + outline(part);
    text += "(" + parts + ")";
  }
  return text;
}

}  // namespace support
