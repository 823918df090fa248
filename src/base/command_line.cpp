/*
 * Finds options and their values in an argument array or a line of text. The line forms split the
 * text into words and hand these to the array search. Class option searches once, in its
 * constructor, so command_argc and command_argv must be set before that; its readers then take
 * words relative to the position found.
 */
#include "base/command_line.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/fatal.hpp"

int option_match(int argc, const char* const* argv, const char* option) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return i;
  }
  return -1;
}

int option_match(int argc, const char* const* argv, const char* option, int& count) {
  const int position = option_match(argc, argv, option);
  count = 0;
  if (position < 0) return position;
  // A negative number starts with '-' too and ends the count: after -n, the words 4 -5 6 count as
  // 1.
  for (int i = position + 1; i < argc && argv[i][0] != '-'; ++i) ++count;
  return position;
}

int option_match(const char* line, const char* option) {
  int count = 0;
  return option_match(line, option, count);
}

int option_match(const char* line, const char* option, int& count) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; std::getline(in, word, ' ');) {
    if (!word.empty()) words.push_back(word);
  }
  std::vector<const char*> argv;
  // The pointers are taken once words is complete, since its growth could move the strings.
  for (const std::string& word : words) argv.push_back(word.c_str());
  const int position = option_match(static_cast<int>(argv.size()), argv.data(), option, count);
  // In "run -n 5" the option -n has index 1, so 2 is returned.
  return position < 0 ? position : position + 1;
}

namespace varo {

int leading_integer(const char* text) {
  // Where long has 64 bits, 3000000000 becomes 2147483647 instead of wrapping.
  return static_cast<int>(std::clamp<long>(std::strtol(text, nullptr, 10), INT_MIN, INT_MAX));
}

// count_ is declared before position_, so its initial 0 is in place before the search writes the
// count into it.
option::option(const char* name) : name_(name), position_(option_match(command_argc, command_argv, name, count_)) {}

const char* option::word(int k) const {
  return *this && position_ + k < command_argc ? command_argv[position_ + k] : nullptr;
}

int option::integer(int k) const { return word(k) ? leading_integer(word(k)) : 0; }

double option::real(int k) const { return word(k) ? std::strtod(word(k), nullptr) : 0; }

std::optional<int> option::positive_integer() const {
  if (!*this) return std::nullopt;
  if (count_ > 0 && integer() > 0) return integer();
  std::cerr << "Usage " << name_ << " option needs " << (count_ > 0 ? "positive " : "") << "integer  -- ignored\n";
  return std::nullopt;
}

std::optional<int> option::single_integer() const {
  if (!*this) return std::nullopt;
  if (count_ != 1) fatal(1, "Wrong number of options to ", name_, " -- must be 1 you have ", count_, "\n");
  return integer();
}

}  // namespace varo
