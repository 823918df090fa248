/*
 * Writes info lists and named vectors, which differ in their opening text and in how items are
 * written, but share one ending. open_items notes the kind in the shared state; start_item
 * consults it for each item, and the names gathered meanwhile are written at closing. An item
 * therefore has to come between the opening and closing calls.
 */
#include "rwriter/items.hpp"

#include <ctime>

#include "engine/dvariable.hpp"
#include "rwriter/state.hpp"
#include "rwriter/syntax.hpp"
#include "rwriter/values.hpp"
#include "text/adstring.hpp"

using namespace varo::rwriter;

namespace {

bool open_items(const char* name, bool named_vector) {
  if (!state.open_object(name, "Info Object ", named_vector ? "structure(c(\n" : "structure(list(\n")) return false;
  state.in_named_vector = named_vector;
  state.colnames = no_names_yet;
  return true;
}

/// Writes all that comes before an item's value; false when the writer is off.
bool start_item(const char* name) {
  if (!state.ready()) return false;
  state.next_member(name);
  // The elements of a named vector get their names from .Names alone.
  if (!state.in_named_vector) state.rfile << member_tag(name);
  return true;
}

void write_date_item() {
  const std::time_t now = std::time(nullptr);
  // In the C locale the longest text, for a Wednesday, takes 34 characters and the final null.
  char date[50] = "";
  std::strftime(date, sizeof date, "%A, %d %b %Y at %H:%M:%S", std::localtime(&now));
  wrt_r_item("date", date);
}

}  // namespace

void open_r_info_list(const char* name, bool writestamp) {
  if (open_items(name, false) && writestamp) write_date_item();
}

void open_r_vector(const char* name) { open_items(name, true); }

void close_r_info_list() {
  if (!state.ready()) return;
  if (state.colnames == no_names_yet) {
    return state.record_error("No items written to " + state.current_object() + " using wrt_r_item.");
  }
  // The first parenthesis ends list( or c(, whichever open_items wrote, so this serves both kinds.
  state.rfile << "),\n.Names = " << state.colnames << "))\n\n";
  state.finish_object();
}

void close_r_vector() { close_r_info_list(); }

void wrt_r_item(const char* name) {
  if (start_item(name)) state.rfile << "NA";
}

void wrt_r_item(const char* name, const prevariable& x) { wrt_r_item(name, value(x)); }

void wrt_r_item(const char* name, double x) {
  if (start_item(name)) write_number(x);
}

void wrt_r_item(const char* name, int x) {
  if (start_item(name)) state.rfile << x;
}

void wrt_r_item(const char* name, bool x) {
  if (start_item(name)) state.rfile << (x ? "TRUE" : "FALSE");
}

// Without this overload a string literal would go to the bool one, as C++ prefers that built-in
// conversion to making an adstring.
void wrt_r_item(const char* name, const char* text) {
  if (start_item(name)) state.rfile << (state.in_named_vector ? text : in_quotes(text));
}

void wrt_r_item(const char* name, const adstring& text) { wrt_r_item(name, text.c_str()); }
