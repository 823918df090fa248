#pragma once

#include <type_traits>

#include "arrays/index_type.hpp"
#include "base/fatal.hpp"

// The inner bounds of an allocation. Each is an int, which holds for every outer index, or an integer container or
// index_type with an entry for each.
namespace varo {

template <class Bound>
constexpr bool is_plain_bound = std::is_convertible_v<const Bound&, int>;

/// A container that is handed on whole at every outer index.
template <class Bound>
struct at_every_index {
  const Bound& bound;
};

template <class Bound>
decltype(auto) bound_at(const Bound& bound, int i) {
  if constexpr (is_plain_bound<Bound>) {
    return static_cast<int>(bound);
  } else {
    return bound[i];
  }
}

template <class Bound>
const Bound& bound_at(const at_every_index<Bound>& whole, int) {
  return whole.bound;
}

struct index_range {
  int min;
  int max;
};

/// The outer indices that a bound has entries for. One that is the same everywhere has just those that are wanted.
template <class Bound>
index_range entries_of(const Bound& bound, index_range wanted) {
  if constexpr (is_plain_bound<Bound>) {
    return wanted;
  } else {
    if constexpr (std::is_same_v<Bound, index_type>) {
      if (bound.dimension() == 0) return wanted;
    }
    return {bound.indexmin(), bound.indexmax()};
  }
}

template <class Bound>
index_range entries_of(const at_every_index<Bound>&, index_range wanted) {
  return wanted;
}

/// Whether each bound has entries for lo..hi and for no other index.
template <class... Bounds>
bool bounds_span(int lo, int hi, const Bounds&... bounds) {
  const auto spans = [=](index_range entries) { return entries.min == lo && entries.max == hi; };
  return (spans(entries_of(bounds, {lo, hi})) && ...);
}

/// Whether each bound has entries for at least lo..hi.
template <class... Bounds>
bool bounds_cover(int lo, int hi, const Bounds&... bounds) {
  const auto covers = [=](index_range entries) { return hi < lo || (entries.min <= lo && hi <= entries.max); };
  return (covers(entries_of(bounds, {lo, hi})) && ...);
}

/// Stops the run with the message and status 1 unless the bounds span lo..hi, even where that range has no indices. A
/// form that leaves a container unallocated for such a range makes that test first.
template <class... Bounds>
void require_span(const char* message, int lo, int hi, const Bounds&... bounds) {
  if (!bounds_span(lo, hi, bounds...)) fatal(1, message);
}

// Messages that the allocation forms of several classes share.
inline constexpr const char* bad_bounds_message =
    "Incompatible array bounds in dmatrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n";
inline constexpr const char* bad_upper_bounds_message =
    "Incompatible array bounds in dmatrix(int nrl,int nrh,int ncl,_CONST ivector& nch)\n";
inline constexpr const char* bad_slice_bounds_message =
    "Incompatible array bounds in i3_array(int nrl,int nrh,_CONST index_type& nrl,_CONST index_type& nrh,"
    "_CONST index_type& ncl,_CONST index_type& nch)\n";

}  // namespace varo
