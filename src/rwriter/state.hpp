#pragma once

#include <fstream>
#include <string>
#include <vector>

// What the parts of the R writer share. Models do not need this header.
namespace varo::rwriter {

inline constexpr const char* version = "1.11";
inline constexpr const char* log_heading = "VARO2R error messages:  ";
inline constexpr const char* no_open_file = "**** VARO2R Error:  No open file\n";
inline constexpr double epsilon = 1e-6;

/// A list of names in the making is this, followed by the quoted names so far.
inline constexpr const char* no_names_yet = "c(";

/// Stands for the elements of an object that has none.
inline constexpr const char* no_elements = "numeric(0)";

/// The members of the file's own list, or of a list nested in it.
struct list_members {
  std::string Rnames = no_names_yet;
  std::string prevObj;      ///< The kind and name of the latest, for messages.
  bool ObjDoneFlag = true;  ///< Whether the latest has been closed.
};

enum name_option { no_names, index_names, supplied_names };
enum class table_kind { none, matrix, data_frame };

struct writer_state {
  /// Whether a call may go on. Without an open file it may not, and that is an error.
  bool ready();

  /// Each closes the file, switches the writer off for good and logs the message; the first puts the usual lead before.
  void record_error(const std::string& message);
  void record_error_text(const std::string& text);

  /// Registers an object and writes its name and opening; false when the writer is off or the last object is open.
  bool open_object(const char* name, const char* description, const char* opening);

  /// Marks the current object as complete and forgets all about it but its name.
  void finish_object();

  /// Records an error when a write has failed.
  void check_stream();

  /// Adds a name to colnames, and a separator to the file unless the name is the first.
  void next_member(const char* name);

  list_members& members() { return lists[level]; }
  const std::string& current_object() { return members().prevObj; }

  /// The number of rows of the current data frame.
  long frame_rows() const { return dim2 < dim1 ? 0 : static_cast<long>(dim2) - dim1 + 1; }

  bool OKflag = true;
  bool file_failed = false;  ///< Whether a file could not be opened or written, as against a wrong call.
  std::string err_msg = log_heading;
  std::string outfile;
  std::ofstream rfile;

  bool writeNA = false;  ///< Whether values at the missing-value code are written as NA.
  double missing = -99999;
  bool naflag = false;  ///< Whether the caller's NA mask applies.

  std::size_t level = 0;  ///< The number of open nested lists.
  std::vector<list_members> lists = std::vector<list_members>(1);

  bool in_named_vector = false;
  table_kind mflag = table_kind::none;
  std::string rownames;
  std::string colnames;
  int rowflag = no_names;
  int colflag = no_names;

  /// A matrix's numbers of rows and columns; a data frame's first and last row. Both -1 while unknown.
  int dim1 = -1;
  int dim2 = -1;
};

inline writer_state state;

/// Adds a name to a list of names in the making.
void append_name(std::string& names, const std::string& name);

/// The finished list of count names: the numbers from start in steps of inc.
std::string numbered_names(int start, long count, int inc = 1);

}  // namespace varo::rwriter
