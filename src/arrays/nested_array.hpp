#pragma once

#include "arrays/bounds.hpp"
#include "arrays/shared_array.hpp"

namespace varo {

/// For the arrays that stay allocated when they are given a range without indices.
template <class Part>
struct stays_allocated_traits : array_traits<Part> {
  static constexpr bool empty_range_unallocates = false;
};

/// A container of rank 2 or more: a run of parts, each a container one rank lower with bounds of its own.
/// No access tests its indices.
template <class Self, class Traits>
class nested_array : public shared_array<Traits> {
  using base = shared_array<Traits>;
  using Part = typename Traits::element;

 public:
  static constexpr int rank = Part::rank + 1;

  using base::allocate;

  /// The outermost level alone: every part is unallocated.
  void allocate(int lo, int hi) { this->allocate_range(lo, hi); }
  void allocate(const ad_integer& lo, const ad_integer& hi) { this->allocate_range(lo, hi); }

  /// Takes the bounds of another array at every level, not its values.
  template <class Array, if_rank<Array, rank> = 0>
  void allocate(const Array& like) {
    if (!like) return this->deallocate();
    allocate_like(like);
  }

  Part& operator[](int i) const { return this->v[i]; }
  Part& operator()(int i) const { return this->v[i]; }

  /// One index for each level, as far down as is wanted.
  template <class... Inner, std::enable_if_t<(sizeof...(Inner) + 2 <= rank), int> = 0>
  decltype(auto) operator()(int i, int j, const Inner&... inner) const {
    return this->v[i](j, static_cast<int>(inner)...);
  }

  template <class... Indices>
  decltype(auto) elem(const Indices&... indices) const {
    return (*this)(static_cast<int>(indices)...);
  }

  /// A new array whose parts lo..hi, which must exist, are shared with this one.
  Self sub(int lo, int hi) const {
    if (!*this) return static_cast<const Self&>(*this);
    Self result;
    result.nested_array::allocate(lo, hi);
    for (int i = lo; i <= hi; ++i) result[i].shallow_copy(this->v[i]);
    return result;
  }

  /// Sets every element to 0.
  void initialize() const {
    for (Part& part : *this) part.initialize();
  }

  // From the outside in, the last four levels are the hyperslices, the slices, the rows and the columns. An inner
  // level's bounds are those of the first part that has the level, except that from rank 4 on the columns are those of
  // the last row of the first matrix.
  int hslicemin() const { return this->indexmin(); }
  int hslicemax() const { return this->indexmax(); }
  int hslicesize() const { return this->size(); }
  int slicemin() const { return leading<3>().indexmin(); }
  int slicemax() const { return leading<3>().indexmax(); }
  int slicesize() const { return leading<3>().size(); }
  int rowmin() const { return leading<2>().indexmin(); }
  int rowmax() const { return leading<2>().indexmax(); }
  int rowsize() const { return leading<2>().size(); }
  int colmin() const { return measured_row().indexmin(); }
  int colmax() const { return measured_row().indexmax(); }
  int colsize() const { return measured_row().size(); }

 protected:
  /// Allocates the parts lo..hi, each with what the bounds are at its index. A range without indices gives an
  /// allocated array without parts. A bound that the form does not test otherwise must have entries for lo..hi,
  /// or the run stops with a message that names the class.
  template <class... Bounds>
  void build(int lo, int hi, const Bounds&... bounds) {
    build_or_stop_with(Traits::no_memory, lo, hi, bounds...);
  }

  /// The same, with the message for a table of parts that cannot be had.
  template <class... Bounds>
  void build_or_stop_with(const char* no_memory, int lo, int hi, const Bounds&... bounds) {
    if (!bounds_cover(lo, hi, bounds...)) {
      fatal(1, "Incompatible array bounds in ", Self::class_name, "::allocate: a bound given per index does not cover ",
            lo, "..", hi, "\n");
    }
    build_parts(
        lo, hi, [&](Part& part, int i) { part.allocate(bound_at(bounds, i)...); }, no_memory);
  }

  /// The same, but a range without indices leaves the array unallocated.
  template <class... Bounds>
  void build_unless_empty(int lo, int hi, const Bounds&... bounds) {
    if (hi < lo) return this->deallocate();
    build(lo, hi, bounds...);
  }

  /// Whichever of the two is the class's rule.
  template <class... Bounds>
  void build_by_rule(int lo, int hi, const Bounds&... bounds) {
    if (hi < lo && Traits::empty_range_unallocates) return this->deallocate();
    build(lo, hi, bounds...);
  }

  template <class Array>
  void allocate_like(const Array& like) {
    build_parts(like.indexmin(), like.indexmax(), [&like](Part& part, int i) { part.allocate(like[i]); });
  }

  /// Takes the bounds and the values of an array of another type.
  template <class Array>
  void convert(const Array& source) {
    allocate(source);
    self() = source;
  }

  /// The parts lo..hi, all holders of the same elements.
  void repeat(int lo, int hi, const Part& part) {
    build_parts(lo, hi, [&part](Part& copy, int) { copy.shallow_copy(part); });
  }

  /// Assigns part by part, after comparing the outermost bounds.
  template <class Array>
  Self& assign_parts(const Array& source, int status, const char* mismatch) {
    require_same_range(*this, source, status, mismatch);
    for (int i = this->index_min; i <= this->index_max; ++i) this->v[i] = source[i];
    return self();
  }

  /// Calls action(part) for each part and returns the array, as an assignment does.
  template <class Action>
  Self& update_parts(Action action) {
    for (Part& part : *this) action(part);
    return self();
  }

  Self& self() { return static_cast<Self&>(*this); }

 private:
  template <class, class>
  friend class nested_array;

  /// The old parts stay until the new ones are made, since the bounds may come from them.
  template <class Fill>
  void build_parts(int lo, int hi, Fill fill, const char* no_memory = Traits::no_memory) {
    nested_array fresh;
    fresh.allocate_range(lo, hi, /*empty_range_unallocates=*/false, no_memory);
    for (int i = lo; i <= hi; ++i) fill(fresh.v[i], i);
    this->share(fresh);
  }

  const Part& part_or_none(int i) const {
    if (this->index_min <= this->index_max) return this->v[i];
    static const Part none;
    return none;
  }

  template <int Rank>
  const auto& leading() const {
    if constexpr (Rank == rank) {
      return *this;
    } else {
      return part_or_none(this->index_min).template leading<Rank>();
    }
  }

  const auto& measured_row() const {
    const auto& matrix = leading<2>();
    return matrix.part_or_none(rank < 4 ? matrix.indexmin() : matrix.indexmax());
  }
};

}  // namespace varo
