#pragma once

#include "arrays/io.hpp"
#include "variables/higher_arrays.hpp"

// Input and output of the values of differentiable containers, laid out as those of the constant ones.

std::ostream& operator<<(std::ostream& out, const dvar_vector& x);
std::ostream& operator<<(std::ostream& out, const dvar_matrix& m);
std::ostream& operator<<(std::ostream& out, const dvar3_array& a);

// Each element is a recorded assignment of a constant.
std::istream& operator>>(std::istream& in, const dvar_vector& x);
std::istream& operator>>(std::istream& in, const dvar_matrix& m);
std::istream& operator>>(std::istream& in, const dvar3_array& a);

// These pass over comments, and record nothing.
cifstream& operator>>(cifstream& in, const dvar_vector& x);
cifstream& operator>>(cifstream& in, const dvar_matrix& m);
cifstream& operator>>(cifstream& in, const dvar3_array& a);
cifstream& operator>>(cifstream& in, const dvar4_array& a);
cifstream& operator>>(cifstream& in, const dvar5_array& a);

// Unformatted, recording nothing. A failure within a matrix stops the run; after a vector the caller tests the stream.
uostream& operator<<(uostream& out, const dvar_vector& x);
uostream& operator<<(uostream& out, const dvar_matrix& m);
uostream& operator<<(uostream& out, const dvar3_array& a);
uistream& operator>>(uistream& in, const dvar_vector& x);
uistream& operator>>(uistream& in, const dvar_matrix& m);
uistream& operator>>(uistream& in, const dvar3_array& a);

/// Diagnostics that print fixed labels, one for the vector or for each row.
void copy_status(std::ostream& out, const dvar_vector& x);
void copy_status(std::ostream& out, const dvar_matrix& m);
