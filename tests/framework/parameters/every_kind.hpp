/*
 * Registers one object of each listed kind in a fixed order, so that tests can address elements by
 * position in the flat vector. `take` then sets all their values at once.
 */
#pragma once

#include "framework/objects_fixture.hpp"

namespace objects_test {

/// One parameter of each kind but the dev vector, with 11 elements in all. The bounds are 0 and 12.
struct every_kind {
  // Allocation order fixes the positions: number 1, bounded_number 2, vector 3 and 4,
  // bounded_vector 5 and 6, matrix 7, bounded_matrix 8 and 9, array 10 and 11.
  explicit every_kind(double scale = 0) {
    number.allocate("number");
    bounded_number.allocate(0, 12, "bounded_number");
    vector.allocate(0, 1, "vector");
    bounded_vector.allocate(1, 2, 0, 12, "bounded_vector");
    matrix.allocate(1, 1, 1, 1, "matrix");
    bounded_matrix.allocate(1, 2, 1, 1, 0, 12, "bounded_matrix");
    array.allocate(1, 2, 1, 1, 1, 1, "array");
    initial_params::for_each_registered([scale](initial_params& object) { object.set_scalefactor(scale); });
  }

  static void take(const numbers& values) { initial_params::restore_all_values(vector_of(values), 1); }

  static inline const numbers sample = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

  param_init_number number;
  param_init_bounded_number bounded_number;
  param_init_vector vector;
  param_init_bounded_vector bounded_vector;
  param_init_matrix matrix;
  param_init_bounded_matrix bounded_matrix;
  param_init_d3array array;
};

}  // namespace objects_test
