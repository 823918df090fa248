/*
 * Hands out and takes back runs of cells from the block at ARRAY_MEMBLOCK_BASE, with the
 * bookkeeping in separate records. A request takes the newest free piece that is large enough, and
 * extends the used region only when there is none. A released piece merges with its free
 * neighbours or, if it is the topmost, shrinks the region. A free piece's record hangs in the free
 * list as well as in the address order, so it must leave both before it is destroyed.
 */
#include "engine/array_memory.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/fatal.hpp"

namespace {

/// A free piece is split only when more than this many bytes would be left over.
constexpr unsigned long most_slack = 50;

arr_list& pieces() { return *gradient_structure::ARR_LIST1; }

bool is_free(const arr_link* piece) { return piece && piece->status == 0; }

/// A new piece in use, between two neighbours of which either may be null.
arr_link* insert_piece(arr_link* below, arr_link* above, unsigned long offset, unsigned long bytes) {
  auto* const piece = new arr_link;
  piece->prev = below;
  piece->next = above;
  piece->status = 1;
  piece->size = bytes;
  piece->offset = offset;
  if (below) below->next = piece;
  (above ? above->prev : pieces().last) = piece;
  ++pieces().number_arr_links;
  return piece;
}

// Splits off the lower part for the caller, so that the rest keeps its record and its place in the
// free list. A request for 80 bytes gets a piece of 128 whole, as only 48 would be left over,
// while one of 136 is split and leaves 56.
arr_link* take_from(arr_link* free_piece, unsigned long bytes) {
  if (free_piece->size <= bytes + most_slack) {
    arr_free_remove(free_piece);
    free_piece->status = 1;
    return free_piece;
  }
  arr_link* const lower_part = insert_piece(free_piece->prev, free_piece, free_piece->offset, bytes);
  free_piece->offset += bytes;
  free_piece->size -= bytes;
  return lower_part;
}

arr_link* take_from_top(unsigned long bytes) {
  arr_list& list = pieces();
  const unsigned long end = list.last_offset + bytes;
  // Reaching the end exactly is refused too: in a block of 96 bytes, pieces may fill 88 but not
  // 96.
  if (end >= gradient_structure::ARRAY_MEMBLOCK_SIZE) {
    varo::fatal_on_stdout(1, end, ">=", gradient_structure::ARRAY_MEMBLOCK_SIZE, "\n No memory for dvar_vectors\n",
                          " Need to increase ARRAY_MEMBLOCK_SIZE parameter\nIn gradient_structure declaration\n");
  }
  list.max_last_offset = std::max(list.max_last_offset, end);
  gradient_structure::max_last_offset = std::max(gradient_structure::max_last_offset, static_cast<long>(end));
  return insert_piece(list.last, nullptr, std::exchange(list.last_offset, end), bytes);
}

/// Makes a piece larger by the free one above it.
void absorb_next(arr_link* piece) {
  arr_link* above = piece->next;
  piece->size += above->size;
  arr_free_remove(above);
  arr_remove(&above);
}

void drop_topmost() {
  arr_link* topmost = pieces().last;
  pieces().last_offset = topmost->offset;
  arr_remove(&topmost);
}

}  // namespace

// Uses its own members alone, as destroy has set ARR_LIST1 to null by the time this runs.
arr_list::~arr_list() {
  while (last) delete std::exchange(last, last->prev);
  num_free_obj = 0;
}

std::size_t arr_list::cells_ever_used() const {
  // After reset_max_last_offset the mark can lie below last_offset, so the larger of the two
  // counts.
  return std::max(max_last_offset, last_offset) / sizeof(double_and_int);
}

arr_link* varo::take_piece(std::size_t cells) {
  if (!gradient_structure::ARR_LIST1) {
    fatal(1, "Error -- you are trying to create a dvar_vector object when there is \n",
          "no object of type gradient_structure in scope \n");
  }
  // Even an empty piece needs a cell of its own, for arr_new to write to.
  const unsigned long bytes = std::max<std::size_t>(cells, 1) * sizeof(double_and_int);
  for (arr_link* piece = pieces().free_last; piece; piece = piece->free_prev) {
    if (piece->size >= bytes) return take_from(piece, bytes);
  }
  return take_from_top(bytes);
}

void varo::release_piece(arr_link* piece) {
  if (!gradient_structure::ARR_LIST1) return;
  if (piece->next) {
    piece->status = 0;
    // Listed before merging, since absorb_next takes the upper piece off the free list, and in the
    // second merge that is this one.
    arr_free_add(piece);
    if (is_free(piece->next)) absorb_next(piece);
    if (is_free(piece->prev)) absorb_next(piece->prev);
    return;
  }
  drop_topmost();
  // One look is enough, because no two free pieces are neighbours.
  if (is_free(pieces().last)) {
    arr_free_remove(pieces().last);
    drop_topmost();
  }
}

double_and_int* arr_new(unsigned n) {
  arr_link* const piece = varo::take_piece(n);
  std::memcpy(piece->cells(), &piece, sizeof piece);
  return piece->cells();
}

void arr_free(double_and_int* first) {
  // Tested before the cell is read, as the block is gone along with the list.
  if (!gradient_structure::ARR_LIST1) return;
  arr_link* piece;
  std::memcpy(&piece, first, sizeof piece);
  varo::release_piece(piece);
}

void arr_free_add(arr_link* piece) {
  piece->free_next = nullptr;
  piece->free_prev = std::exchange(pieces().free_last, piece);
  if (piece->free_prev) piece->free_prev->free_next = piece;
  ++num_free_obj;
}

void arr_free_remove(arr_link* piece) {
  if (piece->free_prev) piece->free_prev->free_next = piece->free_next;
  (piece->free_next ? piece->free_next->free_prev : pieces().free_last) = piece->free_prev;
  --num_free_obj;
}

void arr_remove(arr_link** piece) {
  arr_link* const removed = std::exchange(*piece, nullptr);
  if (removed->prev) removed->prev->next = removed->next;
  (removed->next ? removed->next->prev : pieces().last) = removed->prev;
  delete removed;
  --pieces().number_arr_links;
}
