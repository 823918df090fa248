// Linked into every sanitized executable. Status 1 is what the library's own fatal errors end with, so a finding gets a
// status of its own, and the framework's signal handlers may not hide a crash.

extern "C" const char* __asan_default_options() {
  return "exitcode=99:handle_segv=2:handle_sigfpe=2:handle_sigill=2:allocator_may_return_null=1";
}

extern "C" const char* __ubsan_default_options() { return "exitcode=99:print_stacktrace=1"; }
