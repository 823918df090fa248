/*
 * Implements the handles that hold a bound or a real value of any dimension. Copies of a handle
 * share one node and one counter, and the last holder frees both. Indexing a handle makes a new
 * one, with its own node and counter.
 */
#include "arrays/index_type.hpp"

#include "arrays/index_nodes.hpp"

smart_counter::smart_counter() : ncopies(new int(0)) {}

smart_counter::smart_counter(const smart_counter& source) : ncopies(source.ncopies) { ++*ncopies; }

smart_counter::~smart_counter() {
  // Tests the count before lowering it, as 0 means that no other holder is left.
  if ((*ncopies)-- == 0) delete ncopies;
}

namespace varo {

template <class Self, class Number>
basic_index<Self, Number>::~basic_index() {
  // This body runs before the base destructor lowers the count, so the counter still exists here.
  // With two holders the count is 1: the first to go leaves the node and lowers the count to 0,
  // and the second deletes node and counter.
  if (*get_ncopies() == 0) delete p;
}

template <class Self, class Number>
Self basic_index<Self, Number>::operator()(int i) const {
  // The return converts the index_at into a Self through the constructor that takes one, which
  // indexes the node and owns the new node that results.
  return index_at<Self>(static_cast<const Self*>(this), i);
}

template <class Self, class Number>
Self basic_index<Self, Number>::operator[](int i) const {
  return (*this)(i);
}

template <class Self, class Number>
int basic_index<Self, Number>::dimension() const {
  return p->dimension();
}

template <class Self, class Number>
int basic_index<Self, Number>::indexmin() const {
  return p->indexmin();
}

template <class Self, class Number>
int basic_index<Self, Number>::indexmax() const {
  return p->indexmax();
}

template <class Self, class Number>
Number basic_index<Self, Number>::number() const {
  return *p;
}

// The member templates are defined only in this source file, so both instances that others link to
// must be made here.
template class basic_index<index_type, int>;
template class basic_index<double_index_type, double>;

}  // namespace varo

index_type::index_type(int bound) : basic_index(new number_index(bound)) {}
index_type::index_type(const ivector& bounds) : basic_index(new vector_index(bounds)) {}
index_type::index_type(const imatrix& bounds) : basic_index(new matrix_index(bounds)) {}
index_type::index_type(const i3_array& bounds) : basic_index(new i3_index(bounds)) {}
index_type::index_type(const i4_array& bounds) : basic_index(new i4_index(bounds)) {}
index_type::index_type(const pre_index_type& part) : basic_index((*part.a->p)[part.i]) {}

double_index_type::double_index_type(double number) : basic_index(new double_index(number)) {}
double_index_type::double_index_type(const dvector& numbers) : basic_index(new dvector_index(numbers)) {}
double_index_type::double_index_type(const dmatrix& numbers) : basic_index(new dmatrix_index(numbers)) {}
double_index_type::double_index_type(const d3_array& numbers) : basic_index(new d3_index(numbers)) {}
double_index_type::double_index_type(const pre_double_index_type& part) : basic_index((*part.a->p)[part.i]) {}
