/*
 * Writes a vector into the R file as one structure() call with its .Names. The one-call forms run
 * open, write and close in turn; the middle step also completes the call's text, so closing only
 * resets the shared state and checks the stream. After an error the remaining steps do nothing,
 * since each asks whether the writer is still ready.
 */
#include "rwriter/vectors.hpp"

#include "arrays/ivector.hpp"
#include "rwriter/state.hpp"

using namespace varo::rwriter;

namespace {

bool check_same_length(const vector_values& xvec, const ivector& other, const char* role) {
  if (vector_values(other).size() == xvec.size()) return true;
  state.record_error("Number of vector elements in " + state.current_object() + " is different than the " + role +
                     " vector used.");
  return false;
}

void write_vector(const char* name, const vector_values& xvec, int name_flag, const ivector& namevec, bool isna,
                  const ivector& na_vector) {
  open_r_complete_vector(name);
  // The middle step takes the mask switch from the state, not from an argument, so it must be set
  // before that call.
  state.naflag = isna;
  do_wrt_r_complete_vector(xvec, name_flag, namevec, na_vector);
  close_r_complete_vector();
}

}  // namespace

void wrt_r_complete_vector(const char* name, const vector_values& xvec, bool isna, const ivector& na_vector) {
  write_vector(name, xvec, 0, dum_vector, isna, na_vector);
}

void wrt_r_complete_vector(const char* name, const vector_values& xvec, const ivector& namevec, bool isna,
                           const ivector& na_vector) {
  write_vector(name, xvec, 1, namevec, isna, na_vector);
}

void open_r_complete_vector(const char* name) { state.open_object(name, "Vector Object ", "structure(c(\n"); }

void do_wrt_r_complete_vector(const vector_values& xvec, int name_flag, const ivector& name_vector,
                              const ivector& na_vector) {
  // The mask's length is checked before any value goes out. While naflag is false, na_vector is
  // not read and may be of any length.
  if (!state.ready() || (state.naflag && !check_same_length(xvec, na_vector, "NA"))) return;
  if (xvec.size() == 0) state.rfile << no_elements;
  for (int k = 0; k < xvec.size(); ++k) {
    if (k > 0) state.rfile << ", ";
    // Elements pair up by position: in a vector indexed 0 to 2 with a mask indexed 1 to 3, element
    // 0 takes mask 1.
    xvec.write(xvec.indexmin() + k, state.naflag && na_vector(na_vector.indexmin() + k) != 0);
  }
  state.rfile << "),\n";

  if (name_flag == 0) {
    state.rfile << ".Names = NULL)\n\n";
  } else if (check_same_length(xvec, name_vector, "names")) {
    state.rfile << ".Names = c(";
    for (int k = 0; k < xvec.size(); ++k) state.rfile << (k > 0 ? ", " : "") << name_vector(name_vector.indexmin() + k);
    state.rfile << "))\n\n";
  }
}

void close_r_complete_vector() {
  if (!state.ready()) return;
  state.finish_object();
  state.check_stream();
}
