/*
 * Assigns arrays of four to seven dimensions, leaving the work to assign_parts and supplying the
 * text that reports unequal bounds.
 */
#include "arrays/higher_arrays.hpp"

namespace {
// Used for both four and five dimensions, so a report with this text can come from either class.
constexpr const char* d4_mismatch = "Incompatible bounds in d4_array& d4_array:: operator =  (_CONST d4_array& m)\n";
}

d4_array& d4_array::operator=(const d4_array& source) { return assign_parts(source, 1, d4_mismatch); }

d5_array& d5_array::operator=(const d5_array& source) { return assign_parts(source, 1, d4_mismatch); }

d6_array& d6_array::operator=(const d6_array& source) {
  return assign_parts(source, 1, "Incompatible bounds in d6_array& d6_array:: operator =  (_CONST d6_array& m)\n");
}

d7_array& d7_array::operator=(const d7_array& source) {
  return assign_parts(source, 1, "Incompatible bounds in d7_array& d7_array:: operator =  (_CONST d7_array& m)\n");
}
