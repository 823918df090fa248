/*
 * Drives the writer into misuse and failing output and compares what it logs. The helpers start
 * objects that a case then leaves unfinished or continues wrongly, and errors_of runs the calls,
 * demands the hint on standard output and hands back the log. The writer keeps its state between
 * calls, so a test that needs a clean start within its body calls restart() first.
 */
#include "rwriter/fixture.hpp"

namespace {

const std::string hint = "**** VARO2R Error: Please check file varo2r.log for error messages.\n";

void write_vector() { wrt_r_complete_vector("v", vector_from<ivector>(1, {1, 2})); }

// The matrix has 2 rows and 3 columns. Option 2 means that names must follow through
// wrt_r_namevector, rows before columns: after two names for the rows, another two fail because 3
// are due.
void start_matrix(int rowoption, int coloption) {
  open_r_matrix("M");
  wrt_r_matrix(counting_matrix<imatrix>(1, 2, 1, 3), rowoption, coloption);
}

// The frame has rows 1 to 3 and one complete column, so what a case does next is the sole cause of
// its error.
void start_frame(int writerow) {
  open_r_df("F", 1, 3, writerow);
  wrt_r_df_col("a", 1, 3, 1);
}

/// Makes the calls, which must give the hint, and returns what the log holds after its heading.
std::string errors_of(const std::function<void()>& calls) {
  // The hint must come from the calls given here, since output of earlier calls is outside the
  // capture. The heading is cut off without its line end, so the expected texts show whether a
  // newline stands before or after the message.
  EXPECT_TRUE(support::contains(support::stdout_of(calls), hint));
  return support::read_file("varo2r.log").substr(std::string("VARO2R error messages:  ").size());
}

}  // namespace

TEST_F(RWriter, LogsEachMisuseOnceAndLeavesTheFileUnfinished) {
  const ivector one = vector_from<ivector>(1, {0}), two = vector_from<ivector>(1, {0, 0});
  // The loop below opens the file before these calls and closes it after them. Some errors
  // therefore arise in that closing: with no calls at all, close_r_file finds a file without data,
  // and an object left open is found there too.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] {}, "No data written to out"},
      {[] { open_r_file("other", 0); }, "Unable to open other"},
      {[] { open_r_info_list("info", true), write_vector(); }, "Info Object info is still open"},
      {[] { open_r_complete_vector("v"); }, "Vector Object v is not complete!"},
      {[] { open_r_list("L"), write_vector(); }, "Close list object with close_r_list()."},
      {[] { open_r_list("L"), close_r_list(); }, "No data written to List Object L"},
      {[] { write_vector(), close_r_list(); }, "No open list for close_r_list()."},
      {[] { open_r_list("L"), open_r_info_list("a", true), close_r_list(); }, "Info Object a is not complete!"},
      {[] { open_r_vector("v"), close_r_vector(); }, "No items written to Info Object v using wrt_r_item."},
      {[&] { wrt_r_complete_vector("v", two, true, one); },
       "Number of vector elements in Vector Object v is different than the NA vector used."},
      {[&] { wrt_r_complete_vector("v", two, one); },
       "Number of vector elements in Vector Object v is different than the names vector used."},
      {[] { start_matrix(2, 2), wrt_r_namevector(1, 3, 1); },
       "Number of matrix indices in wrt_r_namevector for Matrix Object M shoud be 2"},
      {[&] { start_matrix(2, 2), wrt_r_namevector(two, 0, 0), wrt_r_namevector(two, 0, 0); },
       "Number of matrix indices in wrt_r_namevector for Matrix Object M shoud be 3"},
      {[] { start_matrix(2, 2), close_r_matrix(); }, "Please add row names to Matrix Object M using wrt_r_namevector"},
      {[] { start_matrix(0, 2), close_r_matrix(); },
       "Please add column names to Matrix Object M using wrt_r_namevector"},
      {[] { start_matrix(1, 1), wrt_r_namevector(1, 2, 1); }, "Invalid use of wrt_r_namevector for Matrix Object M"},
      {[] { start_frame(2), wrt_r_namevector(1, 3, 0); }, "Invalid use of wrt_r_namevector for Data Frame Object F"},
      {[] { write_vector(), wrt_r_namevector(1, 2, 1); }, "Invalid use of wrt_r_namevector for Vector Object v"},
      {[] { open_r_df("F", -1, -1, 2), wrt_r_namevector(1, 1, 1); },
       "Invalid use of wrt_r_namevector for Data Frame Object F"},
      {[] { start_frame(2), wrt_r_namevector(1, 2, 1); },
       "Number of items to write in wrt_r_namevector for Data Frame Object F shoud be 3"},
      {[] { start_frame(2), close_r_df(); }, "No row names supplied for Data Frame Object F"},
      {[] { open_r_df("F", 1, 3, 0), close_r_df(); }, "No column names supplied for Data Frame Object F"},
      {[] { open_r_df("F", 7, 7, 0); }, "Invalid index min and max values in open_r_df for the data frame F"},
      {[] { open_r_df("F", -1, -1, 0), wrt_r_df_col("a", 1, 3, 1); },
       "Index min and max values unspecified in open_r_df for Data Frame Object F"},
  };
  for (const auto& [misuse, message] : cases) {
    restart();
    open_r_file("out", 0);
    // The whole log is compared, so a second message from the closing calls would fail the case.
    // The init capture is needed because C++17 does not let a lambda capture a structured binding
    // by its plain name.
    EXPECT_EQ(errors_of([&calls = misuse] { calls(), close_r_file(); }), "\n**** VARO2R Error: " + message + "\n");
    // After an error the trailer must be missing, so that a broken file cannot pass for a finished
    // one.
    EXPECT_FALSE(support::contains(support::read_file("out"), "### Calling close_r_file")) << message;
  }
}

