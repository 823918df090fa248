/*
 * Gives numbers and integer or real arrays one interface, so that a bound can be indexed without
 * knowing which it is. Each indexing step makes a new node one dimension lower, until a number
 * node is reached; that one yields its value and can be indexed further without change.
 */
#pragma once

#include <type_traits>

#include "arrays/d3_array.hpp"
#include "arrays/integer_arrays.hpp"

// What an index_type or a double_index_type points to: one kind of node for a number, one for containers.
namespace varo {

template <class Number>
class index_node {
 public:
  // Virtual because the index handles delete their nodes through a pointer to this base.
  virtual ~index_node() = default;

  /// A new node, one dimension lower, which the caller owns.
  virtual index_node* operator[](int i) const = 0;
  virtual int dimension() const { return -1; }
  virtual int indexmin() const = 0;
  virtual int indexmax() const = 0;

  // Container nodes inherit this version, so converting one to a number stops the run. Only
  // number_node overrides it.
  virtual operator Number() const {
    fatal(1, "Error in ", std::is_same_v<Number, int> ? "" : "double_",
          "index_type -- object not dereferenced enough\n");
  }

  /// Each is 1 for a container and 0 for a number.
  int isinteger() const { return dimension() != 0; }
  int isdouble() const { return dimension() != 0; }
};

template <class Number>
class number_node : public index_node<Number> {
 public:
  explicit number_node(Number number) : number_(number) {}

  // A plain number holds at every outer index: a bound of 7 gives 7 whatever i is.
  index_node<Number>* operator[](int) const override { return new number_node(number_); }
  int dimension() const override { return 0; }
  int indexmin() const override { return 1; }
  int indexmax() const override { return 1; }
  operator Number() const override { return number_; }

 private:
  Number number_;
};

template <class Number, class Array>
class container_node : public index_node<Number> {
 public:
  explicit container_node(const Array& array) : array_(array) {}

  index_node<Number>* operator[](int i) const override {
    // An element of a rank 1 array is a plain number, which has no rank or range for a
    // container_node to use, so the other branch must not be compiled for it. An i3_array thus
    // takes three steps to reach a number.
    if constexpr (Array::rank == 1) {
      return new number_node<Number>(array_[i]);
    } else {
      return new container_node<Number, typename Array::element>(array_[i]);
    }
  }
  int dimension() const override { return Array::rank; }
  int indexmin() const override { return array_.indexmin(); }
  int indexmax() const override { return array_.indexmax(); }

 private:
  Array array_;
};

}  // namespace varo

using index_guts = varo::index_node<int>;
using number_index = varo::number_node<int>;
using vector_index = varo::container_node<int, ivector>;
using matrix_index = varo::container_node<int, imatrix>;
using i3_index = varo::container_node<int, i3_array>;
using i4_index = varo::container_node<int, i4_array>;

using double_index_guts = varo::index_node<double>;
using double_index = varo::number_node<double>;
using dvector_index = varo::container_node<double, dvector>;
using dmatrix_index = varo::container_node<double, dmatrix>;
using d3_index = varo::container_node<double, d3_array>;
