/*
 * Turns plain text into pieces of R source: string literals, member names and comments. A name
 * that R would not parse bare goes through in_quotes with backticks, so both kinds of quoting
 * share one set of escapes.
 */
#include "rwriter/syntax.hpp"

#include <algorithm>
#include <iterator>

namespace varo::rwriter {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether R takes any other character for a letter depends on the reader's locale.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_reserved(std::string_view name) {
  constexpr std::string_view words[] = {"if",   "else",        "repeat",   "while",       "function",     "for", "in",
                                        "next", "break",       "TRUE",     "FALSE",       "NULL",         "Inf", "NaN",
                                        "NA",   "NA_integer_", "NA_real_", "NA_complex_", "NA_character_"};
  return std::find(std::begin(words), std::end(words), name) != std::end(words);
}

bool is_syntactic(std::string_view name) {
  // A dot may start a name unless a digit follows, because R reads .5 as a number. The name must
  // not be empty, which member_tag sees to.
  const bool starts_well = is_letter(name[0]) || (name[0] == '.' && (name.size() == 1 || !is_digit(name[1])));
  const auto may_follow = [](char c) { return is_letter(c) || is_digit(c) || c == '.' || c == '_'; };
  return starts_well && std::all_of(name.begin(), name.end(), may_follow) && !is_reserved(name);
}

}  // namespace

std::string in_quotes(std::string_view text, char mark) {
  std::string result(1, mark);
  for (const char c : text) {
    // A line end becomes two characters, this backslash and the letter from the next line. Only
    // the mark in use is escaped: a double quote between backticks stays as it is.
    if (c == '\\' || c == mark || c == '\n' || c == '\r') result += '\\';
    result += c == '\n' ? 'n' : c == '\r' ? 'r' : c;
  }
  return result + mark;
}

std::string member_tag(std::string_view name) {
  if (name.empty()) return "";
  return (is_syntactic(name) ? std::string(name) : in_quotes(name, '`')) + " = ";
}

std::string comment_lines(std::string_view text) {
  std::string result = "### ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skipping the CR of a CRLF pair leaves the LF to start the new line, so such a pair gives one
    // break, not two.
    if (text.substr(i, 2) == "\r\n") continue;
    if (text[i] == '\n' || text[i] == '\r') {
      result += "\n### ";
    } else {
      result += text[i];
    }
  }
  return result + '\n';
}

}  // namespace varo::rwriter
