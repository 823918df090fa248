/*
 * Defines the replaceable exit and print hooks, and the handlers that report an error through them
 * or end the process.
 */
#include "base/hooks.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "base/fatal.hpp"

void (*ad_exit)(int) = std::exit;
int (*ad_printf)(const char*, ...) = std::printf;

void ad_set_new_handler() { std::set_new_handler(adnewhandler); }

// Must not return without freeing memory, or operator new would call it again and again.
void adnewhandler() {
  varo::fatal_on_stdout(
      1, "Memory allocation error -- Perhaps you are trying to allocate too much memory in your program \n");
}

void memory_allocate_error(const char* what, const void* p) {
  if (!p) varo::fatal(21, " Error trying to allocate ", what, "\n");
}

void spdll_exit(int code) {
  varo::print(" Exception -- error code %d\n", code);
  varo::print(" Pause");
}

extern "C" void exit_handler(int) { std::exit(1); }
