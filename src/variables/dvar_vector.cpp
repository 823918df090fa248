/*
 * Gives vectors of differentiable values their contents and the matching adjoint code. An
 * assignment that writes cells stores the values first and then records a dv_ function with the
 * positions involved. In the reverse sweep that function restores the positions, last one first,
 * and clears the target's adjoints or moves them to the source.
 */
#include "variables/dvar_vector.hpp"

#include <cstring>

#include "engine/independents.hpp"
#include "variables/vector_adjoints.hpp"

using varo::record_adjoint;

namespace {

void fill(const dvar_vector& x, double k) { std::fill(x.begin(), x.end(), double_and_int{k}); }

void dv_init() { varo::clear_adjoints(restore_dvar_vector_position()); }

// A constant depends on nothing, so clearing the adjoints of the overwritten cells is all that is
// needed.
constexpr varo::adjoint_function dv_eqdoub = dv_init;

void dv_eqprev() {
  // The sum is taken before d receives it, because d may be one of these cells. Adjoints 1, 2 and
  // 3 add 6 to that of d.
  const double total = varo::take_adjoint_sum(restore_dvar_vector_position());
  save_double_derivative(total, restore_prevariable_position());
}

void dv_assign() {
  const dvar_vector_position target = restore_dvar_vector_position();
  double_and_int* const from = target.begin();
  double_and_int* const to = restore_dvar_vector_position().begin();
  const auto hand_over = [=](int k) { to[k].x += std::exchange(from[k].x, 0.0); };
  // Two views of one vector may overlap, and a cell must give up its own adjoint before it receives another's.
  if (to < from) {
    // Suppose cells 1 and 2 were copied over 2 and 3, and the adjoints are (1, 2, 4). Going up
    // gives (3, 4, 0); going down would pass the 4 on twice and give (7, 0, 0).
    for (int k = 0; k < target.size(); ++k) hand_over(k);
  } else {
    for (int k = target.size(); k-- > 0;) hand_over(k);
  }
}

}  // namespace

dvar_vector::dvar_vector(const dvector& values) {
  allocate(values);
  if (allocated()) initialize(values);
}

dvar_vector::dvar_vector(unsigned count, const double* values) {
  // A count of 3 gives the range 0..2, and a count of 0 gives 0..-1, for which the loop does not
  // run.
  allocate(0, static_cast<int>(count) - 1);
  for (int i = index_min; i <= index_max; ++i) v[i].x = values[i];
  // Otherwise the adjoints of these constants would be left to the cells' previous owner.
  if (allocated()) record_adjoint(dv_init, *this);
}

dvar_vector::dvar_vector(const independent_variables& x) {
  allocate(x);
  // Stores without recording dv_init, which would clear the adjoints of the very elements whose
  // gradient is wanted.
  varo::store_values(*this, x);
  make_indvar_list(*this);
}

dvar_vector& dvar_vector::operator=(const dvar_vector& source) {
  if (!allocated()) {
    share(source);
    return *this;
  }
  varo::require_same_range(*this, source, 21,
                           " Incompatible bounds in dvar_vector& dvar_vector::operator = (_CONST dvar_vector& t)\n");
  // The values are already in place, so there is nothing to copy or record.
  if (shares_elements_with(source)) return *this;
  // Shifted views of one vector may overlap, which memmove allows and memcpy does not.
  if (size() > 0) std::memmove(begin(), source.begin(), size() * sizeof(double_and_int));
  record_adjoint(dv_assign, source, *this);
  return *this;
}

dvar_vector& dvar_vector::operator=(const dvector& values) {
  varo::require_same_range(*this, values, 21,
                           " Incompatible bounds in dvar_vector& dvar_vector::operator = (_CONST dvector& t)\n");
  initialize(values);
  return *this;
}

dvar_vector& dvar_vector::operator=(const prevariable& d) {
  // The value is passed to fill as a plain double, so overwriting d's own cell does not alter what
  // the later cells receive.
  fill(*this, value(d));
  record_adjoint(dv_eqprev, d, *this);
  return *this;
}

dvar_vector& dvar_vector::operator=(double k) {
  fill(*this, k);
  record_adjoint(dv_eqdoub, *this);
  return *this;
}

void dvar_vector::initialize() const {
  if (!allocated()) return;
  fill(*this, 0);
  record_adjoint(dv_init, *this);
}

void dvar_vector::initialize(const dvector& values) const {
  varo::store_values(*this, values);
  record_adjoint(dv_init, *this);
}

dvector value(const dvar_vector& x) {
  dvector result(x.indexmin(), x.indexmax());
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) result[i] = x.elem_value(i);
  return result;
}

void make_indvar_list(const dvar_vector& x) { varo::register_independents(x.begin(), x.size()); }
