/*
 * Gives the tests their access to the world outside the tested code: files, output streams, child
 * processes and the stored command line. Commands run through the shell with their streams
 * redirected to files in the current directory, which are read back into an outcome. Programs go
 * the same way through a link in that directory. The functions work on relative names, so they
 * depend on the directory the test is in.
 */
#include "support/support.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/command_line.hpp"

namespace support {

namespace fs = std::filesystem;

namespace {

// White space alone separates words, so quotes in an option string do not hold words together.
std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

}  // namespace

std::string literal_pattern(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::strchr("\\^$.|?*+()[{", c)) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

void watch_stdout_instead_of_stderr() {
  // Death tests match what arrives on standard error. Standard output has to take over that stream
  // before standard error is sent to /dev/null; in the other order both would end there.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
}

void limit_memory() {
  // The hard limit falls together with the soft one and an ordinary process cannot raise it again,
  // so call this in a child process.
  const rlimit limit{1u << 30, 1u << 30};
  setrlimit(RLIMIT_AS, &limit);
}

std::string stdout_of(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

std::string stderr_of(const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

testing::AssertionResult contains(const std::string& text, const std::string& piece) {
  if (text.find(piece) != std::string::npos) return testing::AssertionSuccess() << "found \"" << piece << '"';
  return testing::AssertionFailure() << '"' << piece << "\" is not in:\n" << text;
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// The link itself is examined, not its target, so a link that points nowhere also counts as
// existing.
bool file_exists(const std::string& name) { return fs::exists(fs::symlink_status(name)); }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<double> numbers_in(const std::string& text) {
  std::vector<double> numbers;
  for (const std::string& word : words_of(text)) {
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    // A word counts if strtod consumes it to the end: 1e3 gives 1000, while "3.5," is left out.
    if (*end == '\0') numbers.push_back(number);
  }
  return numbers;
}

std::string project_file(const std::string& name) { return PROJECT_DIR "/" + name; }

void set_options(const std::string& options) {
  // The library keeps pointers into these words after the function returns, so both vectors are
  // static. The next call replaces the words, and pointers are taken once the list is complete
  // because growing it could move them.
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  words = words_of("program " + options);
  pointers.clear();
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  varo::command_argc = static_cast<int>(words.size());
  varo::command_argv = pointers.data();
}

outcome run_command(const std::string& command, const std::string& input) {
  write_file(".stdin", input);
  // The parentheses make the redirections apply to the whole command, even when it consists of
  // several parts.
  const int result = std::system(("(" + command + ") <.stdin >.stdout 2>.stderr").c_str());
  outcome run{WIFEXITED(result) ? WEXITSTATUS(result) : 128 + WTERMSIG(result), read_file(".stdout"),
              read_file(".stderr")};
  for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(name);
  return run;
}

std::string program_path(const std::string& name) { return PROGRAM_DIR "/" + name; }

outcome run_program(const std::string& name, const std::string& options, const std::string& input) {
  // The link is made once per directory, so a test can run the same program repeatedly.
  if (!file_exists(name)) fs::create_symlink(program_path(name), name);
  return run_command("./" + name + " " + options, input);
}

}  // namespace support
