/*
 * Builds and assigns arrays of differentiable values of four to seven dimensions. The constructors
 * pass their source to the inherited convert(), the assignments to the inherited assign_parts()
 * with the number 1 and an error text.
 */
#include "variables/higher_arrays.hpp"

namespace {
// Five of the assignment operators below, in three classes, pass this text, so a change here shows
// in all of them.
constexpr const char* dvar4_mismatch =
    "Incompatible bounds in dvar4_array& dvar4_array:: operator =  (_CONST dvar4_array& m)\n";
}

// No base initializer is given, so convert() starts from a default-constructed array. The
// constructor is not explicit: a d4_array also converts where a dvar4_array is expected.
dvar4_array::dvar4_array(const d4_array& values) { convert(values); }
dvar5_array::dvar5_array(const d5_array& values) { convert(values); }
dvar6_array::dvar6_array(const d6_array& values) { convert(values); }
dvar7_array::dvar7_array(const d7_array& values) { convert(values); }

// Defined by hand because the implicit copy assignment would assign base and members without this
// text.
dvar4_array& dvar4_array::operator=(const dvar4_array& source) { return assign_parts(source, 1, dvar4_mismatch); }

dvar4_array& dvar4_array::operator=(const d4_array& values) { return assign_parts(values, 1, dvar4_mismatch); }

dvar5_array& dvar5_array::operator=(const dvar5_array& source) { return assign_parts(source, 1, dvar4_mismatch); }

dvar5_array& dvar5_array::operator=(const d5_array& values) { return assign_parts(values, 1, dvar4_mismatch); }

dvar6_array& dvar6_array::operator=(const dvar6_array& source) { return assign_parts(source, 1, dvar4_mismatch); }

dvar6_array& dvar6_array::operator=(const d6_array& values) {
  return assign_parts(values, 1,
                      "Incompatible bounds in dvar6_array& dvar6_array:: operator =  (_CONST d6_array& m)\n");
}

dvar7_array& dvar7_array::operator=(const dvar7_array& source) {
  return assign_parts(source, 1,
                      "Incompatible bounds in dvar5_array& dvar5_array:: operator =  (_CONST dvar5_array& m)\n");
}

dvar7_array& dvar7_array::operator=(const d7_array& values) {
  return assign_parts(values, 1,
                      "Incompatible bounds in dvar7_array& dvar7_array:: operator =  (_CONST d7_array& m)\n");
}
