#pragma once

// Markers for finding where derivatives blow up. Each records one entry, which reports on standard output when the
// sweep reaches it. They change no value and no derivative, but none may be the last thing recorded.

/// Reports only that it was reached.
void insert_identifier_string(const char* text);

/// These report the adjoints above 1e8, under the index i if one is given. The last also says when i is at most b.
void check_derivative_values(const char* text);
void check_derivative_values(const char* text, int i);
void check_derivative_values_break(const char* text, int i, int b);

/// Their adjoint functions.
void df_print_identifier_string();
void df_check_derivative_values();
void df_check_derivative_values_indexed();
void df_check_derivative_values_indexed_break();

/// When nonzero, a marker that finds a large adjoint ends the process with status 1.
inline int ad_kill_flag = 0;
