#include <cmath>

#include "engine/scalar_functions.hpp"
#include "variables/vector_adjoints.hpp"
#include "variables/vector_math.hpp"

namespace {

/// Records the operation that gave the total. A sweep cannot start from its entry, so the result is a recorded copy,
/// made from the bare handle since the compiler may leave out the copy of a dvariable.
template <class... Vectors>
dvariable scalar_result(double total, varo::adjoint_function adjoint, const Vectors&... operands) {
  const dvariable result = nograd_assign(total);
  varo::record_adjoint(adjoint, operands..., result);
  return prevariable(result.v);
}

void X_dv_sum() {
  const double g = restore_prevariable_derivative();
  for (double_and_int& cell : restore_dvar_vector_position()) cell.x += g;
}

void dvdv_dot() {
  const double g = restore_prevariable_derivative();
  const dvar_vector_position y = restore_dvar_vector_position();
  const dvar_vector_position x = restore_dvar_vector_position();
  for (const dvar_vector_position& operand : {x, y}) {
    varo::saved_data().pop_each(operand.size(),
                                [g, cells = operand.begin()](std::size_t k, double other) { cells[k].x += g * other; });
  }
}

}  // namespace

dvariable operator*(const dvar_vector& x, const dvar_vector& y) {
  varo::require_same_range(x, y, 1, varo::bad_operands_message);
  double total = 0;
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) total += y.elem_value(i) * x.elem_value(i);
  x.save_dvar_vector_value();
  y.save_dvar_vector_value();
  return scalar_result(total, dvdv_dot, x, y);
}

dvariable sum(const dvar_vector& x) {
  double total = 0;
  for (const double_and_int& cell : x) total += cell.x;
  return scalar_result(total, X_dv_sum, x);
}

dvariable mean(const dvar_vector& x) {
  const varo::return_bracket bracket;
  return sum(x) / x.size();
}

dvariable norm2(const dvar_vector& x) { return x * x; }

dvariable norm(const dvar_vector& x) {
  const varo::return_bracket bracket;
  dvariable result = norm2(x);
  if (result > 0) result = pow(result, 0.5);
  return result;
}

dvariable var(const dvar_vector& x) {
  const varo::return_bracket bracket;
  const dvariable root_mean_square = norm(x) / std::sqrt(x.size());
  const dvariable average = mean(x);
  const prevariable& average_squared = average * average;
  const prevariable& difference = root_mean_square * root_mean_square - average_squared;
  // Rounding can take the difference below 0 when the elements are equal. The derivatives are right as recorded.
  if (difference < 0) value(difference) = 0;
  return difference;
}

dvariable std_dev(const dvar_vector& x) { return sqrt(var(x)); }