// Between the two steps there is no restart(). The error from the first file must keep the writer
// silent for the second one, and the log must hold the same single message both times.
TEST_F(RWriter, StaysOffAfterAnError) {
  const std::string errors = "\n**** VARO2R Error: Unable to open no-folder/out\n";
  EXPECT_EQ(errors_of([] { open_r_file("no-folder/out", 0), write_vector(); }), errors);
  EXPECT_EQ(errors_of([] { open_r_file("out", 0), start_matrix(1, 1), close_r_matrix(), close_r_file(); }), errors);
  // The five lines are the header with its blank lines. Neither the matrix nor the trailer has
  // been added, though opening the file worked.
  EXPECT_EQ(support::lines_of(support::read_file("out")).size(), 5u);
}

TEST_F(RWriter, LogsACallWithoutAnOpenFile) {
  const std::function<void()> calls[] = {
      write_vector,
      close_r_file,
      close_r_list,
      close_r_vector,
      close_r_matrix,
      close_r_df,
      [] { open_r_list("L"); },
      [] { wrt_r_item("a", 1); },
      [] { wrt_r_comment("c"); },
      [] { wrt_r_namevector(1, 2, 1); },
      [] { wrt_r_df_col("a", 1, 2, 1); },
      [] { wrt_r_df_col("a", dvector()); },
      [] { wrt_r_matrix(dmatrix(), 0, 0); },
  };
  // The same answer is due from a writer that has not opened a file yet and from one that has
  // already closed its file, so closing must forget the file.
  for (const bool after_a_file : {false, true}) {
    for (const auto& call : calls) {
      restart();
      if (after_a_file) open_r_file("out", 0), write_vector(), close_r_file();
      EXPECT_EQ(errors_of(call), "**** VARO2R Error:  No open file\n\n");
    }
  }
}

// On Linux /dev/full opens normally but fails writes with "no space left". A short text may wait
// in the stream's buffer, so the failure shows at closing; 100000 characters do not fit there and
// meet the device earlier, and the call after them must report it.
TEST_F(RWriter, LogsAFullDiskWheneverItShows) {
  const std::string message = "**** VARO2R Error: Unable to write to /dev/full\n";
  const std::string more_than_a_buffer(100000, 'x');

  open_r_file("/dev/full", 0);
  write_vector();
  EXPECT_EQ(errors_of(close_r_file), "\n" + message);

  restart();
  open_r_file("/dev/full", 0);
  wrt_r_comment(more_than_a_buffer.c_str());
  EXPECT_EQ(errors_of(write_vector), "\n" + message);

  restart();
  open_r_file("/dev/full", 0);
  wrt_r_comment(more_than_a_buffer.c_str());
  // A comment reports with the blank line after the message instead of before it, unlike the two
  // cases above.
  EXPECT_EQ(errors_of([] { wrt_r_comment("c"); }), message + "\n");
}
