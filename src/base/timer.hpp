#pragma once

#include <cstdint>

#include "base/platform.hpp"

/// Wall-clock milliseconds since construction or the last reset.
class adtimer {
 public:
  double get_elapsed_time() {
    t = varo::tick_count();
    return t - told;
  }

  double get_elapsed_time_and_reset() {
    const double elapsed = get_elapsed_time();
    told = t;
    return elapsed;
  }

 private:
  std::uint32_t t = varo::tick_count();
  std::uint32_t told = t;
};
