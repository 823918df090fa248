#pragma once

#include <memory>

/// A growable list of pointers, numbered from 0. It does not own what they point to.
class adlist_ptr {
 public:
  /// Starts with room for n pointers.
  explicit adlist_ptr(int n) { make_room(n); }

  void add_to_list(void* p);

  /// Doubles the room.
  void resize();

  void*& operator[](int i) const { return ptr[i]; }

  std::unique_ptr<void*[]> ptr;
  int current_size = 0;  ///< The room.
  int current = 0;       ///< The pointers stored.

 private:
  void make_room(int n);
};
