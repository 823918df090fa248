/*
 * Puts a matrix into the R file as one structure() call. Opening writes its head, the middle step
 * writes the values and .Dim and leaves the dimnames in the shared state, and closing writes those
 * out. Between the last two steps, an empty name list in the state means that the caller still has
 * to supply it.
 */
#include "rwriter/matrices.hpp"

#include "arrays/imatrix.hpp"
#include "rwriter/state.hpp"

using namespace varo::rwriter;

namespace {

void prepare_names(std::string& names, int option, int first_index, int count) {
  if (option == no_names) names = "NULL";
  if (option == index_names) names = numbered_names(first_index, count);
  if (option == supplied_names) names.clear();
}

void ask_for_names(const std::string& which) {
  state.record_error("Please add " + which + " names to " + state.current_object() + " using wrt_r_namevector");
}

}  // namespace

void open_r_matrix(const char* name) {
  if (state.open_object(name, "Matrix Object ", "structure(c(\n")) state.mflag = table_kind::matrix;
}

void wrt_r_matrix(const matrix_values& xx, int rowoption, int coloption, bool isna, const imatrix& na_matrix) {
  state.rowflag = rowoption;
  state.colflag = coloption;
  state.naflag = isna;
  do_wrt_r_matrix(xx, na_matrix);
}

void do_wrt_r_matrix(const matrix_values& xx, const imatrix& na_matrix) {
  if (!state.ready()) return;
  const int rows = static_cast<int>(xx.rows.size());
  const int columns = rows > 0 ? xx.rows.front().size() : 0;
  const int colmin = rows > 0 ? xx.rows.front().indexmin() : 1;

  if (columns == 0) state.rfile << no_elements;
  // R fills a matrix column by column, so columns form the outer loop: rows (1, 2) and (3, 4) come
  // out as 1, 3, 2, 4.
  for (int c = 0; c < columns; ++c) {
    if (c > 0) state.rfile << ", \n";
    for (int r = 0; r < rows; ++r) {
      if (r > 0) state.rfile << ", ";
      xx.rows[r].write(colmin + c, state.naflag && na_matrix(xx.rowmin + r, colmin + c) != 0);
    }
  }
  state.rfile << "),\n.Dim = c(" << rows << "," << columns << "),\n";

  // awaited_names compares the number of supplied names with these.
  state.dim1 = rows;
  state.dim2 = columns;
  prepare_names(state.rownames, state.rowflag, xx.rowmin, rows);
  prepare_names(state.colnames, state.colflag, colmin, columns);
}

void close_r_matrix() {
  if (!state.ready()) return;
  // Once the values are written, only option 2 leaves a list empty; 0 gives "NULL" and 1 a list
  // that starts with "c(".
  if (state.rownames.empty()) return ask_for_names("row");
  if (state.colnames.empty()) return ask_for_names("column");
  state.rfile << ".Dimnames = list(\n" << state.rownames << ", \n" << state.colnames << "))\n\n";
  state.finish_object();
  state.check_stream();
}
