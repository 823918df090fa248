#pragma once

#include <iosfwd>

#include "text/clist.hpp"

/// What the copies of a string share.
struct adstring_shape {
  unsigned sz;  ///< Character positions in the buffer, which has one more byte for a final NUL.
  char* text;
};

/// A text whose characters are numbered from 1. Copies share it: a change made through one, assignment included, shows
/// in all. Errors end the process with status 1, without going through ad_exit.
class adstring : public clist {
 public:
  adstring() : adstring(1, 0) {}
  adstring(char c);
  /// Null gives the empty string.
  adstring(const char* text);
  /// An empty text with room for ub characters; lb must be 1.
  adstring(int lb, int ub);
  adstring(const adstring&) = default;
  ~adstring();

  /// Each gives this string and its copies a text of their own, which is not shared with the source.
  adstring& operator=(const adstring& source);
  adstring& operator=(char c) { return *this = adstring(c); }
  void realloc(const char* text);
  adstring& operator+=(const adstring& tail);

  /// The length of the text, which may be less than the number of positions in the buffer.
  unsigned size() const;
  unsigned buff_size() const { return shape->sz; }

  /// The pointers are valid until this string or a copy is assigned or appended to.
  const char* c_str() const { return shape->text; }
  operator const char*() const { return shape->text; }
  operator char*() { return shape->text; }
  operator const unsigned char*() const { return bytes(); }
  operator unsigned char*() { return bytes(); }

  /// The character at a position of the buffer; any other index ends the process.
  unsigned char& operator()(int i) { return at_or_stop(i); }
  const unsigned char& operator()(int i) const { return at_or_stop(i); }

  /// The same, but another index gets a warning and a NUL that is no part of the string.
  unsigned char& operator[](int i) { return at_or_warn(i); }
  const unsigned char& operator[](int i) const { return at_or_warn(i); }

  /// A new string of the characters at positions i to j.
  adstring operator()(int i, int j) const;

  /// Where the pattern first occurs in this text; 0 when it does not, or when this text is empty.
  int pos(const adstring& pattern) const;

  /// Texts are compared, never addresses.
  bool operator==(const adstring& other) const;
  bool operator!=(const adstring& other) const { return !(*this == other); }

 private:
  unsigned char* bytes() const { return reinterpret_cast<unsigned char*>(shape->text); }
  bool has_position(int i) const { return i >= 1 && static_cast<unsigned>(i) <= shape->sz; }
  unsigned char& at_or_stop(int i) const;
  unsigned char& at_or_warn(int i) const;

  adstring_shape* shape;
};

/// A string into which a cifstream reads all the rest of its file.
class line_adstring : public adstring {
 public:
  using adstring::adstring;
  using adstring::operator=;
};

inline int length(const adstring& s) { return static_cast<int>(s.size()); }
inline int pos(const adstring& pattern, const adstring& s) { return s.pos(pattern); }

/// Comparisons with a C string, constant or not. These must match exactly to win over the comparison of two pointers.
template <class Char>
bool operator==(const adstring& a, Char* b) {
  return a == adstring(b);
}
template <class Char>
bool operator==(Char* a, const adstring& b) {
  return b == a;
}
template <class Char>
bool operator!=(const adstring& a, Char* b) {
  return !(a == b);
}
template <class Char>
bool operator!=(Char* a, const adstring& b) {
  return !(b == a);
}

/// Concatenation, into a new string.
adstring operator+(const adstring& a, const adstring& b);
adstring operator+(const adstring& a, const char* b);
adstring operator+(const adstring& a, const signed char* b);
adstring operator+(const adstring& a, const unsigned char* b);
adstring operator+(const char* a, const adstring& b);
adstring operator+(const unsigned char* a, const adstring& b);
adstring operator+(const adstring& a, char b);
adstring operator+(const adstring& a, signed char b);
adstring operator+(const adstring& a, unsigned char b);
adstring operator+(char a, const adstring& b);
adstring operator+(unsigned char a, const adstring& b);

/// Writes one character at a time, so a field width pads the first character only.
std::ostream& operator<<(std::ostream& out, const adstring& s);

/// Only a cifstream reads strings. Any other stream would take the string for a bare buffer and write past its end.
std::istream& operator>>(std::istream& in, const adstring& s) = delete;

/// The digits of n in a base from 2 to 10, after a minus sign when n is negative.
adstring itoa(int n, int base);
inline adstring str(int n) { return itoa(n, 10); }
inline void str(int n, adstring& result) { result = str(n); }

/// x, right-aligned: with at most 11 decimals after a whole part of the given width or, when decimals is negative, in
/// scientific notation of that width. A minus sign takes one more place.
adstring str(double x, int width, int decimals);

inline adstring chr(int code) { return static_cast<char>(code); }
