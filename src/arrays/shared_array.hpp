#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "base/fatal.hpp"
#include "base/shape.hpp"

namespace varo {

/// What a container class tells the shared templates about itself. Each class derives its own from this one and
/// replaces what differs.
template <class Element>
struct array_traits {
  using element = Element;

  /// The class's name in messages.
  static constexpr const char* name = "array";

  /// The bounds of an unallocated container.
  static constexpr int empty_min = 1;
  static constexpr int empty_max = 0;

  /// Whether allocating a range without indices leaves the container unallocated, rather than allocated and empty.
  static constexpr bool empty_range_unallocates = true;

  /// Written to standard error when an unallocated container is copied.
  static constexpr const char* empty_copy_warning = nullptr;

  /// Written to standard error when there is no storage; null leaves that to the out-of-memory handler.
  static constexpr const char* no_memory = nullptr;

  /// Points the shape record at new storage, or at null when there is none.
  static void take(vector_shapex& shape, std::size_t count) { shape.trueptr = new (std::nothrow) Element[count]; }
  static void give_back(vector_shapex& shape) { delete[] static_cast<Element*>(shape.trueptr); }
};

/// A handle to a run of elements with any index range: the root of every container. Copies share the elements, and the
/// last holder frees them. An unallocated container has no indices, so a loop over its range does nothing.
template <class Traits>
class shared_array {
 public:
  using element = typename Traits::element;

  int indexmin() const { return index_min; }
  int indexmax() const { return index_max; }
  int size() const { return index_max - index_min + 1; }
  int allocated() const { return shape != nullptr; }
  int operator!() const { return shape == nullptr; }

  element* begin() const { return shape ? v + index_min : nullptr; }
  element* end() const { return shape ? v + index_max + 1 : nullptr; }

  /// Whether element i of this container and of the other are the same object.
  bool shares_elements_with(const shared_array& other) const { return v == other.v; }

  /// Each gives up this holder's reference and leaves it unallocated. Other holders keep the elements.
  void allocate() { deallocate(); }
  void deallocate() {
    release();
    forget();
  }

  /// Becomes another holder of the source's elements.
  void shallow_copy(const shared_array& source) {
    warn_of_empty_copy(source);
    share(source);
  }

 protected:
  shared_array() = default;
  shared_array(const shared_array& source) { shallow_copy(source); }
  shared_array(shared_array&& source) noexcept
      : v(source.v), index_min(source.index_min), index_max(source.index_max), shape(source.shape) {
    source.forget();
  }
  shared_array& operator=(const shared_array&) = delete;
  ~shared_array() { release(); }

  /// Takes new elements, which are left as their default constructor makes them: numbers get no value. Without memory
  /// for them the message, by default the class's own, stops the run with the status.
  void allocate_range(int min, int max, bool empty_range_unallocates = Traits::empty_range_unallocates,
                      const char* no_memory = Traits::no_memory, int no_memory_status = 21) {
    deallocate();
    if (max < min && empty_range_unallocates) return;
    const long count = std::max(0L, long{max} - min + 1);
    if (count > INT_MAX || max == INT_MAX) stop_for_range(min, max);
    index_min = min;
    index_max = max < min ? min - 1 : max;
    shape = new vector_shapex(index_min, index_max, nullptr);
    Traits::take(*shape, static_cast<std::size_t>(count));
    if (!shape->trueptr) stop_for_memory(no_memory, no_memory_status);
    v = static_cast<element*>(shape->trueptr) - min;
  }

  void share(const shared_array& source) {
    // Releasing may destroy the source, should it be one of our own elements.
    element* const elements = source.v;
    const int min = source.index_min;
    const int max = source.index_max;
    vector_shapex* const record = source.shape;
    if (record) record->incr_ncopies();
    release();
    v = elements;
    index_min = min;
    index_max = max;
    shape = record;
  }

  /// Renumbers the elements from min for this holder. Nothing moves.
  void renumber(int min) {
    if (!shape) return;
    v += long{index_min} - min;
    index_max = min + (index_max - index_min);
    index_min = min;
  }

  element* v = nullptr;  ///< Biased, so that v[i] is element i.
  int index_min = Traits::empty_min;
  int index_max = Traits::empty_max;
  vector_shapex* shape = nullptr;  ///< Null while unallocated.

 private:
  void release() {
    if (!shape) return;
    if (shape->get_ncopies() > 0) {
      shape->decr_ncopies();
    } else {
      free_storage();
    }
  }

  [[gnu::noinline]] void free_storage() {
    if (!v) fatal(21, " Trying to delete NULL pointer in ~", Traits::name, "\n");
    Traits::give_back(*shape);
    delete shape;
  }

  void forget() {
    v = nullptr;
    index_min = Traits::empty_min;
    index_max = Traits::empty_max;
    shape = nullptr;
  }

  static void warn_of_empty_copy(const shared_array& source) {
    if constexpr (Traits::empty_copy_warning != nullptr) {
      if (!source) std::cerr << Traits::empty_copy_warning;
    }
  }

  [[noreturn]] static void stop_for_range(int min, int max) {
    fatal(1, "Error in ", Traits::name, " constructor max index must be >= minindex\nminindex = ", min,
          " maxindex = ", max, "\n");
  }

  [[noreturn]] static void stop_for_memory(const char* message, int status) {
    if (message) fatal(status, message);
    adnewhandler();
  }
};

/// Lets a template take part only for containers of the given rank, or for classes derived from one.
template <class Array, int Rank>
using if_rank = std::enable_if_t<Array::rank == Rank, int>;

template <class A, class B>
bool same_range(const A& a, const B& b) {
  return a.indexmin() == b.indexmin() && a.indexmax() == b.indexmax();
}

/// Stops the run with the status and the message unless the outermost index ranges are equal.
template <class A, class B>
void require_same_range(const A& a, const B& b, int status, const char* message) {
  if (!same_range(a, b)) fatal(status, message);
}

}  // namespace varo

/// 1 when a container of any kind has storage.
template <class Traits>
int allocated(const varo::shared_array<Traits>& array) {
  return array.allocated();
}
