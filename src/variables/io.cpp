/*
 * Moves the values of differentiable containers between memory and text or unformatted streams.
 * The type of the stream picks the path: a std::istream goes through read_and_assign(), which the
 * derivatives see, while a cifstream or uistream goes through read_values(), which writes the bare
 * numbers. Arrays of three dimensions go slice by slice in unformatted streams, matrices row by
 * row. The member functions at the end forward to these operators.
 */
#include "variables/io.hpp"

#include "arrays/layouts.hpp"
#include "arrays/walk.hpp"
#include "engine/scalar_io.hpp"

namespace {

using varo::write_text;

// The array is const because only its cells change, not its shape. It must be allocated
// beforehand, since its own elements decide how many numbers are read.
template <class Array>
std::istream& read_and_assign(std::istream& in, const Array& array) {
  varo::for_each_element(array, [&in](const prevariable& x) { in >> x; });
  return in;
}

// Returns the stream in its own type, so that a chain of reads stays with the operators of that
// type. The state of the stream is not tested between elements.
template <class Stream, class Array>
Stream& read_values(Stream& in, const Array& array) {
  varo::for_each_element(array, [&in](const prevariable& x) { in >> value(x); });
  return in;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const dvar_vector& x) { return write_text(out, x); }
std::ostream& operator<<(std::ostream& out, const dvar_matrix& m) { return write_text(out, m); }
std::ostream& operator<<(std::ostream& out, const dvar3_array& a) { return write_text(out, a); }

std::istream& operator>>(std::istream& in, const dvar_vector& x) { return read_and_assign(in, x); }
std::istream& operator>>(std::istream& in, const dvar_matrix& m) { return read_and_assign(in, m); }
std::istream& operator>>(std::istream& in, const dvar3_array& a) { return read_and_assign(in, a); }

cifstream& operator>>(cifstream& in, const dvar_vector& x) { return read_values(in, x); }
cifstream& operator>>(cifstream& in, const dvar_matrix& m) { return read_values(in, m); }
cifstream& operator>>(cifstream& in, const dvar3_array& a) { return read_values(in, a); }
cifstream& operator>>(cifstream& in, const dvar4_array& a) { return read_values(in, a); }
cifstream& operator>>(cifstream& in, const dvar5_array& a) { return read_values(in, a); }

// Writes the elements alone, without bounds or a count, so the reader must already have a vector
// of the same size.
uostream& operator<<(uostream& out, const dvar_vector& x) {
  for (const double_and_int& cell : x) out << cell.x;
  return out;
}

uostream& operator<<(uostream& out, const dvar_matrix& m) {
  return varo::transfer_rows(out, m, " Error in dvar_matrix write\n", [&out](const dvar_vector& row) { out << row; });
}

uostream& operator<<(uostream& out, const dvar3_array& a) {
  for (const dvar_matrix& slice : a) out << slice;
  return out;
}

uistream& operator>>(uistream& in, const dvar_vector& x) { return read_values(in, x); }

uistream& operator>>(uistream& in, const dvar_matrix& m) {
  return varo::transfer_rows(in, m, " Error in dvar_matrix read\n", [&in](const dvar_vector& row) { in >> row; });
}

// Each slice is read by the matrix operator above, so its handling of failures applies to each
// slice. The slices must have the shapes they had when written.
uistream& operator>>(uistream& in, const dvar3_array& a) {
  for (const dvar_matrix& slice : a) in >> slice;
  return in;
}

void dvar_vector::write_on(std::ostream& out) const { out << *this; }
void dvar_vector::write_on(uostream& out) const { out << *this; }
// The parameter type selects the operator: this overload records assignments, the one for uistream
// does not.
void dvar_vector::read_from(std::istream& in) const { in >> *this; }
void dvar_vector::read_from(uistream& in) const { in >> *this; }
void dvar_matrix::write_on(std::ostream& out) const { out << *this; }
void dvar_matrix::write_on(uostream& out) const { out << *this; }
void dvar_matrix::read_from(std::istream& in) const { in >> *this; }
void dvar_matrix::read_from(uistream& in) const { in >> *this; }

void copy_status(std::ostream& out, const dvar_vector&) { out << " copy_flag \n"; }

// A matrix of three rows prints its heading, three vector labels and an empty line.
void copy_status(std::ostream& out, const dvar_matrix& m) {
  out << " matrix_copy flags \n";
  for (const dvar_vector& row : m) copy_status(out, row);
  out << "\n";
}
