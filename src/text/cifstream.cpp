#include "text/cifstream.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <type_traits>

namespace {

constexpr int end_of_file = std::char_traits<char>::eof();
constexpr std::size_t max_comment_length = 80;

bool is_white_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int code_of(char c) { return std::char_traits<char>::to_int_type(c); }

/// Whether the text is a number too small for a double, which the standard extraction would pass off as 0.
bool underflows(const std::string& text) {
  errno = 0;
  return std::strtod(text.c_str(), nullptr) == 0 && errno == ERANGE;
}

}  // namespace

cifstream::cifstream(const char* name, int mode, char comment_char)
    : std::ifstream(name, static_cast<std::ios::openmode>(mode)), COMMENT_CHAR(comment_char), file_name(name) {
  current();  // A directory opens like a file and fails only when read.
}

/// The character at the reading position. A read error fails the stream and ends the file.
int cifstream::current() {
  try {
    return rdbuf()->sgetc();
  } catch (const std::ios::failure&) {
    rdbuf()->close();
    setstate(failbit);
    return end_of_file;
  }
}

/// Returns the current character and steps past it.
int cifstream::take() {
  const int c = current();
  if (c != end_of_file) rdbuf()->sbumpc();
  return c == '\r' && current() == '\n' ? take() : c;
}

void cifstream::take_comment_line() {
  comment_line.clear();
  for (int c = take(); c != '\n' && c != end_of_file; c = take()) {
    if (comment_line.size() < max_comment_length) comment_line += static_cast<char>(c);
  }
}

/// Skips white space and comments.
void cifstream::filter() {
  while (true) {
    while (is_white_space(current())) take();
    if (!good() || current() != code_of(COMMENT_CHAR)) return;
    take_comment_line();
    if (line == 1) signature_line = comment_line;
    ++line;
    field = 0;
  }
}

std::string cifstream::get_field(field_end end) {
  filter();
  std::string text;
  while (text.size() < max_field_length && current() != end_of_file) {
    if (end == field_end::white_space && is_white_space(current())) break;
    text += static_cast<char>(take());
  }
  ++field;
  return text;
}

template <class T>
cifstream& cifstream::convert(const std::string& text, T& target) {
  std::istringstream in(text);
  T value{};
  in >> value;
  if (std::is_same_v<T, double> && value == 0 && underflows(text)) in.setstate(failbit);
  if (in.fail()) {
    clear(in.rdstate());
  } else {
    target = value;
  }
  return *this;
}

cifstream& cifstream::operator>>(int& x) {
  std::string text = get_field();
  js_strip_leading_zeros(text.data());
  return convert(text, x);
}

cifstream& cifstream::operator>>(long& x) { return convert(get_field(), x); }
cifstream& cifstream::operator>>(long long& x) { return convert(get_field(), x); }
cifstream& cifstream::operator>>(float& x) { return convert(get_field(), x); }

cifstream& cifstream::operator>>(double& x) {
  const std::string text = get_field();
  return convert(text == "#" ? get_field() : text, x);
}

cifstream& cifstream::operator>>(char* buffer) {
  std::strcpy(buffer, get_field().c_str());
  return *this;
}

// A copy of a string is as good as the string itself to write through.
cifstream& cifstream::operator>>(const adstring& s) {
  adstring(s).realloc(get_field().c_str());
  return *this;
}

cifstream& cifstream::operator>>(const line_adstring& s) {
  adstring(s).realloc(get_field(field_end::end_of_file).c_str());
  return *this;
}

cifstream& cifstream::getline(char* buffer, int count, char delimiter) {
  filter();
  int stored = 0;
  while (stored < count && !eof()) {
    const int c = take();
    if (c == end_of_file || c == code_of(delimiter)) break;
    buffer[stored++] = static_cast<char>(c);
  }
  buffer[stored] = '\0';
  return *this;
}

const char* cifstream::signature() {
  if (signature_line.empty()) {
    take_comment_line();
    signature_line = comment_line;
    ++line;
  }
  return signature_line.c_str();
}

void js_strip_leading_zeros(char* text) {
  for (; text[0] == '0' && text[1] != '\0'; ++text) *text = ' ';
}

void strnset(char* text, char c, unsigned n) {
  if (n > 0) *text = c;
}
