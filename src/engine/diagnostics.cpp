/*
 * Plants markers in the recording and reports from them during the sweep, when the cells hold
 * adjoints instead of values. A recording function saves its numbers, if it has any, and then
 * records an entry with its df_ counterpart, which restores them and, in the checking markers,
 * scans the array cells and then the scalar ones. The text argument is not kept: the reports print
 * get_string_marker() instead.
 */
#include "engine/diagnostics.hpp"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/array_memory.hpp"
#include "engine/saved_scalars.hpp"
#include "text/adstring.hpp"

namespace {

constexpr double large = 1e8;
// This limit holds for each store, so one marker prints up to 22 adjoints.
constexpr int most_lines = 11;

enum class notation { as_set, scientific };

void print_adjoint(const char* store, std::size_t k, double adjoint, notation style) {
  // The flags are put back afterwards, so that the notation does not leak into later output.
  const auto flags = std::cout.flags();
  if (style == notation::scientific) std::cout << std::scientific;
  std::cout << store << k << " " << adjoint << std::endl;
  std::cout.flags(flags);
}

int report_array_cells(notation style) {
  const double* const adjoints = gradient_structure::get_ARRAY_MEMBLOCK_BASE();
  int lines = 0;
  // Free pieces are scanned as well, since the loop goes by cells and not by pieces.
  for (std::size_t k = 0; k < gradient_structure::ARR_LIST1->cells_ever_used() && lines < most_lines; ++k) {
    if (std::fabs(adjoints[k]) > large) {
      print_adjoint("", k, adjoints[k], style);
      ++lines;
    }
  }
  return lines;
}

/// Of the scalars, only those with a positive adjoint are reported.
int report_scalar_cells(notation style) {
  const dlink* const cells = gradient_structure::GRAD_LIST->begin();
  int lines = 0;
  for (std::size_t k = 0; k < gradient_structure::GRAD_LIST->nlinks && lines < most_lines; ++k) {
    if (cells[k].di.x > large) {
      print_adjoint("dlist ", k, cells[k].di.x, style);
      ++lines;
    }
  }
  return lines;
}

void report_large_adjoints(notation of_arrays, notation of_scalars) {
  int lines = report_array_cells(of_arrays);
  lines += report_scalar_cells(of_scalars);
  // Tested only here, so that both stores are reported before the process ends.
  if (lines > 0 && ad_kill_flag) std::exit(1);
}

void print_index(int i) { std::cout << get_string_marker() << " index = " << i << std::endl; }

}  // namespace

void insert_identifier_string(const char*) { grad_stack::set_gradient_stack(df_print_identifier_string); }

void df_print_identifier_string() { std::cout << "GS = " << get_string_marker() << std::endl; }

void check_derivative_values(const char*) { grad_stack::set_gradient_stack(df_check_derivative_values); }

void df_check_derivative_values() {
  std::cout << get_string_marker() << std::endl;
  report_large_adjoints(notation::as_set, notation::scientific);
}

void check_derivative_values(const char*, int i) {
  save_int_value(i);
  grad_stack::set_gradient_stack(df_check_derivative_values_indexed);
}

void df_check_derivative_values_indexed() {
  print_index(restore_int_value());
  report_large_adjoints(notation::scientific, notation::scientific);
}

void check_derivative_values_break(const char*, int i, int b) {
  save_int_value(i);
  save_int_value(b);
  grad_stack::set_gradient_stack(df_check_derivative_values_indexed_break);
}

void df_check_derivative_values_indexed_break() {
  // Restored in the reverse of the order in which they were saved, b before i. With i = 3 and b =
  // 5 the break condition is reported, with i = 6 it is not.
  const int b = restore_int_value();
  const int i = restore_int_value();
  if (b >= i) std::cout << "break condition" << std::endl;
  print_index(i);
  report_large_adjoints(notation::as_set, notation::as_set);
}
