/*
 * Compares what the table printer and the minimiser's trace write with the exact text expected.
 * The table cases call fmmdisp directly and capture standard output. The trace case runs a small
 * fit instead, first with the switches off and then on, and reads the files left behind; the
 * switches are globals, so they are set back after use.
 */
#include "minimizers/display.hpp"

#include "minimizers/problems.hpp"
#include "minimizers/trace.hpp"
#include "support/support.hpp"

namespace {

using problems::vector_of;
using support::read_file;
using support::stdout_of;

TEST(Table, HoldsThreeVariablesToARowWithFewerDecimalsForLargerOnes) {
  const dvector x = vector_of({99.999, -100, 1000, 10000}), g = vector_of({1, -0.25, 0, 3e-12});
  EXPECT_EQ(stdout_of([&] { fmmdisp(x, g, 4, 1); }),
            "Var   Value    Gradient   |Var   Value    Gradient   |Var   Value    Gradient   \n"
            "  1 99.99900  1.00000e+00 |  2-100.0000 -2.50000e-01 |  3 1000.000  0.00000e+00\n"
            "  4 10000.00  3.00000e-12 |\n");

  // A plain array is also read from index 1, so the leading 0 is not printed; without a gradient
  // its column stays blank.
  const double plain[] = {0, 1.5, 200};
  EXPECT_EQ(stdout_of([&] { fmmdisp(plain, nullptr, 2, 1); }),
            "Var   Value               |Var   Value               |Var   Value               \n"
            "  1  1.50000              |  2 200.0000              |\n");
}

TEST(Table, IsCutToAScreenUnlessItMayScroll) {
  const dvector x = vector_of(std::vector<double>(58));
  const auto lines = [&](int nvar, int scroll_flag, int noprintx) {
    return support::lines_of(stdout_of([&] { fmmdisp(x, x, nvar, scroll_flag, noprintx); })).size();
  };
  // 57 variables fill 19 rows of three below the heading, while 58 would need 20 and are cut to
  // 18.
  EXPECT_EQ(lines(57, 0, 0), 1u + 19);
  EXPECT_EQ(lines(58, 0, 0), 1u + 18);
  EXPECT_EQ(lines(58, 1, 0), 1u + 20);
  EXPECT_EQ(lines(58, 1, 1), 0u);
}

TEST(Trace, LogAndLabelsAreWrittenOnlyWhenSwitchedOn) {
  support::write_file("fmin.log", "of an earlier run");
  varo::open_minimizer_log();
  problems::fit({1}).run(problems::bowl);
  EXPECT_EQ(read_file("fmin.log"), "");
  EXPECT_FALSE(support::file_exists("adtrace"));

  log_values_switch = traceflag = 1;
  // The gradient, 6.7e-6, is small enough to stop at the start. The log still has two blocks,
  // because fmin is entered once before the first evaluation, with f and g still 0, and once after
  // it.
  problems::fit({1e-5 / 3}).run(problems::bowl);
  log_values_switch = traceflag = 0;
  const int count = 7;
  tracing_message(1, "count", &count);
  tracing_message(1, "size", 2.5);

  EXPECT_EQ(read_file("fmin.log"),
            "0\n 3.333333333333e-06\n 0\n1.111111111111e-11\n 3.333333333333e-06\n 6.666666666667e-06\n");
  EXPECT_EQ(read_file("adtrace"),
            "A3\nA4\nA5\nA6\nA7\nA8\nA9\nA10\nA11\nA12\nA13\nA14\nA15\nA16\nA3\nA4\nA5\nA17\nA18\nA19\nA20\n"
            "count 7\nsize 2.5\n");
}

}  // namespace
