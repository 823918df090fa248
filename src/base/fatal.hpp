#pragma once

#include <cstdlib>
#include <iostream>

#include "base/hooks.hpp"

// Messages that end the run. The pieces are written as they stand: line ends are the caller's.
namespace varo {

/// Ends the run through ad_exit, or by itself should that hook return.
[[noreturn]] inline void stop_run(int status) {
  ad_exit(status);
  std::exit(status);
}

/// Writes the pieces to standard error and ends the run through ad_exit.
template <class... Pieces>
[[noreturn, gnu::cold, gnu::noinline]] void fatal(int status, const Pieces&... pieces) {
  (std::cerr << ... << pieces);
  stop_run(status);
}

/// The same on standard output.
template <class... Pieces>
[[noreturn, gnu::cold, gnu::noinline]] void fatal_on_stdout(int status, const Pieces&... pieces) {
  (std::cout << ... << pieces) << std::flush;
  stop_run(status);
}

/// Writes the pieces to standard error and ends the process with status 1, without going through ad_exit.
template <class... Pieces>
[[noreturn, gnu::cold, gnu::noinline]] void fatal_without_hook(const Pieces&... pieces) {
  (std::cerr << ... << pieces);
  std::exit(1);
}

}  // namespace varo
