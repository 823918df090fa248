#pragma once

#include "base/shape.hpp"
#include "text/adstring.hpp"

/// Strings over an index range. Copies share them. Errors end the process with status 1, without going through ad_exit.
class adstring_array : public clist {
 public:
  adstring_array() = default;
  adstring_array(int min, int max) { allocate(min, max); }
  adstring_array(const adstring_array&) = default;
  ~adstring_array() { release(); }

  /// Gives this array, and none of its copies, at least one empty string.
  void allocate(int min, int max);

  /// Each tests the index.
  adstring& operator[](int i) { return element(i); }
  adstring& operator()(int i) { return element(i); }
  const adstring& operator[](int i) const { return element(i); }
  const adstring& operator()(int i) const { return element(i); }

 private:
  adstring& element(int i) const;
  void release();

  vector_shape* shape = nullptr;
  adstring* ptr = nullptr;
};
