#pragma once

#include <iosfwd>
#include <optional>

/// The index of the first entry of argv, from 0, that equals the option; -1 when none does.
int option_match(int argc, const char* const* argv, const char* option);

/// The same; count receives the number of entries that follow it before one that starts with '-' (0 when absent).
int option_match(int argc, const char* const* argv, const char* option, int& count);

/// The same two searches among the blank-separated words of a line, whose positions start at 1.
int option_match(const char* line, const char* option);
int option_match(const char* line, const char* option, int& count);

namespace varo {

/// The run's command line and log. The framework fills them in; everything below it may read them.
inline int command_argc = 0;
inline char** command_argv = nullptr;
inline std::ofstream* run_log = nullptr;

/// The integer that a text starts with, 0 when there is none, held to the range of an int.
int leading_integer(const char* text);

/// One option of the run's command line. Its values are the words after it that do not start with '-'.
class option {
 public:
  explicit option(const char* name);

  /// Whether the option was given.
  explicit operator bool() const { return position_ >= 0; }
  int count() const { return count_; }

  /// Word k after the option, be it a value or not; null when the command line ends before it.
  const char* word(int k = 1) const;

  /// The number that word k starts with; 0 when there is none.
  int integer(int k = 1) const;
  double real(int k = 1) const;

  /// The value of an option that takes a positive integer. Anything else gets a usage warning and is ignored.
  std::optional<int> positive_integer() const;

  /// The value of an option that takes exactly one integer. Any other number of values stops the run.
  std::optional<int> single_integer() const;

 private:
  const char* name_;
  int count_ = 0;
  int position_;
};

}  // namespace varo
