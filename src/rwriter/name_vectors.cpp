/*
 * Turns numbers into quoted row or column names for the open table. The writing functions first
 * ask awaited_names which list in the shared state is due and then replace that list; for a
 * matrix, close_r_matrix later copies it to the file. A call that does not fit records an error,
 * which closes the file.
 */
#include "rwriter/name_vectors.hpp"

#include <algorithm>

#include "arrays/ivector.hpp"
#include "rwriter/state.hpp"

using namespace varo::rwriter;

namespace {

// Both ends count: 1 to 10 in steps of 3 gives 9 / 3 + 1 = 4 names (1, 4, 7, 10). An inc of 0
// would divide by zero, so awaited_names tests inc > 0 before it gets here.
long count_of(int start, int stop, int inc) { return std::max(0L, (static_cast<long>(stop) - start) / inc + 1); }

/// The names that the numbers are to become; null, after an error, when none are awaited or not so many.
std::string* awaited_names(int start, int stop, int inc) {
  if (!state.ready()) return nullptr;
  const auto if_as_many = [&](std::string& names, long wanted, const std::string& things) -> std::string* {
    if (count_of(start, stop, inc) == wanted) return &names;
    state.record_error("Number of " + things + " in wrt_r_namevector for " + state.current_object() + " shoud be " +
                       std::to_string(wanted));
    return nullptr;
  };

  // A data frame that takes its rows from its first column cannot tell how many names it needs before that.
  const bool rows_known = state.dim1 != -1 || state.dim2 != -1;
  if (inc > 0 && state.mflag == table_kind::data_frame && rows_known) {
    return if_as_many(state.rownames, state.frame_rows(), "items to write");
  }
  // With both options at 2, the first call fills rownames and the second, finding it no longer
  // empty, goes on to colnames. Even a list without names counts as filled, since its text is
  // "c()".
  if (inc > 0 && state.mflag == table_kind::matrix) {
    if (state.rowflag == supplied_names && state.rownames.empty()) {
      return if_as_many(state.rownames, state.dim1, "matrix indices");
    }
    if (state.colflag == supplied_names && state.colnames.empty()) {
      return if_as_many(state.colnames, state.dim2, "matrix indices");
    }
  }
  state.record_error("Invalid use of wrt_r_namevector for " + state.current_object());
  return nullptr;
}

}  // namespace

void wrt_r_namevector(const ivector& rowvec, int start, int stop) { do_wrt_r_namevector(rowvec, start, stop); }

void wrt_r_namevector(int start, int stop, int inc) { do_wrt_r_numvector(start, stop, inc); }

void do_wrt_r_namevector(const ivector& rowvec, int start, int stop) {
  // This test must precede the next, which replaces a stop of 0. For indices 1 to 5, (0, 0)
  // becomes 1 to 5 and (3, 0) becomes 3 to 5.
  if (start == 0 && stop == 0) start = rowvec.indexmin();
  if (stop == 0) stop = rowvec.indexmax();
  if (std::string* const names = awaited_names(start, stop, 1)) {
    *names = no_names_yet;
    for (int i = start; i <= stop; ++i) append_name(*names, std::to_string(rowvec(i)));
    *names += ")";
  }
}

void do_wrt_r_numvector(int start, int stop, int inc) {
  if (std::string* const names = awaited_names(start, stop, inc)) {
    *names = numbered_names(start, count_of(start, stop, inc), inc);
  }
}

std::string check_rownames(int start, int stop, int inc) {
  const std::string* const names = awaited_names(start, stop, inc);
  if (!names) return "error";
  // The address tells which list was chosen; neither list is changed.
  return names == &state.rownames ? "row" : "col";
}
