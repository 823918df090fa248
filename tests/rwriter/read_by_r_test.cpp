/*
 * Lets R itself judge the files: each test writes one with the calls a model would use, then
 * expect_in_r loads it through dget and compares the objects with values built in R. Agreement
 * must be exact, in type, names and dimensions as well as numbers. The tests cover ordinary
 * objects, empty or non-finite ones, and texts full of characters that mean something to R.
 */
#include <cmath>

#include "engine/gradient_structure.hpp"
#include "rwriter/fixture.hpp"
#include "text/adstring.hpp"
#include "variables/dvar_matrix.hpp"

namespace {

/// Has R read the file into x and run the checks, in which same() must hold. A warning counts as a failure.
void expect_in_r(const char* file, const std::string& checks) {
  EXPECT_EQ(support::read_file("varo2r.log"), "VARO2R error messages:  \n");
  // The copy gives R a fixed name to open, so the script needs no quoting for file names that
  // contain quotes or line breaks.
  support::write_file("read.rdat", support::read_file(file));
  // With warn = 2 a warning becomes an error, and an error ends Rscript with a nonzero status. On
  // a mismatch same() prints both objects first, which then appear in the failure message.
  support::write_file("check.R", R"(
    options(warn = 2)
    same <- function(a, b) if (!identical(a, b)) { str(a); str(b); stop(deparse(sys.call())) }
    x <- dget("read.rdat")
  )" + checks);
  const support::outcome r = support::run_command("Rscript --vanilla check.R");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

/// Stands for a model's data objects, which convert to their values.
template <class T>
struct datum {
  // The implicit conversion is the point: wrt_r_item has to accept an object that is no number
  // itself but turns into one.
  operator T() { return x; }
  T x;
};

}  // namespace

TEST_F(RWriter, RReadsEveryKindOfObject) {
  gradient_structure engine;
  // Here -9 is the missing value code. It becomes NA in vectors and data frame columns, but the
  // item named code in the info list must arrive as -9.
  open_r_file("all.rdat", 10, -9);

  // The list begins with the date, which changes from run to run, so the check drops it with
  // x$info[-1].
  open_r_info_list("info", true);
  wrt_r_item("text", "literal");
  wrt_r_item("string", adstring("made"));
  wrt_r_item("yes", true);
  wrt_r_item("none");
  wrt_r_item("code", -9);
  wrt_r_item("variable", dvariable(0.125));
  wrt_r_item("count", datum<int>{4});
  wrt_r_item(7, datum<double>{2.5});
  wrt_r_item(-1, "numbered");
  close_r_info_list();

  open_r_vector("named");
  // In a vector a text goes out unquoted, so R evaluates 1 + 2 and the element is 3. In an info
  // list a text stays a string.
  wrt_r_item("expression", "1 + 2");
  wrt_r_comment("between items");
  wrt_r_item(0);
  close_r_vector();

  open_r_list("outer");
  open_r_list("inner");
  wrt_r_complete_vector("ints", vector_from<ivector>(0, {1, -9, 3}), vector_from<ivector>(4, {10, 20, 30}));
  wrt_r_complete_vector("variables", vector_from<dvar_vector>(1, {0.5, -9, 2}), true,
                        vector_from<ivector>(0, {0, 0, 1}));
  close_r_list();
  imatrix mask(0, 1, 3, 5);
  mask.initialize();
  // Rows are 0 to 1 and columns 3 to 5, so the counted value at (1, 3) is 4. The nonzero mask
  // makes it NA.
  mask(1, 3) = 2;
  open_r_matrix("masked");
  wrt_r_matrix(counting_matrix<dvar_matrix>(0, 1, 3, 5), 2, 2, true, mask);
  // Names are taken from index 3 up to the vector's end, which gives 1982 and 1983 for the two
  // rows.
  wrt_r_namevector(vector_from<dvector>(1, {1980, 1981, 1982, 1983}), 3, 0);
  wrt_r_namevector(1, 9, 3);
  close_r_matrix();
  // The first row sets the width of 2. The third element of row 2 is therefore dropped, and row 3,
  // which has a single element, is filled up with NA.
  dmatrix ragged(1, 3, 1, vector_from<ivector>(1, {2, 3, 1}));
  ragged = 5;
  open_r_matrix("ragged");
  wrt_r_matrix(ragged, 0, 1);
  close_r_matrix();
  close_r_list();

  // The mask is a plain array indexed by row, so element 0 is unused. The 2 at row 3 blanks the
  // series there but not the vector column, where the 1 at row 2 does.
  const int row_mask[] = {0, 0, 1, 2, 0};
  open_r_df("frame", 1, 4, 0);
  // The series is -11, -9, -7: the middle value equals the missing value code, and the fourth row
  // has no value, so both become NA.
  wrt_r_df_col("short", -11, -7, 2);
  wrt_r_df_col("masked.series", 1, 4, 1, true, row_mask);
  wrt_r_df_col("masked.vector", vector_from<ivector>(1, {1, 2, 3, 4}), -999999, true, row_mask);
  // Indices 2 to 5 meet rows 1 to 4: row 1 has no value, -9 becomes NA, and the 5 at index 5 falls
  // outside the frame. The next column instead places its first element at row 2.
  wrt_r_df_col("late", vector_from<dvar_vector>(2, {2, 3, -9, 5}));
  wrt_r_df_col("shifted", vector_from<dvector>(7, {7, 8}), 2);
  close_r_df();
  // With -1 for both limits the frame takes its rows from the first column, here 5 and 6.
  open_r_df("fitted", -1, -1, 1);
  wrt_r_df_col("v", vector_from<dvector>(5, {0.5, 1.5}));
  close_r_df();
  close_r_file();

  expect_in_r("all.rdat", R"(
    same(names(x), c("info", "named", "outer", "frame", "fitted"))
    same(x$info[-1], list(text = "literal", string = "made", yes = TRUE, none = NA, code = -9, variable = 0.125,
                          count = 4, "7" = 2.5, "-1" = "numbered"))
    same(x$named, c(expression = 3, "0" = NA))
    same(x$outer, list(
      inner = list(ints = c("10" = 1, "20" = NA, "30" = 3), variables = c(0.5, NA, NA)),
      masked = matrix(c(1, 2, 3, NA, 5, 6), 2, byrow = TRUE, dimnames = list(1982:1983, c(1, 4, 7))),
      ragged = matrix(c(5, 5, 5, 5, 5, NA), 3, dimnames = list(NULL, 1:2))))
    same(x$frame, data.frame(short = c(-11, NA, -7, NA), masked.series = c(1, NA, NA, 4),
                             masked.vector = c(1, NA, 3, 4), late = c(NA, 2, 3, NA), shifted = c(NA, 7, 8, NA)))
    same(x$fitted, data.frame(v = c(0.5, 1.5), row.names = c("5", "6")))
  )");
}

TEST_F(RWriter, RReadsValuesThatAreNotFiniteAndObjectsWithoutElements) {
  // A C++ stream may print these as nan, -nan or inf, which R does not know; it needs NaN and Inf.
  const dvector odd = vector_from<dvector>(1, {NAN, -NAN, INFINITY, -INFINITY});
  open_r_file("odd.rdat", 6);
  open_r_vector("item");
  wrt_r_item("a", odd(4));
  close_r_vector();
  wrt_r_complete_vector("odd", odd);

  wrt_r_complete_vector("vector", dvector(), ivector(), true, ivector());
  for (const int option : {0, 1, 2}) {
    open_r_matrix("matrix");
    wrt_r_matrix(imatrix(), option, option);
    // Option 2 demands a call for the names even when there are none, either with an empty vector
    // or with a range from 1 to 0.
    if (option == 2) wrt_r_namevector(ivector(), 0, 0), wrt_r_namevector(1, 0, 1);
    close_r_matrix();
    open_r_df("frame", 1, 0, option);
    if (option == 2) wrt_r_namevector(1, 0, 1);
    wrt_r_df_col("a", 1, 0, 1);
    wrt_r_df_col("b", dvector());
    close_r_df();
  }
  open_r_matrix("no.columns");
  wrt_r_matrix(dmatrix(1, 2, 1, 0), 1, 1);
  close_r_matrix();
  close_r_file();

  // The loop reuses the names matrix and frame, so the check goes by position: matrices are
  // objects 4, 6 and 8, and a frame follows each.
  expect_in_r("odd.rdat", R"(
    same(x[1:3], list(item = c(a = -Inf), odd = c(NaN, NaN, Inf, -Inf), vector = numeric(0)))
    for (i in c(4, 6, 8)) {
      same(unname(x[[i]]), matrix(0, 0, 0))
      same(x[[i + 1]], data.frame(a = numeric(0), b = numeric(0)))
    }
    same(x$no.columns, matrix(0, 2, 0, dimnames = list(1:2, NULL)))
  )");
}

TEST_F(RWriter, RTakesNoTextForCode) {
  // Quotes, line ends and backslashes could each end a string or comment early, and R would then
  // run a stop(). The last backslash would swallow a closing quote if it were not escaped.
  const char* const hostile = "\"`'), stop(1), \\\r\nstop(2)\rstop(3)\nstop(4) #\\";
  open_r_file(hostile, 0);
  wrt_r_comment(hostile);
  open_r_list(hostile);
  open_r_info_list(hostile, false);
  wrt_r_item(hostile, hostile);
  wrt_r_item("", 1);
  wrt_r_item("function", 2);
  close_r_info_list();
  open_r_df(hostile, 1, 2, 0);
  wrt_r_df_col(hostile, 1, 2, 1);
  close_r_df();
  close_r_list();
  close_r_file();

  expect_in_r(hostile, R"r(
    h <- "\"`'), stop(1), \\\r\nstop(2)\rstop(3)\nstop(4) #\\"
    same(names(x), h)
    same(x[[1]], setNames(list(setNames(list(h, 1, 2), c(h, "", "function")), setNames(data.frame(c(1, 2)), h)), c(h, h)))
  )r");
}
