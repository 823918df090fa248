#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/// The statement ends the process with the status, and standard error holds the text.
#define EXPECT_STOPS(statement, status, text) \
  EXPECT_EXIT(statement, testing::ExitedWithCode(status), support::literal_pattern(text))

/// The same for a text on standard output.
#define EXPECT_STOPS_ON_STDOUT(statement, status, text) \
  EXPECT_STOPS(support::watch_stdout_instead_of_stderr(); statement, status, text)

namespace support {

/// A regular expression that matches the text as it stands.
std::string literal_pattern(const std::string& text);
void watch_stdout_instead_of_stderr();

/// Limits this process to 1 GiB of address space, for a death test of storage that cannot be had. The sanitizers'
/// allocator cannot work under such a limit.
void limit_memory();

/// What the action writes to the stream.
std::string stdout_of(const std::function<void()>& action);
std::string stderr_of(const std::function<void()>& action);

/// For EXPECT_TRUE: shows the whole text when the piece is not in it.
testing::AssertionResult contains(const std::string& text, const std::string& piece);

/// A file's bytes; a missing file fails the test.
std::string read_file(const std::string& name);
void write_file(const std::string& name, const std::string& bytes);
bool file_exists(const std::string& name);

std::vector<std::string> lines_of(const std::string& text);

/// The white-space-separated words of the text that are numbers, in order.
std::vector<double> numbers_in(const std::string& text);

/// The full name of a file given from the root of the source tree.
std::string project_file(const std::string& name);

/// Stores a command line, given without the program's name, for option look-ups in this process.
void set_options(const std::string& options);

struct outcome {
  int status;  ///< The exit status, or 128 plus the number of the signal that ended the process.
  std::string out;
  std::string err;
};

/// Runs a shell command in the test's directory, with the given standard input.
outcome run_command(const std::string& command, const std::string& input = "");

/// The full name of a program built from a programs/ folder of the tests.
std::string program_path(const std::string& name);

/// Runs such a program as ./name, so that it names its files in the test's directory.
outcome run_program(const std::string& name, const std::string& options = "", const std::string& input = "");

}  // namespace support
