/*
 * Steps by adding one with carry, and numbers a combination by reading its positions as digits.
 */
#include "arrays/multi_index.hpp"

#include <algorithm>

multi_index::multi_index(int min, int max, int dim) : mind(min), maxd(max), index(1, dim) { initialize(); }

void multi_index::initialize() {
  index = mind;
  depth = mind;
}

void multi_index::operator++() {
  int k = 1;
  for (; k <= index.indexmax() && ++index[k] > maxd; ++k) index[k] = mind;
  depth = std::max(depth, k);
}

int multi_index::get_offset() const {
  const int base = maxd - mind + 1;
  int offset = 0;
  // Positions above depth still hold mind and would add 0. With 1..3, positions 2 and 3 give 2 * 3
  // + 1 = 7.
  for (int k = std::min(std::max(depth, 1), index.indexmax()); k >= 1; --k) offset = offset * base + index[k] - mind;
  return offset;
}
