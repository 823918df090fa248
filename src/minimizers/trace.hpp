#pragma once

#include <iosfwd>

class dvector;

/// Nonzero makes fmm::fmin log the arguments of every call with print_values.
extern int log_values_switch;

/// The log "fmin.log". Its lines are lost when it cannot be opened.
extern std::ofstream logstream;

/// Writes f, x and g to the log, a line each, with 13 digits.
void print_values(const double& f, const dvector& x, const dvector& g);

/// The flag that the library passes to tracing_message.
extern int traceflag;

/// When flag is nonzero, appends a line with the label, and the number if one is given, to "adtrace".
void tracing_message(int flag, const char* s);
void tracing_message(int flag, const char* s, double d);
void tracing_message(int flag, const char* s, const double* p);
void tracing_message(int flag, const char* s, const int* p);

namespace varo {

/// Starts "fmin.log" afresh, as every model program does when it begins.
void open_minimizer_log();

}  // namespace varo
