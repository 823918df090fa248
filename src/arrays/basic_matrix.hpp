#pragma once

#include "arrays/ivector.hpp"
#include "arrays/nested_array.hpp"

namespace varo {

/// Adds the messages for column bounds that do not span the rows: both kinds per row, the lower alone, the upper alone.
template <class Row>
struct matrix_traits : array_traits<Row> {
  static constexpr const char* bad_bounds = bad_bounds_message;
  static constexpr const char* bad_lower_bounds =
      "Incompatible array bounds in dmatrix(int nrl,int nrh, int ncl,_CONST ivector& nch)\n";
  static constexpr const char* bad_upper_bounds = bad_upper_bounds_message;
};

/// What all matrices have in common. Each row is a vector with its own bounds.
template <class Self, class Traits>
class basic_matrix : public nested_array<Self, Traits> {
 public:
  using nested_array<Self, Traits>::allocate;

  // Rows nrl..nrh with columns ncl..nch. A column bound given per row must have exactly the range nrl..nrh.
  void allocate(int nrl, int nrh, int ncl, int nch) { this->build_unless_empty(nrl, nrh, ncl, nch); }
  void allocate(int nrl, int nrh, const ivector& ncl, const ivector& nch) {
    build_ragged(Traits::bad_bounds, nrl, nrh, ncl, nch);
  }
  void allocate(int nrl, int nrh, const ivector& ncl, int nch) {
    build_ragged(Traits::bad_lower_bounds, nrl, nrh, ncl, nch);
  }
  void allocate(int nrl, int nrh, int ncl, const ivector& nch) {
    build_ragged(Traits::bad_upper_bounds, nrl, nrh, ncl, nch);
  }
  void allocate(const ad_integer& nrl, const ad_integer& nrh, const index_type& ncl, const index_type& nch) {
    build_ragged(Traits::bad_bounds, nrl, nrh, ncl, nch, Traits::no_memory_for_index_types);
  }

  /// Renumbers the rows from min. Other holders keep their own numbering.
  void rowshift(int min) { this->renumber(min); }

  /// Renumbers the columns of every row from min, for all holders.
  void colshift(int min) const {
    for (auto& row : *this) row.shift(min);
  }

  /// Raises, or lowers, every row index by 1.
  Self& operator++() {
    rowshift(this->index_min + 1);
    return this->self();
  }
  Self& operator--() {
    rowshift(this->index_min - 1);
    return this->self();
  }

 private:
  /// A matrix without rows is empty whatever its column bounds, which are tested only for the rows there are.
  template <class Lower, class Upper>
  void build_ragged(const char* message, int nrl, int nrh, const Lower& ncl, const Upper& nch,
                    const char* no_memory = Traits::no_memory) {
    if (nrh < nrl) return this->deallocate();
    require_span(message, nrl, nrh, ncl, nch);
    this->build_or_stop_with(no_memory, nrl, nrh, ncl, nch);
  }
};

/// Whether the first rows of two matrices have the same bounds.
template <class A, class B>
bool same_columns(const A& a, const B& b) {
  return a.colmin() == b.colmin() && a.colmax() == b.colmax();
}

/// The transpose of a rectangular constant matrix.
template <class Matrix>
Matrix transposed(const Matrix& m) {
  Matrix result(m.colmin(), m.colmax(), m.rowmin(), m.rowmax());
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) {
    for (int j = result.rowmin(); j <= result.rowmax(); ++j) result(j, i) = m(i, j);
  }
  return result;
}

}  // namespace varo
