#pragma once

#include <iosfwd>

#include "arrays/higher_arrays.hpp"
#include "arrays/integer_arrays.hpp"
#include "text/cifstream.hpp"
#include "text/unformatted_streams.hpp"

// Input and output of constant containers, outermost index slowest. Files hold no bounds: a container is read into
// the shape that it has.

// Text: a blank before each element and a line end between rows, none after the last.
std::ostream& operator<<(std::ostream& out, const dvector& v);
std::ostream& operator<<(std::ostream& out, const ivector& v);
std::ostream& operator<<(std::ostream& out, const dmatrix& m);
std::ostream& operator<<(std::ostream& out, const imatrix& m);
std::ostream& operator<<(std::ostream& out, const d3_array& a);

/// A blank after each pointer, then a line end.
std::ostream& operator<<(std::ostream& out, const ptr_vector& v);

// An element that cannot be read keeps its value.
std::istream& operator>>(std::istream& in, const dvector& v);
std::istream& operator>>(std::istream& in, const ivector& v);
std::istream& operator>>(std::istream& in, const dmatrix& m);
std::istream& operator>>(std::istream& in, const imatrix& m);
std::istream& operator>>(std::istream& in, const d3_array& a);

// The same, passing over comments.
cifstream& operator>>(cifstream& in, const dvector& v);
cifstream& operator>>(cifstream& in, const ivector& v);
cifstream& operator>>(cifstream& in, const lvector& v);
cifstream& operator>>(cifstream& in, const dmatrix& m);
cifstream& operator>>(cifstream& in, const imatrix& m);
cifstream& operator>>(cifstream& in, const d3_array& a);
cifstream& operator>>(cifstream& in, const i3_array& a);
cifstream& operator>>(cifstream& in, const d4_array& a);
cifstream& operator>>(cifstream& in, const i4_array& a);
cifstream& operator>>(cifstream& in, const d5_array& a);

// Unformatted: 8 bytes for each element. A failure within a matrix stops the run; after a vector the caller tests the
// stream.
uostream& operator<<(uostream& out, const dvector& v);
uostream& operator<<(uostream& out, const dmatrix& m);
uostream& operator<<(uostream& out, const d3_array& a);
uistream& operator>>(uistream& in, const dvector& v);
uistream& operator>>(uistream& in, const dmatrix& m);
uistream& operator>>(uistream& in, const d3_array& a);
