#pragma once

#include <fstream>
#include <string>

#include "text/adstring.hpp"

/// Reads a text file as fields separated by white space. Where a field would start, the comment character starts a
/// comment that runs to the end of the line, provided that the stream is good. CRLF line ends read as LF.
/// Trouble shows in the stream's state only; the end of the file yields empty fields.
class cifstream : public std::ifstream {
 public:
  /// A longer field is cut, and its rest is the next field.
  static constexpr std::size_t max_field_length = 7999;

  /// A file that cannot be opened, or is a directory, leaves the stream failed.
  explicit cifstream(const char* name, int mode = std::ios::in, char comment_char = '#');

  /// Each takes the number that the next field starts with and drops the rest of the field. Without such a number, or
  /// with one outside the type's range, the stream fails and the target stays as it was.
  cifstream& operator>>(int& x);
  cifstream& operator>>(long& x);
  cifstream& operator>>(long long& x);
  cifstream& operator>>(float& x);
  cifstream& operator>>(double& x);

  /// The next field. The buffer must hold max_field_length + 1 bytes.
  cifstream& operator>>(char* buffer);
  cifstream& operator>>(const adstring& s);

  /// All the rest of the file as one field, white space included.
  cifstream& operator>>(const line_adstring& s);

  /// After white space and comments, reads up to the delimiter, which is dropped, or until count characters are stored.
  /// The buffer must hold count + 1 bytes.
  cifstream& getline(char* buffer, int count, char delimiter = '\n');

  /// The first 80 characters of the last comment.
  const char* comment() const { return comment_line.c_str(); }

  /// The same of the first comment. When there has been none yet, the rest of the current line is taken in its place.
  const char* signature();

  adstring get_file_name() const { return file_name; }

  /// The setting has no effect on reading.
  void set_use_eof() { ignore_eof = 1; }
  void set_ignore_eof() { ignore_eof = 0; }

  int line = 1;   ///< One more than the number of comments passed.
  int field = 0;  ///< The number of fields read since the last comment.
  int ignore_eof = 1;

 private:
  enum class field_end { white_space, end_of_file };

  int current();
  int take();
  void take_comment_line();
  void filter();
  std::string get_field(field_end end = field_end::white_space);
  template <class T>
  cifstream& convert(const std::string& text, T& target);

  char COMMENT_CHAR;
  std::string comment_line;
  std::string signature_line;
  adstring file_name;
};

/// Replaces the zeros that a text starts with by blanks, never touching its last character.
void js_strip_leading_zeros(char* text);

/// Stores c in the first position of the text, and no other, unless n is 0.
void strnset(char* text, char c, unsigned n);
