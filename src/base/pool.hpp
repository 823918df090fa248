#pragma once

#include <cstddef>
#include <cstring>

/// Hands out units of one size, carved from large chunks. The unit given back last is handed out next.
class dfpool {
 public:
  /// A size of 0 leaves it to set_size(); any other is raised to what a link of the free list needs.
  explicit dfpool(unsigned sz = 0) { set_size(sz); }
  dfpool(const dfpool&) = delete;
  dfpool& operator=(const dfpool&) = delete;
  ~dfpool() { deallocate(); }

  /// Warns, and changes nothing, when another size is already set.
  void set_size(unsigned sz);

  void* alloc() {
    if (!head) grow();
    char* const unit = head;
    head = link_in(unit);
    ++num_allocated;
    return unit;
  }

  void free(void* unit) {
    set_link(unit, head);
    head = static_cast<char*>(unit);
    --num_allocated;
  }

  /// Adds a chunk. Stops the run when no size is set.
  void grow();

  /// Gives every chunk back, units in use included, and forgets the size.
  void deallocate();

  /// Zeroes each unit of the newest chunk but for its first and last 8 bytes.
  void clean();

  int num_allocated = 0;
  int num_chunks = 0;
  int nelem = 0;      ///< Units per chunk.
  unsigned size = 0;  ///< Bytes per unit.

 private:
  // Free units, and chunks, are chained through their first word, which need not be aligned.
  static char* link_in(const void* place) {
    char* link;
    std::memcpy(&link, place, sizeof link);
    return link;
  }
  static void set_link(void* place, char* link) { std::memcpy(place, &link, sizeof link); }

  char* last_chunk = nullptr;
  char* head = nullptr;
  char* first = nullptr;
};

/// The pool type of the shape records and of the array memory's piece records.
class vector_shape_pool : public dfpool {
 public:
  explicit vector_shape_pool(int sz = 12) : dfpool(static_cast<unsigned>(sz)) {}
};

inline void my_do_nothing(void*) {}

namespace varo {

/// Makes new and delete of Record use a pool of its own, which lives until the process ends.
template <class Record>
struct pooled {
  static inline vector_shape_pool* xpool = nullptr;

  static void* operator new(std::size_t) {
    if (!xpool) xpool = new vector_shape_pool(sizeof(Record));
    return xpool->alloc();
  }
  static void operator delete(void* unit) { xpool->free(unit); }
};

}  // namespace varo
