/*
 * Inverts a matrix in plain doubles and differentiates it as one operation. inv() saves the
 * operand's position, then the inverse and its position; dfinvpret() reads them back in the
 * opposite order.
 */
#include "variables/inverse.hpp"

#include "arrays/matrix_math.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "variables/adjoint_access.hpp"

dvar_matrix inv(const dvar_matrix& m) {
  const dmatrix inverse = varo::inverse_or_stop(value(m));
  dvar_matrix result = nograd_assign(inverse);
  if (varo::recording()) {
    m.save_dvar_matrix_position();
    result.save_dvar_matrix_value();
    result.save_dvar_matrix_position();
    grad_stack::set_gradient_stack(dfinvpret);
  }
  return result;
}

void dfinvpret() {
  // For Y = M⁻¹, dY = -Y·dM·Y, so adjoints G of Y give M the adjoints -Yᵀ·G·Yᵀ.
  const dvar_matrix_position result = restore_dvar_matrix_position();
  const dmatrix transposed_inverse = trans(restore_dvar_matrix_value(result));
  // With the 1 by 1 matrix M = 4, Y is 0.25, and G = 1 gives M the adjoint -0.25 * 1 * 0.25 =
  // -0.0625.
  const dmatrix product = transposed_inverse * restore_dvar_matrix_derivatives(result) * transposed_inverse;
  (-1.0 * product).save_dmatrix_derivatives(restore_dvar_matrix_position());
}
