#pragma once

#include "arrays/d3_array.hpp"
#include "arrays/lvector.hpp"
#include "engine/saved_data.hpp"
#include "variables/dvar_matrix.hpp"

// What adjoint code needs for containers. A position record says where a container's elements lie and owns nothing.
// An operation saves values before the position that describes them, so that its adjoint function, which restores in
// the opposite order, knows how many to read.

namespace varo {

struct position_range {
  int indexmin() const { return min; }
  int indexmax() const { return max; }
  int size() const { return max < min ? 0 : max - min + 1; }

  int min = 0;
  int max = -1;
};

/// The position of a constant vector.
template <class Vector>
struct vector_position : position_range {
  using element = typename Vector::element;

  vector_position() = default;
  vector_position(const Vector& x) : vector_position(x.indexmin(), x.indexmax(), x.get_v()) {}
  vector_position(int lb, int ub, element* elements) : position_range{lb, ub}, v(elements) {}

  element* v = nullptr;  ///< Biased, so that v[i] is element i.
};

/// The position of a matrix: the bounds and the biased pointer of each row. A copy has tables of its own.
template <class Row>
struct matrix_position {
  /// Every row is empty.
  matrix_position(int min, int max) : row_min(min), row_max(max), lb(min, max), ub(min, max), ptr(min, max) {
    lb = 0;
    ub = -1;
    ptr.initialize();
  }
  matrix_position(const matrix_position& source) : matrix_position(source.row_min, source.row_max) {
    for (int i = row_min; i <= row_max; ++i) set_row(i, source.lb[i], source.ub[i], source.ptr[i]);
  }
  matrix_position& operator=(const matrix_position&) = delete;

  int rowmin() const { return row_min; }
  int rowmax() const { return row_max; }
  const ivector& colmin() const { return lb; }
  const ivector& colmax() const { return ub; }

  void set_row(int i, int min, int max, void* elements) {
    lb[i] = min;
    ub[i] = max;
    ptr[i] = elements;
  }

  int row_min;
  int row_max;
  ivector lb;
  ivector ub;
  ptr_vector ptr;

 protected:
  Row row(int i, const char* out_of_range) const {
    if (i < row_min || i > row_max) fatal(1, "Index out of range in\n  ", out_of_range, "::operator () (int i)\n");
    return {lb[i], ub[i], static_cast<typename Row::element*>(ptr[i])};
  }
};

}  // namespace varo

using dvector_position = varo::vector_position<dvector>;
using ivector_position = varo::vector_position<ivector>;

struct dvar_vector_position : varo::position_range {
  using element = double_and_int;

  dvar_vector_position() = default;
  dvar_vector_position(const dvar_vector& x) : dvar_vector_position(x.indexmin(), x.indexmax(), x.get_va()) {}
  dvar_vector_position(int lb, int ub, double_and_int* cells) : position_range{lb, ub}, va(cells) {}

  /// The cell of element i. An index out of bounds stops the run.
  double_and_int& operator()(int i) const;

  double_and_int* begin() const { return va ? va + min : nullptr; }
  double_and_int* end() const { return begin() + size(); }

  double_and_int* va = nullptr;  ///< Biased, so that va[i] is the cell of element i.
};

struct dvar_matrix_position : varo::matrix_position<dvar_vector_position> {
  using matrix_position::matrix_position;

  /// An unallocated row has the bounds 0..-1. The number is ignored.
  dvar_matrix_position(const dvar_matrix& m, int);

  /// The position of row i. An index out of range stops the run.
  dvar_vector_position operator()(int i) const { return row(i, "dvar_vector_position dvar_matrix_position"); }
};

struct dmatrix_position : varo::matrix_position<dvector_position> {
  using matrix_position::matrix_position;
  dmatrix_position(const dmatrix& m);

  /// The position of row i. An index out of range stops the run.
  dvector_position operator()(int i) const { return row(i, "dvector_position dmatrix_position"); }
};

/// The slice range of a d3_array.
struct d3_array_position : varo::position_range {
  d3_array_position(int lb, int ub) : position_range{lb, ub} {}
};

// Each pops what the member save_..._position() of its container pushed.
inline dvar_vector_position restore_dvar_vector_position() { return varo::saved_data().pop<dvar_vector_position>(); }
inline dvector_position restore_dvector_position() { return varo::saved_data().pop<dvector_position>(); }
inline ivector_position restore_ivector_position() { return varo::saved_data().pop<ivector_position>(); }
dvar_matrix_position restore_dvar_matrix_position();
dmatrix_position restore_dmatrix_position();
d3_array_position restore_d3_array_position();

// Each pops what the member save_..._value() pushed, into a new container shaped by the position.
dvector restore_dvar_vector_value(const dvar_vector_position& pos);
dvector restore_dvector_value(const dvector_position& pos);
ivector restore_ivector_value(const ivector_position& pos);
dmatrix restore_dvar_matrix_value(const dvar_matrix_position& pos);
dmatrix restore_dmatrix_value(const dmatrix_position& pos);
d3_array restore_d3_array_value(const d3_array_position& pos);
