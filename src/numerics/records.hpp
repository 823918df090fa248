#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"
#include "arrays/imatrix.hpp"

// Records that carry matrices of special forms. Like the containers in them, they are handles that check no index
// and start with their elements unset.

namespace varo {

/// The lower band of a square matrix, stored by diagonals.
template <class Matrix>
class band_matrix {
 public:
  /// Rows and columns lb..ub, with the main diagonal and the width - 1 diagonals below it.
  band_matrix(int lb, int ub, int width) : bw(width), d(0, width - 1) {
    for (int k = 0; k < width; ++k) d(k).allocate(lb + k, ub);
  }

  /// The element in row i and column j, for 0 ≤ i - j < bandwidth().
  decltype(auto) operator()(int i, int j) const { return d(i - j, i); }

  /// The k-th diagonal below the main one, indexed by row.
  decltype(auto) operator()(int k) const { return d(k); }

  int bandwidth() const { return bw; }

  /// The range of the rows and columns.
  int indexmin() const { return d(0).indexmin(); }
  int indexmax() const { return d(0).indexmax(); }

  /// The range of the diagonals' numbers.
  int rowmin() const { return d.rowmin(); }
  int rowmax() const { return d.rowmax(); }

  int bw = -1;
  Matrix d;

 protected:
  band_matrix() = default;
};

/// A sparse square matrix as a list of its stored elements.
template <class Vector>
class triplet_matrix {
 public:
  /// Room for the elements numbered first..last of a matrix of the given order.
  triplet_matrix(int first, int last, int order) : n(order), coords(1, 2, first, last), x(first, last) {}

  /// The value of the k-th stored element.
  decltype(auto) operator()(int k) const { return x(k); }
  decltype(auto) operator[](int k) const { return x(k); }

  /// Its row when axis is 1, its column when axis is 2.
  int& operator()(int axis, int k) const { return coords(axis, k); }

  int indexmin() const { return x.indexmin(); }
  int indexmax() const { return x.indexmax(); }
  int get_n() const { return n; }
  imatrix& get_coords() { return coords; }
  Vector& get_x() { return x; }

  int n;
  imatrix coords;
  Vector x;
};

}  // namespace varo

/// A symmetric band matrix, addressed by its lower triangle.
class banded_symmetric_dmatrix : public varo::band_matrix<dmatrix> {
 public:
  using band_matrix::band_matrix;
  banded_symmetric_dmatrix() = default;

  dmatrix& get_dmatrix() { return d; }
};

class banded_lower_triangular_dmatrix : public varo::band_matrix<dmatrix> {
 public:
  using band_matrix::band_matrix;
};

class dcompressed_triplet : public varo::triplet_matrix<dvector> {
 public:
  using triplet_matrix::triplet_matrix;
};

/// The factors of a singular value decomposition U·diag(w)·Vᵀ; it shares the storage that it is given.
class sing_val_decomp {
 public:
  sing_val_decomp(const dmatrix& left, const dvector& values, const dmatrix& right) : a(left), w(values), v(right) {}

  dmatrix get_u() const { return a; }
  dvector get_w() const { return w; }
  dmatrix get_v() const { return v; }

  dmatrix a;
  dvector w;
  dmatrix v;
};
