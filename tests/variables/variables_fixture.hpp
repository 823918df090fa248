#pragma once

#include "arrays/walk.hpp"
#include "engine/engine_fixture.hpp"
#include "fvar.hpp"

namespace variables_test {

using engine_test::gradient;
using engine_test::numbers;
using engine_test::running_fixture;
using engine_test::tape_size;

inline dvector constants(int min, const numbers& values) {
  dvector result(min, min + static_cast<int>(values.size()) - 1);
  std::copy(values.begin(), values.end(), result.begin());
  return result;
}

/// Registers independent variables numbered from min.
inline dvar_vector independents(int min, const numbers& values) {
  independent_variables x(min, min + static_cast<int>(values.size()) - 1);
  x = constants(min, values);
  return x;
}

/// The values of a container of any kind, in index order.
template <class Array>
numbers listed(const Array& array) {
  numbers all;
  varo::for_each_element(array, [&all](const auto& x) {
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(x)>>) {
      all.push_back(x);
    } else {
      all.push_back(value(x));
    }
  });
  return all;
}

/// The bounds of a container and of all its parts, as in "0..1(2..3 none)".
template <class Array>
std::string shape_of(const Array& array) {
  if (!array) return "none";
  std::string text = std::to_string(array.indexmin()) + ".." + std::to_string(array.indexmax());
  if constexpr (Array::rank > 1) {
    text += "(";
    for (const auto& part : array) text += (&part == array.begin() ? "" : " ") + shape_of(part);
    text += ")";
  }
  return text;
}

/// Numbers the elements from 1.
template <class Array>
Array counted(Array array) {
  double next = 1;
  varo::for_each_element(array, [&next](auto&& x) { x = next++; });
  return array;
}

/// Rows 0..2 holding 1 to 5, of which the second row is unallocated.
inline dmatrix ragged_matrix() {
  return counted(dmatrix(0, 2, ivector(constants(0, {2, 1, -1})), ivector(constants(0, {3, 0, 1}))));
}
inline const std::string ragged_shape = "0..2(2..3 none -1..1)";

inline unsigned saved_bytes() { return gradient_structure::fp->offset; }
inline unsigned long array_bytes() { return gradient_structure::ARR_LIST1->get_last_offset(); }

}  // namespace variables_test
