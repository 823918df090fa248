/*
 * Allocates a three-dimensional array of ints from any mix of number and container bounds, and
 * stops the run with a printout of the bounds when they do not span the slices.
 */
#include "arrays/integer_arrays.hpp"

#include <initializer_list>

namespace {

[[noreturn]] void stop_for_bounds(int sl, int sh, std::initializer_list<const index_type*> bounds) {
  for (const index_type* bound : bounds) {
    std::cout << bound->isinteger() << "\n" << bound->indexmin() << "\n" << bound->indexmax() << std::endl;
  }
  std::cerr << varo::bad_slice_bounds_message;
  for (const index_type* bound : bounds) {
    std::cout << sl << " " << bound->indexmin() << "\n" << sh << " " << bound->indexmax() << std::endl;
  }
  varo::stop_run(1);
}

}  // namespace

void i3_array::allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh,
                        const index_type& ncl, const index_type& nch) {
  // Comes before the check, so that a range without slices unallocates the array whatever the
  // inner bounds are.
  if (sh < sl) return deallocate();
  if (!varo::bounds_span(sl, sh, nrl, nrh, ncl, nch)) stop_for_bounds(sl, sh, {&nrl, &nrh, &ncl, &nch});
  build(sl, sh, nrl, nrh, ncl, nch);
}
