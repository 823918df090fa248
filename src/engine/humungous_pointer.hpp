#pragma once

#include <cstdlib>

/// An address within memory from the C allocator, which remembers how far it was moved for alignment.
class humungous_pointer {
 public:
  humungous_pointer& operator=(void* address) {
    ptr = static_cast<char*>(address);
    return *this;
  }

  /// Moves the address up in a way that free() undoes.
  void adjust(int bytes) {
    ptr += bytes;
    adjustment = bytes;
  }

  void free() {
    std::free(ptr - adjustment);
    *this = humungous_pointer();
  }

  humungous_pointer operator+(unsigned long bytes) const { return humungous_pointer() = ptr + bytes; }
  humungous_pointer& operator+=(unsigned long bytes) { return *this = ptr + bytes; }

  bool operator==(const void* address) const { return ptr == address; }
  bool operator!=(const void* address) const { return ptr != address; }

  /// Converts to a pointer to char, void, double or double_and_int.
  template <class Element>
  operator Element*() const {
    return static_cast<Element*>(static_cast<void*>(ptr));
  }

  char* ptr = nullptr;
  int adjustment = 0;
};
