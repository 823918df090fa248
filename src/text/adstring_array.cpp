/*
 * Builds, indexes and frees a string array whose copies share one shape and one block of strings,
 * which the last member of the copy ring deletes.
 */
#include "text/adstring_array.hpp"

#include "base/fatal.hpp"

void adstring_array::allocate(int min, int max) {
  if (max < min) varo::fatal_without_hook(" Error in adstring_array(int min,int max) -- max must be >= min\n");
  release();
  shape = new vector_shape(min, max);
  // The count is taken in long. Bounds -2 and 3 give 3 + 2 + 1 = 6 strings, and element(-2) is
  // then ptr[0].
  ptr = new adstring[static_cast<long>(max) - min + 1];
}

void adstring_array::release() {
  if (alone()) {
    delete[] ptr;
    delete shape;
  }
  // This must follow the test above, since a member that has left its ring is alone.
  leave_ring();
}

adstring& adstring_array::element(int i) const {
  if (!shape) varo::fatal_without_hook("Error -- trying to acess unallocated adstring array\n");
  if (i < shape->indexmin()) {
    varo::fatal_without_hook("Error index too low in adstring& operator [] (int i)\nvalue was ", i,
                             " minimum valid index is ", shape->indexmin(), "\n");
  }
  if (i > shape->indexmax()) {
    varo::fatal_without_hook("Error index too high in adstring& operator [] (int i)\nvalue was ", i,
                             " maximum valid index is ", shape->indexmax(), "\n");
  }
  return ptr[i - shape->indexmin()];
}
