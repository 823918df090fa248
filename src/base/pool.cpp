/*
 * Carves chunks into units and chains the free ones through their own first bytes, adding a chunk
 * when that list runs out. A second chain, through the link ahead of each chunk's units, lets
 * deallocate() find them all.
 */
#include "base/pool.hpp"

#include <algorithm>

#include "base/fatal.hpp"

namespace {

constexpr unsigned link_bytes = sizeof(char*);
constexpr unsigned unit_bytes_per_chunk = 64984;
constexpr const char* size_not_set = "error in dfpool object  you must set the unit size \n";

}  // namespace

void dfpool::set_size(unsigned sz) {
  if (sz != 0) sz = std::max(sz, link_bytes);
  if (size != 0 && size != sz) {
    std::cerr << "You can not change the allocation size in mid stream\n";
    return;
  }
  size = sz;
}

void dfpool::grow() {
  if (size == 0) varo::fatal(1, size_not_set);
  const unsigned room = std::max(unit_bytes_per_chunk, size);
  // With 24-byte units 64984 / 24 gives 2707; a unit larger than the usual room gets a chunk to
  // itself.
  nelem = static_cast<int>(room / size);

  char* const chunk = new char[link_bytes + room];
  set_link(chunk, last_chunk);
  last_chunk = chunk;
  ++num_chunks;

  first = chunk + link_bytes;
  // Linking from the last unit down leaves the lowest at the head, so it is handed out first.
  for (int k = nelem - 1; k >= 0; --k) {
    set_link(first + k * size, head);
    head = first + k * size;
  }
}

void dfpool::deallocate() {
  for (; last_chunk; --num_chunks) {
    char* const chunk = last_chunk;
    last_chunk = link_in(chunk);
    delete[] chunk;
  }
  size = 0;
  num_allocated = 0;
  head = first = nullptr;
}

void dfpool::clean() {
  constexpr unsigned margin = 8;
  if (size == 0) std::cerr << size_not_set;
  // The size test also keeps the unsigned size - 2 * margin from wrapping round to a huge count.
  if (!first || size <= 2 * margin) return;
  for (int k = 0; k < nelem; ++k) std::memset(first + k * size + margin, 0, size - 2 * margin);
}
