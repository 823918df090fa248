#pragma once

#include "arrays/imatrix.hpp"
#include "arrays/nested_array.hpp"

namespace varo {

/// The allocation forms of the highest ranks: a lower and an upper bound for each level, outermost first.
template <class Self, class Traits>
class high_rank_array : public nested_array<Self, Traits> {
  using base = nested_array<Self, Traits>;

  template <class... Inner>
  using if_every_level = std::enable_if_t<sizeof...(Inner) == 2 * (base::rank - 1), int>;

 public:
  high_rank_array() = default;

  /// Takes the arguments of any form of allocate() that starts with the outermost range.
  template <class Lo, class Hi, class... Inner>
  high_rank_array(const Lo& lo, const Hi& hi, const Inner&... inner) {
    allocate(lo, hi, inner...);
  }

  using base::allocate;

  /// An inner bound is an int or whatever else makes an index_type: a container of d dimensions varies with the d
  /// outermost indices.
  template <class... Inner, if_every_level<Inner...> = 0>
  void allocate(int lo, int hi, const Inner&... inner) {
    if constexpr ((is_plain_bound<Inner> && ...)) {
      this->build_by_rule(lo, hi, inner...);
    } else {
      allocate(ad_integer(lo), ad_integer(hi), inner...);
    }
  }

  template <class... Inner, if_every_level<Inner...> = 0>
  void allocate(const ad_integer& lo, const ad_integer& hi, const Inner&... inner) {
    this->build_by_rule(lo, hi, index_type(inner)...);
  }
};

/// The allocation forms of the four-dimensional arrays of reals: hyperslices hsl..hsu, slices sl..sh, rows nrl..nrh
/// and columns ncl..nch.
template <class Self, class Traits>
class four_array : public nested_array<Self, Traits> {
 public:
  using nested_array<Self, Traits>::allocate;

  void allocate(int hsl, int hsu, int sl, int sh, int nrl, int nrh, int ncl, int nch) {
    this->build(hsl, hsu, sl, sh, nrl, nrh, ncl, nch);
  }

  /// In this form alone the vectors have an entry for each slice, the same in every hyperslice.
  void allocate(int hsl, int hsu, int sl, int sh, int nrl, int nrh, const ivector& ncl, const ivector& nch) {
    this->build(hsl, hsu, sl, sh, nrl, nrh, at_every_index<ivector>{ncl}, at_every_index<ivector>{nch});
  }

  // A vector has an entry for each hyperslice, a matrix for each slice of each hyperslice.
  void allocate(int hsl, int hsu, int sl, int sh, const ivector& nrl, const ivector& nrh, const ivector& ncl,
                const ivector& nch) {
    this->build(hsl, hsu, sl, sh, nrl, nrh, ncl, nch);
  }
  void allocate(int hsl, int hsu, int sl, const ivector& sh, int nrl, const imatrix& nrh, int ncl, int nch) {
    this->build(hsl, hsu, sl, sh, nrl, nrh, ncl, nch);
  }

  // The same for any mix of bounds, down to the slices, the rows or the columns.
  void allocate(const ad_integer& hsl, const ad_integer& hsu, const index_type& sl, const index_type& sh) {
    this->build_by_rule(hsl, hsu, sl, sh);
  }
  void allocate(const ad_integer& hsl, const ad_integer& hsu, const index_type& sl, const index_type& sh,
                const index_type& nrl, const index_type& nrh) {
    this->build_by_rule(hsl, hsu, sl, sh, nrl, nrh);
  }
  void allocate(const ad_integer& hsl, const ad_integer& hsu, const index_type& sl, const index_type& sh,
                const index_type& nrl, const index_type& nrh, const index_type& ncl, const index_type& nch) {
    this->build_by_rule(hsl, hsu, sl, sh, nrl, nrh, ncl, nch);
  }
};

}  // namespace varo
