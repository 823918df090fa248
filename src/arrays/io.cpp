/*
 * Reads and writes arrays on text streams, on cifstream and on the uostream and uistream pair. The
 * text forms visit the single elements, while most of the others pass each part to the operator
 * for the next lower rank until plain numbers are reached. Reading fills the elements an array
 * already has and does not change its bounds, so an array must be allocated with the right shape
 * first.
 */
#include "arrays/io.hpp"

#include "arrays/layouts.hpp"
#include "arrays/walk.hpp"
#include "text/extract.hpp"

namespace {

using varo::write_text;

// The array can be const because its elements lie in storage that it only points to; reading
// changes them and not the array object.
template <class Array>
std::istream& read_text(std::istream& in, const Array& array) {
  varo::for_each_element(array, [&in](auto& x) { varo::extract(in, x); });
  return in;
}

template <class Stream, class Array>
Stream& read_parts(Stream& in, const Array& array) {
  // The type of the part selects the operator. An i4_array passes on i3_arrays, these pass on
  // imatrix slices, then come ivector rows and at last ints.
  for (auto& part : array) in >> part;
  return in;
}

template <class Array>
uostream& write_parts(uostream& out, const Array& array) {
  // Adds neither bounds nor separators, so a reader must already know the shape and go through the
  // parts in the same order.
  for (const auto& part : array) out << part;
  return out;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const dvector& v) { return write_text(out, v); }
std::ostream& operator<<(std::ostream& out, const dmatrix& m) { return write_text(out, m); }
std::ostream& operator<<(std::ostream& out, const imatrix& m) { return write_text(out, m); }
std::ostream& operator<<(std::ostream& out, const d3_array& a) { return write_text(out, a); }

std::ostream& operator<<(std::ostream& out, const ivector& v) {
  // Formatted output of a number resets the stream's width to 0. Saving the width and putting it
  // back lets a setw before the vector also hold for what is written after it.
  const std::streamsize width = out.width();
  write_text(out, v).width(width);
  return out;
}

std::ostream& operator<<(std::ostream& out, const ptr_vector& v) {
  for (const void* pointer : v) out << pointer << " ";
  // Ends the line and also flushes the stream, even for a vector without elements.
  return out << std::endl;
}

std::istream& operator>>(std::istream& in, const dvector& v) { return read_text(in, v); }
std::istream& operator>>(std::istream& in, const ivector& v) { return read_text(in, v); }
std::istream& operator>>(std::istream& in, const dmatrix& m) { return read_text(in, m); }
std::istream& operator>>(std::istream& in, const imatrix& m) { return read_text(in, m); }
std::istream& operator>>(std::istream& in, const d3_array& a) { return read_text(in, a); }

cifstream& operator>>(cifstream& in, const dvector& v) { return read_parts(in, v); }
cifstream& operator>>(cifstream& in, const ivector& v) { return read_parts(in, v); }
cifstream& operator>>(cifstream& in, const lvector& v) { return read_parts(in, v); }
cifstream& operator>>(cifstream& in, const dmatrix& m) { return read_parts(in, m); }
cifstream& operator>>(cifstream& in, const imatrix& m) { return read_parts(in, m); }
cifstream& operator>>(cifstream& in, const d3_array& a) { return read_parts(in, a); }
cifstream& operator>>(cifstream& in, const i3_array& a) { return read_parts(in, a); }
cifstream& operator>>(cifstream& in, const d4_array& a) { return read_parts(in, a); }
cifstream& operator>>(cifstream& in, const i4_array& a) { return read_parts(in, a); }
cifstream& operator>>(cifstream& in, const d5_array& a) { return read_parts(in, a); }

uostream& operator<<(uostream& out, const dvector& v) { return write_parts(out, v); }
uostream& operator<<(uostream& out, const d3_array& a) { return write_parts(out, a); }
uistream& operator>>(uistream& in, const dvector& v) { return read_parts(in, v); }
uistream& operator>>(uistream& in, const d3_array& a) { return read_parts(in, a); }

uostream& operator<<(uostream& out, const dmatrix& m) {
  // Matrices go through transfer_rows, which takes the error text along with the action for a row,
  // instead of the plain loop of write_parts.
  return varo::transfer_rows(out, m, " Error in dmatrix write\n", [&out](const dvector& row) { out << row; });
}

uistream& operator>>(uistream& in, const dmatrix& m) {
  return varo::transfer_rows(in, m, " Error in dmatrix read\n", [&in](const dvector& row) { in >> row; });
}

// These members forward to the operators above, and the type of the stream selects which one. An
// operator must therefore not be defined through them, or the two would call each other without
// end.
void dvector::write_on(std::ostream& out) const { out << *this; }
void dvector::write_on(uostream& out) const { out << *this; }
void dvector::read_from(std::istream& in) const { in >> *this; }
void dvector::read_from(uistream& in) const { in >> *this; }
void ivector::write_on(std::ostream& out) const { out << *this; }
void ivector::read_from(std::istream& in) const { in >> *this; }
void dmatrix::write_on(std::ostream& out) const { out << *this; }
void dmatrix::write_on(uostream& out) const { out << *this; }
void dmatrix::read_from(std::istream& in) const { in >> *this; }
void dmatrix::read_from(uistream& in) const { in >> *this; }
