#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "arrays/walk.hpp"
#include "engine/saved_scalars.hpp"
#include "variables/dvar_vector.hpp"
#include "variables/positions.hpp"

// How the library's own container operations are differentiated. An operation computes on plain doubles, saves the
// values that its adjoint will need, then the positions of its variables, and records one entry. The adjoint function
// reads all that back and works on the cells and the saved values where they lie.
//
// Cells pass from one owner to the next within a recording, so an adjoint function must leave 0 in every cell that its
// operation overwrote.
namespace varo {

/// For the operands of a sum or a dot product.
inline constexpr const char* bad_operands_message =
    "Incompatible bounds in prevariable operator * (_CONST dvar_vector& v1,_CONST dvar_vector& v2)\n";

inline double number_at(const dvar_vector& x, int i) { return x.elem_value(i); }
inline double number_at(const dvector& c, int i) { return c[i]; }

/// Writes constants to the cells. Nothing is recorded.
template <class Variables, class Constants>
void store_values(const Variables& x, const Constants& values) {
  for_each_element(
      x, [](const prevariable& element, double c) { value(element) = c; }, values);
}

/// Whether the scalar is an element of the container.
template <class Variables>
bool holds(const Variables& x, const prevariable& d) {
  const std::less<const double_and_int*> below;
  bool found = false;
  for_each_row(x, [&](const dvar_vector& row) { found |= !below(d.v, row.begin()) && below(d.v, row.end()); });
  return found;
}

/// A new vector over the range of x that holds function(x[i], others[i]...). Nothing is recorded.
template <class Function, class Vector, class... Others>
dvar_vector elementwise(Function function, const Vector& x, const Others&... others) {
  dvar_vector result(x.indexmin(), x.indexmax());
  for (int i = x.indexmin(), last = x.indexmax(); i <= last; ++i) {
    result.elem_value(i) = function(number_at(x, i), number_at(others, i)...);
  }
  return result;
}

/// The elements with one index of two vectors, for an adjoint that needs both at once.
struct number_pair {
  double first;
  double second;
};

template <class First, class Second>
void save_pairs(const First& a, const Second& b) {
  saved_data().push_each(a.size(), [&, min = a.indexmin()](std::size_t k) {
    const int i = min + static_cast<int>(k);
    return number_pair{number_at(a, i), number_at(b, i)};
  });
}

inline void save_operand(const dvar_vector& x) { saved_data().push(dvar_vector_position(x)); }
inline void save_operand(const prevariable& d) { d.save_prevariable_position(); }
inline void save_operand(double k) { save_double_value(k); }

/// Saves the operands in order, a variable as its position and a number as it is, and records the entry.
template <class... Operands>
void record_adjoint(adjoint_function adjoint, const Operands&... operands) {
  if (!recording()) return;
  (save_operand(operands), ...);
  grad_stack::set_gradient_stack(adjoint);
}

/// The adjoint of an element-wise operation that saved one Kept for each element (void for none), then its variable
/// operands, then its result. Takes each adjoint g out of the result and adds share(kept, g) to each operand in turn.
template <class Kept = double, class... Shares>
void pass_back(Shares... share) {
  const dvar_vector_position result = restore_dvar_vector_position();
  double_and_int* operands[sizeof...(Shares)];
  for (std::size_t j = sizeof...(Shares); j-- > 0;) operands[j] = restore_dvar_vector_position().begin();

  const auto step = [&, z = result.begin()](std::size_t k, const auto&... kept) {
    const double g = std::exchange(z[k].x, 0.0);
    const double shares[] = {share(kept..., g)...};
    // The operands take their shares in the order in which they were saved; when two are one vector, that order fixes
    // the rounding of its adjoint.
    for (std::size_t j = 0; j < sizeof...(Shares); ++j) operands[j][k].x += shares[j];
  };
  if constexpr (std::is_void_v<Kept>) {
    for (int k = 0; k < result.size(); ++k) step(k);
  } else {
    saved_data().pop_each<Kept>(result.size(), step);
  }
}

inline void clear_adjoints(const dvar_vector_position& x) { std::fill(x.begin(), x.end(), double_and_int{0}); }

/// The sum of the adjoints, in index order.
inline double adjoint_sum(const dvar_vector_position& x) {
  double total = 0;
  for (const double_and_int& cell : x) total += cell.x;
  return total;
}

/// The same, leaving 0 in the cells.
inline double take_adjoint_sum(const dvar_vector_position& x) {
  const double total = adjoint_sum(x);
  clear_adjoints(x);
  return total;
}

}  // namespace varo
