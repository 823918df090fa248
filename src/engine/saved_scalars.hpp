#pragma once

#include <utility>

#include "engine/dvariable.hpp"
#include "engine/saved_data.hpp"

// What adjoint code needs for scalars. An operation saves items as it is recorded; its adjoint function restores them
// in the opposite order.

class adstring;

/// Where a scalar's cell lies.
struct prevariable_position {
  prevariable_position(const prevariable& x) : v(x.v) {}
  prevariable_position(double_and_int* cell) : v(cell) {}

  double& xval() const { return v->x; }

  double_and_int* v;
};

inline void save_double_value(double x) { varo::saved_data().push(x); }
inline double restore_double_value() { return varo::saved_data().pop<double>(); }

inline void save_int_value(int i) { varo::saved_data().push(i); }
inline int restore_int_value() { return varo::saved_data().pop<int>(); }

inline void save_ad_pointer(void* p) { varo::saved_data().push(p); }
inline void* restore_ad_pointer() { return varo::saved_data().pop<void*>(); }

inline double restore_prevariable_value() { return restore_double_value(); }
inline prevariable_position restore_prevariable_position() { return varo::saved_data().pop<double_and_int*>(); }

/// Takes the adjoint out of a cell, leaving 0. The second form restores the cell's position first.
inline double restore_prevariable_derivative(const prevariable_position& pos) { return std::exchange(pos.xval(), 0.0); }
inline double restore_prevariable_derivative() {
  return restore_prevariable_derivative(restore_prevariable_position());
}

/// Adds x to the adjoint in a cell.
inline void save_double_derivative(double x, const prevariable_position& pos) { pos.xval() += x; }

// Marks for the reader of adjoint code. They store and check nothing.
inline void save_identifier_string(const char*) {}
inline void verify_identifier_string(const char*) {}
inline void set_gradstack_flag(const char*) {}
inline void set_gradstack_flag(const char*, int, int) {}

/// The text of a mark: always empty.
adstring get_string_marker();

/// Restores a length and a text of that length, and prints the text.
void report_gradstack_flag();
