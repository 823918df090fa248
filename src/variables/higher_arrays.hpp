#pragma once

#include "arrays/higher_arrays.hpp"
#include "variables/dvar3_array.hpp"

// Arrays of differentiable values of four to seven dimensions. Each can be made from the constant array of its rank.
// Assignment needs equal bounds and copies values.

class dvar4_array : public varo::four_array<dvar4_array, varo::stays_allocated_traits<dvar3_array>> {
 public:
  static constexpr const char* class_name = "dvar4_array";
  dvar4_array() = default;
  dvar4_array(const dvar4_array&) = default;
  dvar4_array(const d4_array& values);

  /// Takes the arguments of any form of allocate() that starts with the hyperslice range.
  template <class Lo, class Hi, class... Inner>
  dvar4_array(const Lo& hsl, const Hi& hsu, const Inner&... inner) {
    allocate(hsl, hsu, inner...);
  }

  dvar4_array& operator=(const dvar4_array& source);
  dvar4_array& operator=(const d4_array& values);
};

class dvar5_array : public varo::high_rank_array<dvar5_array, varo::stays_allocated_traits<dvar4_array>> {
 public:
  static constexpr const char* class_name = "dvar5_array";
  using high_rank_array::high_rank_array;
  dvar5_array() = default;
  dvar5_array(const dvar5_array&) = default;
  dvar5_array(const d5_array& values);
  dvar5_array& operator=(const dvar5_array& source);
  dvar5_array& operator=(const d5_array& values);
};

class dvar6_array : public varo::high_rank_array<dvar6_array, varo::stays_allocated_traits<dvar5_array>> {
 public:
  static constexpr const char* class_name = "dvar6_array";
  using high_rank_array::high_rank_array;
  dvar6_array() = default;
  dvar6_array(const dvar6_array&) = default;
  dvar6_array(const d6_array& values);
  dvar6_array& operator=(const dvar6_array& source);
  dvar6_array& operator=(const d6_array& values);
};

class dvar7_array : public varo::high_rank_array<dvar7_array, varo::stays_allocated_traits<dvar6_array>> {
 public:
  static constexpr const char* class_name = "dvar7_array";
  using high_rank_array::high_rank_array;
  dvar7_array() = default;
  dvar7_array(const dvar7_array&) = default;
  dvar7_array(const d7_array& values);
  dvar7_array& operator=(const dvar7_array& source);
  dvar7_array& operator=(const d7_array& values);
};
