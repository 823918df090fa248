#pragma once

#include "arrays/index_type.hpp"
#include "arrays/shared_array.hpp"

namespace varo {

/// A request for the elements lb..ub of a vector.
template <class Vector>
struct subrange {
  subrange(const Vector* source, int lower, int upper) : p(source), lb(lower), ub(upper) {}

  const Vector* p;
  int lb;
  int ub;
};

/// What all containers of rank 1 have in common: allocation, views and renumbering.
template <class Self, class Traits>
class basic_vector : public shared_array<Traits> {
  using base = shared_array<Traits>;

 public:
  static constexpr int rank = 1;

  basic_vector() = default;

  /// The elements get no values.
  basic_vector(int min, int max) { allocate(min, max); }
  basic_vector(const ad_integer& min, const index_type& max) { allocate(min, max); }

  /// A view: its element i is the source's element i. The range must lie within the source's.
  basic_vector(const subrange<Self>& range) {
    if (!*range.p) {
      std::cerr << "Taking a subvector  of an unallocated " << Traits::name << "\n";
      return;
    }
    this->share(*range.p);
    this->index_min = range.lb;
    this->index_max = std::max(range.ub, range.lb - 1);
  }

  using base::allocate;
  void allocate(int min, int max) { this->allocate_range(min, max); }
  void allocate(const ad_integer& min, const index_type& max) { this->allocate_range(min, max.integer()); }

  /// Takes the bounds of another vector, not its values.
  template <class Vector, if_rank<Vector, 1> = 0>
  void allocate(const Vector& like) {
    allocate(like.indexmin(), like.indexmax());
  }

  /// Shares the source's elements. An allocated vector warns and stays as it is.
  void allocatec(const Self& source) {
    if (!*this) return this->share(source);
    std::cerr << "Trying to alocate to an already allocated " << Traits::name << "\n";
  }

  /// Stops the run when the vector is allocated.
  void safe_allocate(int min, int max) {
    if (this->allocated()) fatal(1, "trying to allocate an already allocated dvector \n");
    allocate(min, max);
  }

  /// Stops the run when the vector has other holders.
  void safe_deallocate() {
    if (this->allocated() && this->shape->get_ncopies() > 0) fatal(1, "trying to deallocate a dvector with copies\n");
    this->deallocate();
  }

  /// A view of the elements lb..ub.
  Self sub(int lb, int ub) const { return subrange<Self>(static_cast<const Self*>(this), lb, ub); }
  Self operator()(int lb, int ub) const { return sub(lb, ub); }

  /// Renumbers the elements from min. Other holders keep their own numbering.
  Self& shift(int min) {
    if (this->allocated()) this->shape->shift(min);
    this->renumber(min);
    return self();
  }

  /// Raises, or lowers, every index by 1.
  Self& operator++() {
    this->renumber(this->index_min + 1);
    return self();
  }
  Self& operator--() {
    this->renumber(this->index_min - 1);
    return self();
  }

  /// The address of the first element.
  typename base::element* initpointer() const { return this->begin(); }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
};

/// A vector of plain values. No access tests its index.
template <class Self, class Traits>
class value_vector : public basic_vector<Self, Traits> {
  using base = basic_vector<Self, Traits>;
  using T = typename Traits::element;

 public:
  using base::base;

  using base::operator();
  T& operator()(int i) const { return this->v[i]; }
  T& operator[](int i) const { return this->v[i]; }
  T& elem(int i) const { return this->v[i]; }

  /// The biased pointer through which element i is reached.
  T*& get_v() { return this->v; }
  T* get_v() const { return this->v; }

  /// Sets every element to 0.
  void initialize() const { fill(T{}); }

  /// Fills with first, first + step, first + step + step, ...
  void fill_seqadd(T first, T step) const {
    T offset = 0;
    for (T& x : *this) {
      x = first + offset;
      offset += step;
    }
  }

 protected:
  void fill(T value) const { std::fill(this->begin(), this->end(), value); }

  /// An unallocated vector comes to share the source's elements; an allocated one copies their values.
  Self& assign(const Self& source, const char* mismatch) {
    if (!*this) {
      this->share(source);
    } else {
      copy_values(source, mismatch);
    }
    return this->self();
  }

  /// Stops the run with status 1 when the bounds differ.
  void copy_values(const Self& source, const char* mismatch) const {
    require_same_range(*this, source, 1, mismatch);
    if (!this->shares_elements_with(source)) convert_values(source);
  }

  /// Takes the bounds and the values of a vector of another type. Without memory the message stops the run.
  template <class Vector>
  void convert(const Vector& source, const char* no_memory = Traits::no_memory) {
    this->allocate_range(source.indexmin(), source.indexmax(), Traits::empty_range_unallocates, no_memory);
    convert_values(source);
  }

  /// Takes the bounds 0..count - 1 and the values of a C array. Without memory the message stops the run with the
  /// status.
  template <class Value>
  void convert(unsigned count, const Value* values, const char* no_memory = Traits::no_memory, int status = 21) {
    this->allocate_range(0, static_cast<int>(count) - 1, Traits::empty_range_unallocates, no_memory, status);
    for (unsigned i = 0; i < count; ++i) std::cout << "Doing the assignment in constructor\n";
    convert_values(values);
  }

 private:
  template <class Source>
  void convert_values(const Source& source) const {
    for (int i = this->index_min, last = this->index_max; i <= last; ++i) this->v[i] = static_cast<T>(source[i]);
  }
};

}  // namespace varo
