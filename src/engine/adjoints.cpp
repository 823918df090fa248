/*
 * Runs the reverse sweep over the tape: an entry's function moves the adjoint of its result to its
 * arguments, times the stored multipliers where it uses them. run_entries_down_to goes from the
 * newest entry to the lowest one asked for and calls these functions or does their work in place.
 * They take no parameters and find their entry through grad_stack::ptr, which must be set before
 * the call.
 */
#include "engine/adjoints.hpp"

#include <utility>

#include "engine/tape.hpp"

namespace {

using entry = grad_stack_entry;

// Clears the result's adjoint before the callers add to the arguments, so an argument may share
// its address: an adjoint of 3 passed on to itself stays 3.
double take_adjoint(const entry& e) { return std::exchange(*e.dep_addr, 0.0); }

void pass_on(const entry& e) {
  const double z = take_adjoint(e);
  *e.ind_addr1 += z;
}

void pass_on_negated(const entry& e) {
  const double z = take_adjoint(e);
  *e.ind_addr1 -= z;
}

void pass_on_scaled(const entry& e) {
  const double z = take_adjoint(e);
  *e.ind_addr1 += z * e.mult1;
}

double pass_to_both_scaled(const entry& e) {
  const double z = take_adjoint(e);
  *e.ind_addr1 += z * e.mult1;
  *e.ind_addr2 += z * e.mult2;
  return z;
}

void pass_to_both(const entry& e) {
  const double z = take_adjoint(e);
  *e.ind_addr1 += z;
  *e.ind_addr2 += z;
}

void pass_to_those_present(const entry& e) {
  const double z = take_adjoint(e);
  // Without a first argument the adjoint is cleared and goes nowhere.
  if (!e.ind_addr1) return;
  *e.ind_addr1 += z * e.mult1;
  // A zero multiplier leaves ind_addr2 untouched, so the entry needs no second argument.
  if (e.mult2 != 0) *e.ind_addr2 += z * e.mult2;
}

// The lower entry holds the result and two arguments, the upper one the third and perhaps a
// fourth. The adjoint taken from the lower entry serves both.
void run_two_entries(bool has_fourth_argument) {
  // A copy, since the lower entry may have to be read into the same window.
  const entry upper = *grad_stack::ptr;
  grad_stack::ptr = &gradient_structure::GRAD_STACK1->newest();
  const double z = pass_to_both_scaled(*grad_stack::ptr);
  *upper.ind_addr1 += z * upper.mult1;
  if (has_fourth_argument) *upper.ind_addr2 += z * upper.mult2;
}

}  // namespace

void default_evaluation0() { take_adjoint(*grad_stack::ptr); }
void default_evaluation1() { pass_on(*grad_stack::ptr); }
void default_evaluation1m() { pass_on_negated(*grad_stack::ptr); }
void default_evaluation2() { pass_on_scaled(*grad_stack::ptr); }
void default_evaluation3() { pass_to_both_scaled(*grad_stack::ptr); }
void default_evaluation4() { pass_to_both(*grad_stack::ptr); }
void default_evaluation() { pass_to_those_present(*grad_stack::ptr); }
void default_evaluation3ind() { run_two_entries(false); }
void default_evaluation4ind() { run_two_entries(true); }

void default_evaluation4m() {
  const entry& e = *grad_stack::ptr;
  const double z = take_adjoint(e);
  *e.ind_addr1 += z;
  *e.ind_addr2 -= z;
}

// Unlike the functions above, this and the next one leave the adjoint at dep_addr as it was.
void df_plus_eq_pvpv() { *grad_stack::ptr->ind_addr1 += *grad_stack::ptr->dep_addr; }
void df_minus_eq_pvpv() { *grad_stack::ptr->ind_addr1 -= *grad_stack::ptr->dep_addr; }
void df_eq_pvdoub() { take_adjoint(*grad_stack::ptr); }

void varo::run_entries_down_to(const entry* lowest) {
  entry* e = grad_stack::ptr;
  while (e > lowest) {
    // The commonest entries are run in place, which spares the call and keeps the position in a register.
    const adjoint_function f = (--e)->func;
    if (f == default_evaluation1) {
      pass_on(*e);
    } else if (f == default_evaluation4) {
      pass_to_both(*e);
    } else if (f == default_evaluation2) {
      pass_on_scaled(*e);
    } else if (f == default_evaluation) {
      pass_to_those_present(*e);
    } else if (f == default_evaluation3) {
      pass_to_both_scaled(*e);
    } else if (f == default_evaluation1m) {
      pass_on_negated(*e);
    } else {
      grad_stack::ptr = e;
      f();
      // A function that moved the position, as run_two_entries does, has used up more than its own
      // entry, so e no longer tells where the sweep stands.
      if (grad_stack::ptr != e) return;
    }
  }
  grad_stack::ptr = e;
}
