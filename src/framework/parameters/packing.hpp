#pragma once

#include <type_traits>

#include "arrays/dmatrix.hpp"
#include "arrays/walk.hpp"
#include "framework/parameters/bounding.hpp"
#include "variables/dvar_vector.hpp"

// Moving the values of a scalar, or of a container of any rank, to and from a flat vector x. Each function starts at
// entry ii and leaves ii just past its last. Unallocated parts are passed over. A scale s of 0 means none.

namespace varo {

inline double plain_value(double x) { return x; }
inline double plain_value(const prevariable& x) { return value(x); }

template <class Values>
void unpack(const Values& values, const dvar_vector& x, int& ii, const transform& t, const prevariable& pen) {
  for_each_element(values, [&](const prevariable& v) { t.assign(v, x(ii++), pen); });
}

template <class Values>
void pack(const Values& values, const dvector& x, int& ii, const transform& t) {
  for_each_element(values, [&](const auto& v) { x(ii++) = t.inverse(plain_value(v)); });
}

/// Calls action(view) with the first n elements of each allocated row.
template <class Array, class Action>
void for_each_row_start(const Array& array, int n, Action action) {
  for_each_row(array, [&](const auto& row) {
    if (row.allocated()) action(row.sub(row.indexmin(), row.indexmin() + n - 1));
  });
}

}  // namespace varo

// From internal values to differentiable ones, recorded. The bounded forms add their penalties to pen.

template <class Values>
void set_value(const Values& values, const dvar_vector& x, int& ii, double s = 0) {
  varo::for_each_element(values, [&](const prevariable& v) { v = varo::unscaled(x(ii++), s); });
}

template <class Values>
void set_value(const Values& values, const dvar_vector& x, int& ii, double min, double max, const prevariable& pen,
               double s = 0) {
  const varo::transform ordinary{varo::transform::shape::ordinary, min, max, s};
  varo::unpack(values, x, ii, varo::rank_of<Values> == 0 ? varo::transform::of_scalar(min, max, s) : ordinary, pen);
}

/// An element whose flag is 0 takes the fill value and no entry.
inline void set_value(const dvar_vector& values, const dvar_vector& x, int& ii, double min, double max,
                      const prevariable& pen, double s, const ivector& flags, double fill) {
  for (int i = values.indexmin(); i <= values.indexmax(); ++i) {
    values(i) = flags(i) ? boundp(varo::unscaled(x(ii++), s), min, max, pen) : dvariable(fill);
  }
}

/// Only the first n elements of each row. The bounds and pen, if any, are those of set_value().
template <class Array, class... Bounds>
void set_value_partial(const Array& array, const dvar_vector& x, int& ii, int n, const Bounds&... bounds) {
  varo::for_each_row_start(array, n, [&](const auto& start) { set_value(start, x, ii, bounds...); });
}

inline void set_value_mc(const dvar_vector& values, const dvar_vector& x, int& ii, double min, double max) {
  varo::for_each_element(values, [&](const prevariable& v) { v = set_value_mc(x(ii++), min, max); });
}

// The inverses, from constant or differentiable values. Nothing is recorded.

template <class Values>
void set_value_inv(const Values& values, const dvector& x, int& ii, double s = 0) {
  varo::pack(values, x, ii, {varo::transform::shape::identity, 0, 0, s});
}

template <class Values>
void set_value_inv(const Values& values, const dvector& x, int& ii, double min, double max, double s = 0) {
  varo::pack(values, x, ii, {varo::transform::shape::ordinary, min, max, s});
}

inline void set_value_inv(const dvar_vector& values, const dvector& x, int& ii, double min, double max, double s,
                          const ivector& flags) {
  for (int i = values.indexmin(); i <= values.indexmax(); ++i) {
    if (flags(i)) set_value_inv(values(i), x, ii, min, max, s);
  }
}

template <class Array, class... Bounds>
void set_value_inv_partial(const Array& array, const dvector& x, int& ii, int n, const Bounds&... bounds) {
  varo::for_each_row_start(array, n, [&](const auto& start) { set_value_inv(start, x, ii, bounds...); });
}

inline void set_value_inv_mc(const dvar_vector& values, const dvector& x, int& ii, double min, double max) {
  varo::pack(values, x, ii, {varo::transform::shape::arctangent, min, max});
}

// The values as they are.

template <class Values>
void copy_value_to_vector(const Values& values, const dvector& x, int& ii) {
  set_value_inv(values, x, ii);
}

template <class Values>
void restore_value_from_vector(const Values& values, const dvector& x, int& ii) {
  varo::for_each_element(values, [&](const prevariable& v) { v = x(ii++); });
}

/// Unlike the others, these advance ii before each read: to start at entry 1, pass 0.
inline void copy_value_from_vector(double& target, const dvector& x, int& ii) { target = x(++ii); }

template <class Array, std::enable_if_t<(Array::rank > 0), int> = 0>
void copy_value_from_vector(const Array& target, const dvector& x, int& ii) {
  varo::for_each_element(target, [&](double& element) { element = x(++ii); });
}

// The number of entries that a container takes.

template <class Array>
int size_count(const Array& array) {
  return varo::element_count(array);
}

/// n for each row. Those of a differentiable container count only when they are allocated.
template <class Array>
int size_count_partial(const Array& array, int n) {
  int count = 0;
  varo::for_each_row(array, [&](const auto& row) {
    if (row.allocated() || std::is_base_of_v<dvector, std::decay_t<decltype(row)>>) count += n;
  });
  return count;
}
