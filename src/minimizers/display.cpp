/*
 * Formats a minimiser's progress for the console. Both fmmdisp versions hand print_table a heading
 * and a function that prints one entry, so they share the limit on rows and the layout.
 */
#include "minimizers/display.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arrays/dvector.hpp"
#include "base/hooks.hpp"

namespace {

constexpr int columns = 3;
constexpr int rows_on_screen = 19;

int decimals_for(double value) {
  const double size = std::fabs(value);
  if (size < 100) return 5;
  if (size < 1000) return 4;
  if (size < 10000) return 3;
  return 2;
}

template <class PrintEntry>
void print_table(const char* heading, int nvar, int scroll_flag, PrintEntry print_entry) {
  // 19 rows hold 57 variables, so a table of 58 is cut to the first 54.
  const bool cut = !scroll_flag && nvar > rows_on_screen * columns;
  const int shown = cut ? (rows_on_screen - 1) * columns : nvar;

  varo::print("%26s|%26s|%26s\n", heading, heading, heading);
  for (int first = 1; first <= shown; first += columns) {
    for (int i = first; i <= std::min(first + columns - 1, shown); ++i) {
      print_entry(i);
      if (i % columns != 0) varo::print(" |");
    }
    varo::print("\n");
  }
  std::fflush(stdout);
}

}  // namespace

void fmmdisp(const dvector& x, const dvector& g, const int& nvar, int scroll_flag, int noprintx) {
  if (noprintx) return;
  // The 25 characters of an entry and its " |" line up with the heading's 26 and "|".
  print_table("Var   Value    Gradient   ", nvar, scroll_flag,
              [&](int i) { varo::print("%3d%9.*lf %12.5le", i, decimals_for(x(i)), x(i), g(i)); });
}

void fmmdisp(const double* x, const double*, const int& nvar, int scroll_flag, int noprintx) {
  if (noprintx) return;
  // The empty string, padded to 12, keeps the gradient's column blank.
  print_table("Var   Value               ", nvar, scroll_flag,
              [&](int i) { varo::print("%3d%9.*lf %12s", i, decimals_for(x[i]), x[i], ""); });
}

void varo::print_counts(int variables, long iterations, long evaluations) {
  print("%d variables; iteration %ld; function evaluation %ld\n", variables, iterations, evaluations);
}

void varo::print_value_and_gradient(double value, double largest_gradient) {
  print("Function value %12.4le; maximum gradient component mag %12.4le\n", value, largest_gradient);
}
