#pragma once

#include <type_traits>

// Walks over containers of any rank, outermost index slowest. Unallocated parts have no indices and are passed over.
namespace varo {

/// A container's rank; 0 for a scalar.
template <class T, class = void>
inline constexpr int rank_of = 0;
template <class Array>
inline constexpr int rank_of<Array, std::void_t<decltype(Array::rank)>> = Array::rank;

/// Calls action(row, other_rows...) for every innermost vector of the array and those at the same place in the others.
template <class Array, class Action, class... Others>
void for_each_row(const Array& array, Action&& action, const Others&... others) {
  if constexpr (Array::rank == 1) {
    action(array, others...);
  } else {
    for (int i = array.indexmin(); i <= array.indexmax(); ++i) for_each_row(array[i], action, others[i]...);
  }
}

/// Calls action(element, other_elements...) for every element of the array and those at the same place in the others,
/// which must have its shape. An element comes as a writable reference, or as a handle when it is differentiable.
/// A lone scalar is its own one element.
template <class Array, class Action, class... Others>
void for_each_element(const Array& array, Action&& action, const Others&... others) {
  if constexpr (rank_of<Array> == 0) {
    action(array, others...);
  } else {
    const auto walk_row = [&action](const auto& row, const auto&... other_rows) {
      for (int i = row.indexmin(), last = row.indexmax(); i <= last; ++i) action(row[i], other_rows[i]...);
    };
    for_each_row(array, walk_row, others...);
  }
}

template <class Array>
int element_count(const Array& array) {
  if constexpr (rank_of<Array> == 0) {
    return 1;
  } else {
    int count = 0;
    for_each_row(array, [&count](const auto& row) { count += static_cast<int>(row.end() - row.begin()); });
    return count;
  }
}

/// A new constant container of the array's shape that holds function(element, other_elements...).
template <class Array, class Function, class... Others>
Array mapped(const Array& array, Function function, const Others&... others) {
  Array result;
  result.allocate(array);
  for_each_element(
      result, [&function](auto& y, auto... x) { y = function(x...); }, array, others...);
  return result;
}

/// A constant container with the array's shape and values, but elements of its own.
template <class Array>
Array copy_of(const Array& array) {
  return mapped(array, [](auto x) { return x; });
}

}  // namespace varo
