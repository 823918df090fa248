#pragma once

#include <iosfwd>

class cifstream;
class prevariable;
class uistream;
class uostream;

/// Write the value as a double.
std::ostream& operator<<(std::ostream& out, const prevariable& x);
uostream& operator<<(uostream& out, const prevariable& x);

/// Read a double and assign it, which is recorded. When the read fails, the variable stays as it was.
std::istream& operator>>(std::istream& in, const prevariable& x);
uistream& operator>>(uistream& in, const prevariable& x);

/// Reads a double straight into the cell, recording nothing.
cifstream& operator>>(cifstream& in, const prevariable& x);
