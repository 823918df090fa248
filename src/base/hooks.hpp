#pragma once

/// Every fatal error ends the run through this hook, with its status. Initially the C library's exit.
extern void (*ad_exit)(int status);

/// Carries progress lines and some messages; null silences them. Initially the C library's printf.
extern int (*ad_printf)(const char* format, ...);

/// Makes adnewhandler the handler of failed allocations.
void ad_set_new_handler();

/// Reports that memory has run out and stops the run with status 1.
[[noreturn]] void adnewhandler();

/// Stops the run with status 21, naming what could not be allocated, when p is null.
void memory_allocate_error(const char* what, const void* p);

/// Reports an error code through ad_printf and returns.
void spdll_exit(int code);

/// A signal handler that ends the process with status 1.
extern "C" void exit_handler(int signal_number);

namespace varo {

/// Prints through ad_printf unless that hook is null.
template <class... Values>
void print(const char* format, Values... values) {
  if (ad_printf) ad_printf(format, values...);
}

}  // namespace varo
