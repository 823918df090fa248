/*
 * Allocates and assigns three-dimensional arrays of differentiable values. The allocate() forms
 * check what they must and then pass their bounds to the inherited build steps; they differ in
 * whether an empty slice range ends the work early and in whether bound vectors are tested here.
 * Assignments hand the work to the slices, and so to the matrix and vector operators below them.
 */
#include "variables/dvar3_array.hpp"

using varo::bad_bounds_message;
using varo::require_span;

namespace {

void require_row_bounds(int sl, int sh, const index_type& nrl, const index_type& nrh) {
  // Without slices no row bound is looked at, so vectors of any range are accepted.
  if (sh < sl || varo::bounds_span(sl, sh, nrl, nrh)) return;
  std::cerr << nrl.isinteger() << " " << nrh.isinteger() << "\n";
  for (const index_type* bound : {&nrl, &nrh}) {
    // Pairs each end of the slice range with that of the bound: slices 1..3 and a vector indexed
    // 1..2 print "1 1" and then "3 2".
    std::cerr << sl << " " << bound->indexmin() << "\n" << sh << " " << bound->indexmax() << "\n";
  }
  varo::fatal(1,
              "Incompatible array bounds in dvar3_array(int nrl,int nrh,_CONST index_type& nrl,_CONST index_type& nrh,"
              "_CONST index_type& ncl,_CONST index_type& nch)\n");
}

}  // namespace

dvar3_array::dvar3_array(const d3_array& values) { convert(values); }

void dvar3_array::allocate(int sl, int sh, int nrl, int nrh) { build_unless_empty(sl, sh, nrl, nrh); }

void dvar3_array::allocate(int sl, int sh, const index_type& nrl, const index_type& nrh) {
  build_unless_empty(sl, sh, nrl, nrh);
}

void dvar3_array::allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh) {
  require_row_bounds(sl, sh, nrl, nrh);
  build_unless_empty(sl, sh, nrl, nrh);
}

void dvar3_array::allocate(int sl, int sh, int nrl, int nrh, int ncl, int nch) {
  build_unless_empty(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, int nch) {
  build_unless_empty(sl, sh, nrl, nrh, ncl, nch);
}

// Without slices these three leave the array unallocated before they look at the vectors.

void dvar3_array::allocate(int sl, int sh, int nrl, int nrh, int ncl, const ivector& nch) {
  if (sh < sl) return deallocate();
  // The upper column bound is the one vector here, hence the message for upper bounds.
  require_span(varo::bad_upper_bounds_message, sl, sh, nch);
  build(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, const ivector& nch) {
  if (sh < sl) return deallocate();
  require_span(bad_bounds_message, sl, sh, ncl, nch);
  build(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(int sl, int sh, const ivector& nrl, int nrh, int ncl, int nch) {
  if (sh < sl) return deallocate();
  require_span(bad_bounds_message, sl, sh, nrl);
  build(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const ivector& nch) {
  build_unless_empty(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, const ivector& ncl,
                           const ivector& nch) {
  build_unless_empty(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, int nch) {
  // Calls build directly, with no test for an empty range. After allocate() with slices 1..0 the
  // array is thus allocated without slices, while the constructor given the same arguments
  // deallocates it again.
  build(sl, sh, nrl, nrh, ncl, nch);
}

/// Tests the vectors even without slices, and then stays allocated.
void dvar3_array::allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, int ncl, int nch) {
  require_span(bad_bounds_message, sl, sh, nrl, nrh);
  build(sl, sh, nrl, nrh, ncl, nch);
}

void dvar3_array::allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh,
                           const index_type& ncl, const index_type& nch) {
  // Covers the row bounds alone; the column bounds are passed on as they came.
  require_row_bounds(sl, sh, nrl, nrh);
  build_unless_empty(sl, sh, nrl, nrh, ncl, nch);
}

dvar3_array& dvar3_array::operator=(const dvar3_array& source) {
  // Unlike the matrix and vector assignments, this has no branch of its own that shares the source
  // when the target is unallocated. 21 is the exit status for a mismatch.
  return assign_parts(source, 21, varo::dvar_matrix_traits::bad_assignment);
}

dvar3_array& dvar3_array::operator=(const d3_array& values) {
  return assign_parts(values, 21, varo::dvar_matrix_traits::bad_assignment);
}

dvar3_array& dvar3_array::operator=(double k) {
  // The constant goes down through dvar_matrix to the rows, where each dvar_vector fills its cells
  // and records its own entry.
  return update_parts([k](dvar_matrix& slice) { slice = k; });
}
