/*
 * Stores pointers in an array that doubles when full; growth copies the old slots into zeroed new
 * room before the old array is released.
 */
#include "framework/parameters/adlist_ptr.hpp"

#include <algorithm>
#include <new>

#include "base/fatal.hpp"

void adlist_ptr::add_to_list(void* p) {
  if (current_size < current) varo::fatal_without_hook("This can't happen in adlist_ptr\n");
  if (current == current_size) resize();
  ptr[current++] = p;
}

// Doubling a room of 0 would leave it 0, hence at least 1.
void adlist_ptr::resize() { make_room(std::max(1, 2 * current_size)); }

void adlist_ptr::make_room(int n) {
  std::unique_ptr<void*[]> room(new (std::nothrow) void*[n]());
  if (!room) varo::fatal(1, "Errorl allocating memory in adlist_ptr\n");
  std::copy_n(ptr.get(), current_size, room.get());
  ptr = std::move(room);
  current_size = n;
}
