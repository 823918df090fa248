/*
 * Allocates three-dimensional arrays from many combinations of bounds and assigns to them. The
 * forms hand their bounds to build(), some after a test that a bound given per slice has entries
 * for exactly the slices sl..sh; a mismatch stops the run with status 1. A plain integer holds for
 * every slice and passes that test.
 */
#include "arrays/d3_array.hpp"

using varo::bad_bounds_message;
using varo::bad_upper_bounds_message;

void d3_array::allocate(int sl, int sh, int nrl, int nrh) { build(sl, sh, nrl, nrh); }

void d3_array::allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh) {
  build(sl, sh, nrl, nrh);
}

void d3_array::allocate(int sl, int sh, int nrl, int nrh, int ncl, int nch) { build(sl, sh, nrl, nrh, ncl, nch); }

void d3_array::allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, int nch) {
  // The row bounds are plain integers, so only the column bound needs the test: for slices 1..3, a
  // vector with entries 0..3 stops the run.
  varo::require_span(bad_bounds_message, sl, sh, ncl);
  build(sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, int nrl, int nrh, int ncl, const ivector& nch) {
  varo::require_span(bad_bounds_message, sl, sh, nch);
  build(sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, const ivector& nch) {
  build(sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, const ivector& nrl, int nrh, int ncl, int nch) {
  build_spanned(bad_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, int nch) {
  build_spanned(bad_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, int ncl, int nch) {
  build_spanned(bad_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, const ivector& ncl,
                        const ivector& nch) {
  // The test covers the row bounds; the column vectors go to build() as they are.
  build_spanned(bad_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const ivector& nch) {
  build(sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, const imatrix& ncl,
                        const imatrix& nch) {
  build_spanned(bad_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, int ncl, const imatrix& nch) {
  build_spanned(bad_upper_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const imatrix& nch) {
  build_spanned(bad_upper_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

void d3_array::allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh,
                        const index_type& ncl, const index_type& nch) {
  // This has to come first, because the span test stops the run even for an empty range: slices
  // 1..0 with bounds for 1..5 leave the array unallocated instead.
  if (sh < sl) return deallocate();
  build_spanned(varo::bad_slice_bounds_message, sl, sh, nrl, nrh, ncl, nch);
}

d3_array& d3_array::operator=(const d3_array& source) {
  return assign_parts(source, 21, " Incompatible array bounds in d3_array& operator = (_CONST d3_array&)\n");
}

d3_array& d3_array::operator=(double value) {
  // Each slice passes the value on to its own rows through the assignment of dmatrix.
  return update_parts([value](dmatrix& slice) { slice = value; });
}
