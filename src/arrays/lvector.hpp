#pragma once

#include "arrays/dvector.hpp"
#include "arrays/ivector.hpp"

namespace varo {

struct lvector_traits : array_traits<long> {
  static constexpr const char* name = "lvector";
  static constexpr bool empty_range_unallocates = false;
  static constexpr const char* no_memory = " Error trying to allocate memory for lvector\n";
};

// The pointer vector was made from the integer vector, and its messages still name that.
struct ptr_vector_traits : array_traits<void*> {
  static constexpr const char* name = "ivector";
  static constexpr bool empty_range_unallocates = false;
  static constexpr const char* no_memory = ivector_traits::no_memory;
};

}  // namespace varo

/// A vector of longs with any index range. It warns when it is destroyed unallocated.
class lvector : public varo::value_vector<lvector, varo::lvector_traits> {
 public:
  using value_vector::value_vector;
  lvector() = default;
  lvector(const lvector&) = default;
  lvector(const ivector& values) { convert(values); }

  /// Truncates toward zero.
  lvector(const dvector& values) { convert(values, varo::ivector_traits::no_memory); }

  /// The values of a C array, numbered from 0.
  lvector(unsigned count, const long* values) {
    convert(count, values, "Error trying to allocate memory for lvector\n", 1);
  }

  ~lvector() {
    if (!allocated()) std::cerr << "Trying to delete an unallocated lvector\n";
  }

  /// An unallocated vector comes to share the source's elements; an allocated one needs equal bounds and copies values.
  lvector& operator=(const lvector& source) {
    return assign(source, " Array sizes do not match in lvector operator =(_CONST lvector&)\n");
  }
};

/// A vector of untyped pointers with any index range.
class ptr_vector : public varo::value_vector<ptr_vector, varo::ptr_vector_traits> {
 public:
  using value_vector::value_vector;
  ptr_vector() = default;
  ptr_vector(const ptr_vector&) = default;

  /// As for lvector.
  ptr_vector& operator=(const ptr_vector& source) {
    return assign(source, " Array sizes do not match in ptr_vector operator =(_CONST ivector&)\n");
  }

  /// 1 when allocated.
  int operator()() const { return allocated(); }
  using value_vector::operator();
};
