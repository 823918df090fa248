#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/imatrix.hpp"

struct d3_array_position;

/// A three-dimensional array of doubles: slices sl..sh, each a matrix with rows nrl..nrh and columns ncl..nch.
class d3_array : public varo::nested_array<d3_array, varo::stays_allocated_traits<dmatrix>> {
 public:
  static constexpr const char* class_name = "d3_array";
  d3_array() = default;
  d3_array(const d3_array&) = default;

  /// Takes the arguments of any form of allocate() that starts with the slice range.
  template <class Lo, class Hi, class... Inner>
  d3_array(const Lo& sl, const Hi& sh, const Inner&... inner) {
    allocate(sl, sh, inner...);
  }

  /// The slices of the position, all unallocated.
  explicit d3_array(const d3_array_position& pos);

  using nested_array::allocate;

  // Slices whose rows stay unallocated.
  void allocate(int sl, int sh, int nrl, int nrh);
  void allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh);

  // A bound given as a vector has an entry for each slice; given as a matrix, for each row of each slice.
  void allocate(int sl, int sh, int nrl, int nrh, int ncl, int nch);
  void allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, int nch);
  void allocate(int sl, int sh, int nrl, int nrh, int ncl, const ivector& nch);
  void allocate(int sl, int sh, int nrl, int nrh, const ivector& ncl, const ivector& nch);
  void allocate(int sl, int sh, const ivector& nrl, int nrh, int ncl, int nch);
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, int nch);
  void allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, int ncl, int nch);
  void allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, const ivector& ncl, const ivector& nch);
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const ivector& nch);
  void allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, const imatrix& ncl, const imatrix& nch);
  void allocate(int sl, int sh, const ivector& nrl, const ivector& nrh, int ncl, const imatrix& nch);
  void allocate(int sl, int sh, int nrl, const ivector& nrh, int ncl, const imatrix& nch);

  /// The same for any mix of bounds. Without slices the array is left unallocated.
  void allocate(const ad_integer& sl, const ad_integer& sh, const index_type& nrl, const index_type& nrh,
                const index_type& ncl, const index_type& nch);

  /// Needs equal bounds and copies values.
  d3_array& operator=(const d3_array& source);
  d3_array& operator=(double value);

  /// Fill slice by slice with uniform or with standard normal deviates.
  void fill_randu(const random_number_generator& generator) const;
  void fill_randn(const random_number_generator& generator) const;

  /// For adjoint code: push the position record, and the values, on the saved data.
  void save_d3_array_position() const;
  void save_d3_array_value() const;

 private:
  /// For the forms whose row bounds, when given per slice, must have exactly the range sl..sh.
  template <class RowLo, class RowHi, class ColumnLo, class ColumnHi>
  void build_spanned(const char* message, int sl, int sh, const RowLo& nrl, const RowHi& nrh, const ColumnLo& ncl,
                     const ColumnHi& nch) {
    varo::require_span(message, sl, sh, nrl, nrh);
    build(sl, sh, nrl, nrh, ncl, nch);
  }
};
