/*
 * Thin wrappers over the system's clock, sleep, output and directory calls, which report failure,
 * if at all, by their return value.
 */
#include "base/platform.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace varo {

std::uint32_t tick_count() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Unsigned wrapping keeps differences right across the wrap: 5 - 4294967290 gives 11.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void sleep_milliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void write_unbuffered(const char* text) {
  // The interrupted code may not have read its errno yet, and write can change it.
  const int interrupted_error = errno;
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text, std::strlen(text));
  errno = interrupted_error;
}

std::string current_directory() {
  std::error_code ignored;
  return std::filesystem::current_path(ignored);
}

bool change_directory(const char* name) { return chdir(name) == 0; }

bool create_directory(const char* name) { return mkdir(name, 0777) == 0; }

}  // namespace varo
