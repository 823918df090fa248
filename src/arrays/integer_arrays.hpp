#pragma once

#include "arrays/high_rank_array.hpp"
#include "arrays/imatrix.hpp"

namespace varo {
struct i3_array_traits : stays_allocated_traits<imatrix> {
  static constexpr const char* empty_copy_warning = "Making a copy of an unallocated d3_array\n";
};
}  // namespace varo

/// A three-dimensional array of ints: slices sl..sh, each a matrix with rows nrl..nrh and columns ncl..nch.
class i3_array : public varo::nested_array<i3_array, varo::i3_array_traits> {
 public:
  static constexpr const char* class_name = "i3_array";
  i3_array() = default;

  /// Takes the arguments of any form of allocate() that starts with the slice range.
  template <class Lo, class Hi, class... Inner>
  i3_array(const Lo& sl, const Hi& sh, const Inner&... inner) {
    allocate(sl, sh, inner...);
  }

  using nested_array::allocate;

  /// Every slice shares the rows of the one given.
  void allocate(int sl, int sh, const imatrix& slice) { repeat(sl, sh, slice); }

  // A bound given as a vector has an entry for each slice; given as a matrix, for each row of each slice.
  void allocate(int sl, int sh, int nrl, int nrh, int ncl, int nch) { build(sl, sh, nrl, nrh, ncl, nch); }
  void allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, const ivector& nch) {
    build(sl, sh, nrl, nrh, ncl, nch);
  }
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, int nch) { build(sl, sh, nrl, nrh, ncl, nch); }
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const imatrix& nch) {
    build(sl, sh, nrl, nrh, ncl, nch);
  }

  /// The same for any mix of bounds, whose containers must have exactly the range sl..sh. Without slices the array is
  /// left unallocated.
  void allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh,
                const index_type& ncl, const index_type& nch);
};

class i4_array : public varo::high_rank_array<i4_array, varo::array_traits<i3_array>> {
 public:
  static constexpr const char* class_name = "i4_array";
  using high_rank_array::high_rank_array;
};

class i5_array : public varo::high_rank_array<i5_array, varo::array_traits<i4_array>> {
 public:
  static constexpr const char* class_name = "i5_array";
  using high_rank_array::high_rank_array;
};
