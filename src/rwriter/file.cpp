/*
 * Opens and closes the R results file and the lists nested in it, and keeps the error log. The
 * whole file is one structure(list(...)) expression: do_open_r_file writes its start, close_r_file
 * its names and end. The shared state has an entry per nesting level with the names gathered there
 * and whether the latest object is complete. Writers of objects pass through reg_Rnames, which
 * allows one open object at a time in a list.
 */
#include "rwriter/file.hpp"

#include <iostream>

#include "arrays/imatrix.hpp"
#include "arrays/ivector.hpp"
#include "rwriter/state.hpp"
#include "rwriter/syntax.hpp"

using namespace varo::rwriter;

// Both get their single element when a file is opened.
ivector dum_vector;
imatrix dum_matrix;

namespace {

// Drops the nesting and names that an earlier file may have left, so that the new one starts with
// a single empty entry at level 0.
void start_afresh() {
  dum_vector.allocate(1, 1);
  dum_vector.initialize();
  dum_matrix.allocate(1, 1, 1, 1);
  dum_matrix.initialize();
  state.level = 0;
  state.lists.assign(1, {});
  state.finish_object();
}

/// Why the file cannot be finished; empty when it can.
std::string what_is_unfinished() {
  // The level is tested before ObjDoneFlag, which for a list is set by close_r_list, so an open
  // list is reported with the call that it needs.
  const list_members& top = state.lists.front();
  if (top.Rnames == no_names_yet) return "No data written to " + state.outfile;
  if (state.level != 0) return "Close list object with close_r_list().";
  if (!top.ObjDoneFlag) return top.prevObj + " is not complete!";
  return "";
}

}  // namespace

void open_r_file(const char* fname, int numdigits) {
  state.writeNA = false;
  do_open_r_file(fname, numdigits);
}

void open_r_file(const char* fname, int numdigits, double ismissing) {
  state.writeNA = true;
  state.missing = ismissing;
  do_open_r_file(fname, numdigits);
}

void do_open_r_file(const char* fname, int numdigits) {
  start_afresh();
  state.outfile = fname;
  state.rfile.open(fname);  // This also fails while another file is open.
  if (state.rfile.fail()) {
    state.file_failed = true;
    return state.record_error("Unable to open " + state.outfile);
  }

  state.rfile << "### This file written with VARO2R version " << version << "\n"
              << "### Read into R or S with x=dget(" << in_quotes(fname, '\'') << ")\n\n"
              << "structure(list(\n\n";
  if (numdigits > 0) {
    state.rfile.precision(numdigits);
    state.rfile << std::scientific;
  }
}

void close_r_file() {
  // After an error the file is closed as it stands, without the ending that R needs, and the log
  // is written again.
  if (!state.OKflag) {
    state.rfile.close();
    return write_errmsg();
  }
  if (!state.ready()) return;
  if (const std::string fault = what_is_unfinished(); !fault.empty()) return state.record_error(fault);

  state.rfile << "\n### Calling close_r_file -- last call in program.\n),\n\n.Names = " << state.members().Rnames
              << "))";
  // Closing flushes the buffer, so a write that fails only then still shows in the stream when it
  // is checked.
  state.rfile.close();
  state.check_stream();
  if (state.OKflag) write_errmsg();
}

void open_r_list(const char* name) {
  if (!state.open_object(name, "List Object ", "structure(list(\n\n")) return;
  // Entries are reused by depth: two lists side by side at the top both use lists[1], and a list
  // inside one of them uses lists[2]. A new entry is needed only at a depth not reached before.
  if (++state.level == state.lists.size()) state.lists.emplace_back();
}

void close_r_list() {
  if (!state.ready()) return;
  // This must come before the parent is looked up at level - 1.
  if (state.level == 0) return state.record_error("No open list for close_r_list().");
  list_members& parent = state.lists[state.level - 1];
  std::string& names = state.members().Rnames;
  if (names == no_names_yet) return state.record_error("No data written to " + parent.prevObj);
  // Its last object would be left open inside it, and R could not read the file.
  if (!state.members().ObjDoneFlag) return state.record_error(state.current_object() + " is not complete!");

  state.rfile << "), .Names = " << names << "))\n\n";
  // The entry stays for the next list at this depth, so its names are cleared. Its ObjDoneFlag was
  // found true above and needs no reset.
  names = no_names_yet;
  --state.level;
  parent.ObjDoneFlag = true;
  state.check_stream();
}

// A comment is not registered as an object, so it adds no name and may stand inside an open one.
void wrt_r_comment(const char* text) {
  if (!state.rfile.is_open()) {
    state.record_error_text(no_open_file);
  } else if (state.rfile.bad()) {
    state.record_error_text("**** VARO2R Error: Unable to write to " + state.outfile + "\n");
  } else {
    state.rfile << comment_lines(text);
  }
}

bool reg_Rnames(const char* name, const char* description) {
  if (!state.ready()) return false;
  list_members& members = state.members();
  if (!members.ObjDoneFlag) {
    state.record_error(members.prevObj + " is still open");
    return false;
  }
  // The comma belongs to the object before, so it is written once a further one is certain, and
  // before the new name is added, since the first object is known by the names still being empty.
  if (members.Rnames != no_names_yet) state.rfile << ", ";
  append_name(members.Rnames, name);
  members.prevObj = std::string(description) + name;
  members.ObjDoneFlag = false;
  return true;
}

void add_colname(const char* name) { append_name(state.colnames, name); }

void add_rowname(const char* name) { append_name(state.rownames, name); }

bool varo::r_file_failed() { return state.file_failed; }

void write_errmsg() {
  // Errors are gathered behind the heading, so text equal to the heading means that there were
  // none.
  if (state.err_msg != log_heading) {
    std::cout << "**** VARO2R Error: Please check file varo2r.log for error messages." << std::endl;
  }
  std::ofstream("varo2r.log") << state.err_msg << "\n";
}
