/*
 * Holds the operations on the one state that the R writer's functions share: whether writing may
 * go on, which object is open and the names gathered for it. Errors raised here all end in
 * record_error_text, which closes the file and clears OKflag, so that ready() then returns false.
 */
#include "rwriter/state.hpp"

#include "rwriter/file.hpp"
#include "rwriter/syntax.hpp"

namespace varo::rwriter {

bool writer_state::ready() {
  if (OKflag && !rfile.is_open()) record_error_text(no_open_file);
  return OKflag;
}

void writer_state::record_error(const std::string& message) { record_error_text("\n**** VARO2R Error: " + message); }

void writer_state::record_error_text(const std::string& text) {
  if (rfile.is_open()) rfile.close();
  err_msg += text;
  OKflag = false;
  write_errmsg();
}

bool writer_state::open_object(const char* name, const char* description, const char* opening) {
  if (!reg_Rnames(name, description)) return false;
  rfile << member_tag(name) << opening;
  return true;
}

void writer_state::finish_object() {
  members().ObjDoneFlag = true;
  in_named_vector = false;
  mflag = table_kind::none;
  rownames.clear();
  colnames.clear();
  rowflag = colflag = no_names;
  dim1 = dim2 = -1;
}

void writer_state::check_stream() {
  if (!rfile.fail()) return;
  // Set first, so that it already holds when record_error calls write_errmsg.
  file_failed = true;
  record_error("Unable to write to " + outfile);
}

void writer_state::next_member(const char* name) {
  // colnames must have been started as "c(" for the first member to be recognised.
  if (colnames != no_names_yet) rfile << ",\n";
  append_name(colnames, name);
}

void append_name(std::string& names, const std::string& name) {
  if (names != no_names_yet) names += ", ";
  names += in_quotes(name);
}

std::string numbered_names(int start, long count, int inc) {
  std::string names = no_names_yet;
  // A start of 2, count of 3 and inc of 5 give c("2", "7", "12").
  for (long k = 0; k < count; ++k) append_name(names, std::to_string(start + k * inc));
  return names + ")";
}

}  // namespace varo::rwriter
