#pragma once

#include "base/pool.hpp"

// Shape records: what all holders of one storage share. ncopies counts the holders beyond the first.

namespace varo {

/// A copy count with an index range.
struct counted_range {
  counted_range(int lb, int ub) : index_min(lb), index_max(ub) {}

  unsigned get_ncopies() const { return ncopies; }
  unsigned incr_ncopies() { return ++ncopies; }
  unsigned decr_ncopies() { return --ncopies; }
  int indexmin() const { return index_min; }
  int indexmax() const { return index_max; }

  /// Moves the range so that it starts at lb.
  void shift(int lb) {
    index_max += lb - index_min;
    index_min = lb;
  }

  unsigned ncopies = 0;
  int index_min;
  int index_max;
};

}  // namespace varo

struct vector_shape : varo::counted_range, varo::pooled<vector_shape> {
  using counted_range::counted_range;
};

/// The record of the containers of every rank: it also knows where the storage starts, whatever the holders' indices.
struct vector_shapex : varo::counted_range, varo::pooled<vector_shapex> {
  vector_shapex(int lb, int ub, void* p) : counted_range(lb, ub), trueptr(p) {}
  void* get_truepointer() const { return trueptr; }

  void* trueptr;
  void* link_ptr = nullptr;  ///< The allocator's own record of the storage, where it keeps one.
};

struct mat_shapex {
  explicit mat_shapex(const void* p = nullptr) : trueptr(p) {}
  const void* get_pointer() const { return trueptr; }

  const void* trueptr;
  unsigned ncopies = 0;
};

struct mat_shape {
  mat_shape() = default;
  mat_shape(int rl, int ru, int cl, int cu)
      : nrows(ru - rl + 1), ncols(cu - cl + 1), row_min(rl), row_max(ru), col_min(cl), col_max(cu) {}

  void rowshift(int lb) {
    row_max += lb - row_min;
    row_min = lb;
  }
  void colshift(int lb) {
    col_max += lb - col_min;
    col_min = lb;
  }

  unsigned ncopies = 0;
  unsigned nrows = 0;
  unsigned ncols = 0;
  int row_min = 1;
  int row_max = 0;
  int col_min = 1;
  int col_max = 0;
};

struct three_array_shape {
  three_array_shape(int sl, int sh) : slice_min(sl), slice_max(sh) {}

  unsigned ncopies = 0;
  int slice_min;
  int slice_max;
};

struct four_array_shape {
  four_array_shape(int hsl, int hsu) : hslice_min(hsl), hslice_max(hsu) {}

  unsigned ncopies = 0;
  int hslice_min;
  int hslice_max;
};
