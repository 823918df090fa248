#pragma once

class dvector;
struct text_info;

/// Prints variables 1 to nvar with their gradient through ad_printf, three to a row. Without scroll_flag a table of
/// more than 19 rows is cut to 18; with noprintx nothing is printed.
void fmmdisp(const dvector& x, const dvector& g, const int& nvar, int scroll_flag, int noprintx = 0);

/// The same table of x[1] to x[nvar] alone; g is not read.
void fmmdisp(const double* x, const double* g, const int& nvar, int scroll_flag, int noprintx = 0);

/// These do nothing: the display only scrolls.
inline void gotoxy(int, int) {}
inline void gettextinfo(text_info*) {}

namespace varo {

/// The two lines of a minimiser's statistics.
void print_counts(int variables, long iterations, long evaluations);
void print_value_and_gradient(double value, double largest_gradient);

}  // namespace varo
