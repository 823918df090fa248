#pragma once

#include "arrays/d3_array.hpp"
#include "arrays/high_rank_array.hpp"
#include "arrays/integer_arrays.hpp"

// Arrays of doubles of four to seven dimensions. Assignment needs equal bounds and copies values.

class d4_array : public varo::four_array<d4_array, varo::array_traits<d3_array>> {
 public:
  static constexpr const char* class_name = "d4_array";
  d4_array() = default;
  d4_array(const d4_array&) = default;

  /// Takes the arguments of any form of allocate() that starts with the hyperslice range.
  template <class Lo, class Hi, class... Inner>
  d4_array(const Lo& hsl, const Hi& hsu, const Inner&... inner) {
    allocate(hsl, hsu, inner...);
  }

  /// Ragged at every level: each row has its own upper column bound.
  void allocate(int hsl, int hsu, int sl, const ivector& sh, int nrl, const imatrix& nrh, int ncl,
                const i3_array& nch) {
    build(hsl, hsu, sl, sh, nrl, nrh, ncl, nch);
  }
  using four_array::allocate;

  d4_array& operator=(const d4_array& source);
};

class d5_array : public varo::high_rank_array<d5_array, varo::stays_allocated_traits<d4_array>> {
 public:
  static constexpr const char* class_name = "d5_array";
  using high_rank_array::high_rank_array;
  d5_array() = default;
  d5_array(const d5_array&) = default;
  d5_array& operator=(const d5_array& source);
};

class d6_array : public varo::high_rank_array<d6_array, varo::stays_allocated_traits<d5_array>> {
 public:
  static constexpr const char* class_name = "d6_array";
  using high_rank_array::high_rank_array;
  d6_array() = default;
  d6_array(const d6_array&) = default;
  d6_array& operator=(const d6_array& source);
};

class d7_array : public varo::high_rank_array<d7_array, varo::stays_allocated_traits<d6_array>> {
 public:
  static constexpr const char* class_name = "d7_array";
  using high_rank_array::high_rank_array;
  d7_array() = default;
  d7_array(const d7_array&) = default;
  d7_array& operator=(const d7_array& source);
};
