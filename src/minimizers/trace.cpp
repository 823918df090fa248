/*
 * Keeps two text logs: values go to one stream that stays open between calls, while trace messages
 * reopen their file each time.
 */
#include "minimizers/trace.hpp"

#include <fstream>
#include <iomanip>

#include "arrays/dvector.hpp"
#include "arrays/io.hpp"

int log_values_switch = 0;
int traceflag = 0;
std::ofstream logstream;

namespace {

template <class... Pieces>
void append_to_trace(const Pieces&... pieces) {
  // Append mode keeps earlier lines, and closing at the end of each call leaves the file complete
  // if the run stops soon after.
  std::ofstream trace("adtrace", std::ios::app);
  (trace << ... << pieces) << std::endl;
}

}  // namespace

void varo::open_minimizer_log() {
  // Opening a stream that is already open would fail, hence the close.
  logstream.close();
  logstream.open("fmin.log");
}

void print_values(const double& f, const dvector& x, const dvector& g) {
  if (!logstream.is_open()) varo::open_minimizer_log();
  logstream << std::setprecision(13) << f << std::endl << x << std::endl << g << std::endl;
}

void tracing_message(int flag, const char* s) {
  if (flag) append_to_trace(s);
}

void tracing_message(int flag, const char* s, double d) {
  if (flag) append_to_trace(s, " ", d);
}

// The pointer is read only when flag is nonzero.
void tracing_message(int flag, const char* s, const double* p) {
  if (flag) append_to_trace(s, " ", *p);
}

void tracing_message(int flag, const char* s, const int* p) {
  if (flag) append_to_trace(s, " ", *p);
}
