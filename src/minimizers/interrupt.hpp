#pragma once

#include <csignal>

/// 1 once the user has interrupted a minimisation, until the next fmm is constructed.
extern volatile std::sig_atomic_t ctlc_flag;

/// The handler of SIGINT: sets ctlc_flag, asks the user what to do, and lets a second interrupt end the process.
extern "C" void onintr(int signal_number);

namespace varo {

/// Waits for one character of standard input and returns it in upper case; EOF at once when the input has ended.
int read_interrupt_answer();

}  // namespace varo
