#pragma once

#include <cstdint>
#include <string>

// What the library needs of the operating system, scratch files apart.
namespace varo {

/// Milliseconds since a fixed moment; wraps at 2^32.
std::uint32_t tick_count();

void sleep_milliseconds(int milliseconds);

/// Writes to standard output past its buffer. Safe in a signal handler.
void write_unbuffered(const char* text);

/// Empty when the directory cannot be named.
std::string current_directory();

/// Each is true on success.
bool change_directory(const char* name);
bool create_directory(const char* name);

}  // namespace varo
