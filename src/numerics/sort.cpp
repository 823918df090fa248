/*
 * Sorts doubles in ascending order while remembering where they stood. sorted_entries pairs the
 * elements of a vector with their subscripts and has a fresh quicksort order the pairs in place;
 * the public overloads then read keys, origins or both from the result. As the pivot sequence
 * starts anew at each call, the same input gives the same output, ties included.
 */
#include "numerics/sort.hpp"

#include <cstdint>
#include <vector>

#include "arrays/matrix_math.hpp"
#include "arrays/walk.hpp"
#include "base/fatal.hpp"

namespace {

struct entry {
  double key;
  int origin;
};

struct segment {
  int size() const { return last - first + 1; }

  int first;
  int last;
};

/// Quicksort with pseudo-random pivots, finishing short segments by insertion. The order of equal keys depends on
/// the pivots and on every move of the partition.
class quicksort {
 public:
  explicit quicksort(std::vector<entry>& entries) : entries_(entries), size_(static_cast<int>(entries.size())) {}

  // Goes on with the smaller part and sets the larger one aside, so the current segment at least
  // halves with each push and few segments wait. An empty vector gives the segment 0..-1, for
  // which neither loop below does anything.
  void run(int stack_size) {
    constexpr int longest_for_insertion = 7;
    std::vector<segment> waiting{{0, size_ - 1}};
    while (!waiting.empty()) {
      segment current = waiting.back();
      waiting.pop_back();
      while (current.size() > longest_for_insertion) {
        const int split = partition(current);
        const segment left{current.first, split - 1}, right{split + 1, current.last};
        const bool left_first = left.size() <= right.size();
        current = left_first ? left : right;
        waiting.push_back(left_first ? right : left);
        // With the default of 60, a 31st waiting segment would be fatal.
        if (2 * static_cast<int>(waiting.size()) > stack_size) {
          varo::fatal(1, "Need to increase the stack in sort(_CONST dvector&)\n");
        }
      }
      insert_each(current);
    }
  }

 private:
  // The state stays in 0..7874, so the offset stays below the segment's size. The first state is
  // 1663, which for 10 entries picks offset 10 * 1663 / 7875 = 2. The product needs 64 bits once a
  // segment has some 273000 entries.
  int choose_pivot(segment part) {
    constexpr int period = 7875;
    pivot_state_ = (pivot_state_ * 211 + 1663) % period;
    return part.first + static_cast<int>(std::int64_t{part.size()} * pivot_state_ / period);
  }

  /// Lifts out a pivot and fills the hole from either end in turn; returns where the ends meet and the pivot lands.
  int partition(segment part) {
    const int chosen = choose_pivot(part);
    const entry pivot = entries_[chosen];
    // This leaves the hole at the low end, which is why the scan from the high end comes first.
    // Keys 4 9 2 7 with pivot 4 become 2 4 9 7.
    entries_[chosen] = entries_[part.first];

    int low = part.first, high = part.last;
    while (low < high) {
      while (low < high && entries_[high].key > pivot.key) --high;
      if (low < high) entries_[low++] = entries_[high];
      while (low < high && entries_[low].key < pivot.key) ++low;
      if (low < high) entries_[high--] = entries_[low];
    }
    entries_[low] = pivot;
    return low;
  }

  void insert_each(segment part) {
    for (int next = part.first + 1; next <= part.last; ++next) {
      const entry moving = entries_[next];
      int place = next;
      // The bound can be 0 instead of part.first: just before a later segment stands a pivot in
      // its final place, not greater than the segment's keys, and the shift stops there.
      for (; place > 0 && entries_[place - 1].key > moving.key; --place) entries_[place] = entries_[place - 1];
      entries_[place] = moving;
    }
  }

  std::vector<entry>& entries_;
  const int size_;
  int pivot_state_ = 0;
};

std::vector<entry> sorted_entries(const dvector& v, int stack_size) {
  std::vector<entry> entries;
  for (int i = v.indexmin(); i <= v.indexmax(); ++i) entries.push_back({v(i), i});
  quicksort(entries).run(stack_size);
  return entries;
}

dvector keys_of(const std::vector<entry>& entries, int first) {
  dvector keys(first, first + static_cast<int>(entries.size()) - 1);
  for (const entry& sorted : entries) keys(first++) = sorted.key;
  return keys;
}

}  // namespace

dvector sort(const dvector& v, int stack_size) { return keys_of(sorted_entries(v, stack_size), v.indexmin()); }

dvector sort(const dvector& v, ivector& index, int stack_size) {
  if (varo::element_count(index) != v.size()) {
    varo::fatal(1, " Incompatible array sizes in vector v and ivector index\n",
                " in dvector sort(_CONST dvector& v,_CONST ivector& index)\n");
  }
  const std::vector<entry> entries = sorted_entries(v, stack_size);
  int place = v.indexmin();
  // Both now share one range, so place can run through it. For v(3..5) = 9, 1, 4 the index becomes
  // 4, 5, 3: subscripts of v, not counts from its start.
  index.shift(place);
  for (const entry& sorted : entries) index(place++) = sorted.origin;
  return keys_of(entries, v.indexmin());
}

dmatrix sort(const dmatrix& m, int column, int stack_size) {
  dmatrix result;
  result.allocate(m);
  int row = m.rowmin();
  // The origins serve as row numbers of m, so the extracted column has to be indexed by m's rows.
  for (const entry& sorted : sorted_entries(extract_column(m, column), stack_size)) result(row++) = m(sorted.origin);
  return result;
}
