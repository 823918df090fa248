/*
 * Writes an R data frame as a structure() call, column by column. open_r_df registers the frame
 * and starts the list, the column writers add their values, and close_r_df appends the column
 * names, row names and class. The shared state carries the row range, the gathered names and the
 * NA switch from call to call, so the calls must come in that order.
 */
#include "rwriter/data_frames.hpp"

#include "rwriter/file.hpp"
#include "rwriter/state.hpp"
#include "rwriter/syntax.hpp"

using namespace varo::rwriter;

namespace {

bool rows_unknown() { return state.dim1 == -1 && state.dim2 == -1; }

// The switch keeps its value between columns, so a mask given directly to a do_ function may have
// no effect. The vector is read at the row number itself and must reach as far as dim2.
int mask_entry(const int* na_vector, long row) { return state.naflag && na_vector ? na_vector[row] : 0; }

template <class WriteCell>
void write_column(const char* name, WriteCell write_cell) {
  state.next_member(name);
  state.rfile << member_tag(name) << "c(";
  if (state.frame_rows() == 0) state.rfile << no_elements;
  for (long row = state.dim1; row <= state.dim2; ++row) {
    if (row > state.dim1) state.rfile << ", ";
    write_cell(row);
  }
  state.rfile << ")";
}

// For R, c(NA, n) is the compact form of the row names 1 to n; 5 rows give c(NA, 5). A frame
// without rows gets integer(0), whatever names were asked for.
std::string row_names() {
  if (state.frame_rows() == 0) return "integer(0)";
  if (state.rowflag == no_names) return "c(NA, " + std::to_string(state.frame_rows()) + ")";
  return state.rownames;
}

}  // namespace

void open_r_df(const char* name, int start, int stop, int writerow) {
  if (!reg_Rnames(name, "Data Frame Object ")) return;
  // The pair -1, -1 is let through, as it leaves the range to the first vector column.
  if (start == stop && start != -1) {
    return state.record_error(std::string("Invalid index min and max values in open_r_df for the data frame ") + name);
  }
  state.mflag = table_kind::data_frame;
  state.rowflag = writerow;
  state.dim1 = start;
  state.dim2 = stop;
  state.colnames = no_names_yet;
  state.rfile << member_tag(name) << "structure(list(\n";
}

void close_r_df() {
  if (!state.ready()) return;
  if (state.colnames.empty() || state.colnames == no_names_yet) {
    return state.record_error("No column names supplied for " + state.current_object());
  }
  // The rows are numbered only now, as it may have taken a column to settle them.
  if (state.rowflag == index_names && state.rownames.empty()) {
    state.rownames = numbered_names(state.dim1, state.frame_rows());
  }
  // Checked before the closing text is written, as names that the caller was to supply must have
  // arrived by now.
  if (state.rowflag != no_names && state.rownames.empty()) {
    return state.record_error("No row names supplied for " + state.current_object());
  }
  // The first parenthesis ends the list. The names are gathered in a c( that lacks its end, so the
  // next one ends that, and the last one ends structure(.
  state.rfile << "),\n.Names = " << state.colnames << "),\nrow.names = " << row_names()
              << ",\nclass = \"data.frame\")\n\n";
  state.finish_object();
  state.check_stream();
}

void wrt_r_df_col(const char* name, int start, int stop, int inc, bool isna, const int* na_vector) {
  state.naflag = isna;
  do_df_col_wrt_num(name, start, stop, inc, na_vector);
}

void wrt_r_df_col(const char* name, const vector_values& xx, int shift, bool isna, const int* na_vector) {
  state.naflag = isna;
  do_df_col_wrt_vec(name, xx, shift, na_vector);
}

void do_df_col_wrt_num(const char* name, int start, int stop, int inc, const int* na_vector) {
  if (!state.ready()) return;
  // A sequence of numbers has no index range from which the rows could be settled.
  if (rows_unknown()) {
    return state.record_error("Index min and max values unspecified in open_r_df for " + state.current_object());
  }
  write_column(name, [&](long row) {
    // With start 10, stop 14 and inc 2, the rows 1 to 5 get 10, 12, 14, NA, NA.
    const long number = start + (row - state.dim1) * inc;
    const bool is_na = number > stop || mask_entry(na_vector, row) != 0 || (state.writeNA && test_missing(number));
    state.rfile << (is_na ? "NA" : std::to_string(number));
  });
}

void do_df_col_wrt_vec(const char* name, const vector_values& xx, int shift, const int* na_vector) {
  if (!state.ready()) return;
  if (rows_unknown()) {
    // The vector's own range is taken, without regard to the shift, and holds for the columns that
    // follow.
    state.dim1 = xx.indexmin();
    state.dim2 = xx.indexmax();
  }
  // Added to a row number, this gives the element's index. A vector 1..3 with shift 4 has offset
  // -3, so row 4 gets element 1.
  const long offset = shift == no_shift ? 0 : static_cast<long>(xx.indexmin()) - shift;
  write_column(name, [&](long row) { xx.write(row + offset, mask_entry(na_vector, row) == 1); });
}
