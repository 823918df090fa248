#pragma once

#include "numerics/records.hpp"
#include "variables/dvar_matrix.hpp"

// The band and triplet records with differentiable elements.

/// A symmetric band matrix, addressed by its lower triangle.
class banded_symmetric_dvar_matrix : public varo::band_matrix<dvar_matrix> {
 public:
  using band_matrix::band_matrix;
};

class banded_lower_triangular_dvar_matrix : public varo::band_matrix<dvar_matrix> {
 public:
  using band_matrix::band_matrix;

  /// The value itself. Writing to it records nothing.
  double& elem_value(int i, int j) const { return d.elem_value(i - j, i); }
};

class dvar_compressed_triplet : public varo::triplet_matrix<dvar_vector> {
 public:
  using triplet_matrix::triplet_matrix;
};
