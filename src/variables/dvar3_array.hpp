#pragma once

#include "arrays/d3_array.hpp"
#include "variables/dvar_matrix.hpp"

/// A three-dimensional array of differentiable values: slices sl..sh, each a matrix with rows nrl..nrh and columns
/// ncl..nch. Unless a form says otherwise, a range without slices leaves it unallocated.
class dvar3_array : public varo::nested_array<dvar3_array, varo::array_traits<dvar_matrix>> {
 public:
  static constexpr const char* class_name = "dvar3_array";
  dvar3_array() = default;
  dvar3_array(const dvar3_array&) = default;

  /// Takes the arguments of any form of allocate() that starts with the slice range.
  template <class Lo, class Hi, class... Inner>
  dvar3_array(const Lo& sl, const Hi& sh, const Inner&... inner) {
    allocate(sl, sh, inner...);
    if (size() == 0) deallocate();
  }

  /// Holds the constants.
  dvar3_array(const d3_array& values);

  using nested_array::allocate;

  // Slices whose rows stay unallocated.
  void allocate(int sl, int sh, int nrl, int nrh);
  void allocate(int sl, int sh, const index_type& nrl, const index_type& nrh);
  void allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh);

  // A bound given as a vector has an entry for each slice.
  void allocate(int sl, int sh, int nrl, int nrh, int ncl, int nch);
  void allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, int nch);
  void allocate(int sl, int sh, int nrl, int nrh, int ncl, const ivector& nch);
  void allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, const ivector& nch);
  void allocate(int sl, int sh, const ivector& nrl, int nrh, int ncl, int nch);
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const ivector& nch);
  void allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, const ivector& ncl, const ivector& nch);

  // These two leave it allocated even without slices.
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, int nch);
  void allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, int ncl, int nch);

  /// The same for any mix of bounds. Row bounds given per slice must have exactly the range sl..sh.
  void allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh,
                const index_type& ncl, const index_type& nch);

  /// Each needs equal bounds and copies values.
  dvar3_array& operator=(const dvar3_array& source);
  dvar3_array& operator=(const d3_array& values);

  dvar3_array& operator=(double k);
};
