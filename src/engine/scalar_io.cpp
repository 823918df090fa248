/*
 * Streams a differentiable scalar as a plain double; two of the readers go through an assignment
 * so that the tape learns of it, while cifstream fills the value's cell.
 */
#include "engine/scalar_io.hpp"

#include "engine/dvariable.hpp"
#include "text/cifstream.hpp"
#include "text/unformatted_streams.hpp"

namespace {

template <class Stream>
Stream& read_and_assign(Stream& in, const prevariable& x) {
  // Extraction goes to a local, so a failed read never reaches x.
  if (double number = 0; in >> number) x = number;
  return in;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const prevariable& x) { return out << value(x); }
uostream& operator<<(uostream& out, const prevariable& x) { return out << value(x); }

std::istream& operator>>(std::istream& in, const prevariable& x) { return read_and_assign(in, x); }
uistream& operator>>(uistream& in, const prevariable& x) { return read_and_assign(in, x); }
cifstream& operator>>(cifstream& in, const prevariable& x) { return in >> value(x); }
