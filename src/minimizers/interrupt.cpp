#include "minimizers/interrupt.hpp"

#include <cctype>
#include <cstdio>

#include "base/hooks.hpp"
#include "base/platform.hpp"

volatile std::sig_atomic_t ctlc_flag = 0;

extern "C" void onintr(int) {
  std::signal(SIGINT, exit_handler);
  ctlc_flag = 1;

  constexpr const char* question = "\npress q to quit or c to invoke derivative checker: ";
  // The signal may have come in the middle of a printf, and the question must not wait in a buffer.
  if (ad_printf == std::printf) {
    varo::write_unbuffered(question);
  } else {
    varo::print(question);
  }
}

int varo::read_interrupt_answer() {
  std::fflush(stdout);
  return std::toupper(std::getchar());
}
