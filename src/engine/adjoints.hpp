#pragma once

// The adjoint functions of scalar operations. Each works on the entry at grad_stack::ptr. The default_evaluation family
// takes the adjoint z out of the result's cell before adding to the arguments' cells, so the result may be an argument.

struct grad_stack_entry;

void default_evaluation0();   ///< Only takes z out: the result was given a constant.
void default_evaluation1();   ///< Adds z to the argument.
void default_evaluation1m();  ///< Subtracts z from the argument.
void default_evaluation2();   ///< Adds z·mult1 to the argument.
void default_evaluation3();   ///< Adds z·mult1 to the first argument and z·mult2 to the second.
void default_evaluation4();   ///< Adds z to both arguments.
void default_evaluation4m();  ///< Adds z to the first argument and subtracts it from the second.

/// As default_evaluation3, but a null first argument means none at all, and a mult2 of 0 no second one.
void default_evaluation();

/// For results of three and of four arguments. Each consumes its own entry and the one below.
void default_evaluation3ind();
void default_evaluation4ind();

void df_plus_eq_pvpv();   ///< Of a += b, which leaves the adjoint of a in place.
void df_minus_eq_pvpv();  ///< Of a -= b, likewise.
void df_eq_pvdoub();      ///< Of the assignment of a constant.

namespace varo {

/// Runs the entries below grad_stack::ptr down to the given one of the same window, and leaves ptr at the last one
/// consumed. Returns early after an adjoint function that moved ptr itself, since the window may then be another.
void run_entries_down_to(const grad_stack_entry* lowest);

}  // namespace varo
