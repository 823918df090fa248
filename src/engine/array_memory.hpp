#pragma once

#include <cstddef>

#include "base/pool.hpp"
#include "engine/cells.hpp"

// The elements of all differentiable containers are cells of one block, so that a sweep can clear, save and restore
// them at once. Pieces, in use or free, tile the used region at the start of that block.

/// The record of one piece.
struct arr_link : varo::pooled<arr_link> {
  double_and_int* cells() const { return gradient_structure::ARRAY_MEMBLOCK_BASE + offset; }

  arr_link* prev = nullptr;       ///< The piece just below.
  arr_link* next = nullptr;       ///< The piece just above.
  arr_link* free_prev = nullptr;  ///< The next older entry of the free list.
  arr_link* free_next = nullptr;
  unsigned status = 0;       ///< 1 in use, 0 free.
  unsigned long size = 0;    ///< In bytes.
  unsigned long offset = 0;  ///< Bytes from the start of the block.
};

/// The pieces. The topmost is always in use, and no two free ones are neighbours.
class arr_list {
 public:
  arr_list() = default;
  arr_list(const arr_list&) = delete;
  arr_list& operator=(const arr_list&) = delete;
  ~arr_list();

  unsigned long get_last_offset() const { return last_offset; }
  unsigned long get_max_last_offset() const { return max_last_offset; }
  long get_number_arr_links() const { return number_arr_links; }
  void reset_max_last_offset() { max_last_offset = 0; }

  /// The number of cells, from the start of the block, that a recording may refer to.
  std::size_t cells_ever_used() const;

  arr_link* last = nullptr;           ///< The topmost piece.
  arr_link* free_last = nullptr;      ///< The newest entry of the free list.
  unsigned long last_offset = 0;      ///< Bytes in the used region.
  unsigned long max_last_offset = 0;  ///< The most that it has held.
  long number_arr_links = 0;
};

/// The length of the free list.
inline long num_free_obj = 0;

namespace varo {

/// A piece of at least the given number of cells, which still hold whatever they held. Stops the run when there is no
/// gradient_structure or no room.
arr_link* take_piece(std::size_t cells);

/// Gives a piece back without touching its cells. Does nothing once the gradient_structure is gone.
void release_piece(arr_link* piece);

}  // namespace varo

/// The same two by the first cell, in which arr_new leaves the address of the record and arr_free must find it again.
double_and_int* arr_new(unsigned n);
void arr_free(double_and_int* first);

/// Put a record on the free list and take it off.
void arr_free_add(arr_link* piece);
void arr_free_remove(arr_link* piece);

/// Takes a record out of the address order, destroys it and sets the pointer to null.
void arr_remove(arr_link** piece);
