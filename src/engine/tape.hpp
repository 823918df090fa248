#pragma once

#include <climits>

#include "engine/gradient_structure.hpp"
#include "engine/spill_file.hpp"

namespace varo {

/// Passes the adjoint of one operation's result on to its arguments. It finds its entry at grad_stack::ptr.
using adjoint_function = void (*)();

}  // namespace varo

/// One recorded operation. Only the fields that its adjoint function reads, and dep_addr, are written.
struct grad_stack_entry {
  varo::adjoint_function func;
  double* dep_addr;  ///< The result's cell; null when the result is not one scalar.
  double* ind_addr1;
  double mult1;  ///< The derivative of the result with respect to the cell at ind_addr1.
  double* ind_addr2;
  double mult2;
};

/// The tape: the operations of a computation, in order. When the buffer is full, the window at its top is spilled to a
/// file and filled again; the entries below the window stay resident.
///
/// There is only one tape, so its position is static and appending needs no pointer to it.
class grad_stack {
 public:
  /// Has a buffer of GRADSTACK_BUFFER_SIZE entries.
  grad_stack();
  grad_stack(const grad_stack&) = delete;
  grad_stack& operator=(const grad_stack&) = delete;
  ~grad_stack();

  /// Appends an entry whether or not recording is on. The arguments are none, one cell, a cell and its multiplier, two
  /// cells, or two cells each with its multiplier.
  template <class... Arguments>
  [[gnu::always_inline]] static void append(varo::adjoint_function f, double* dep, Arguments... arguments) {
    if (ptr > ptr_last) spill();
    grad_stack_entry& entry = *ptr++;
    entry.func = f;
    entry.dep_addr = dep;
    fill(entry, arguments...);
  }

  /// The same while recording is on, and nothing otherwise.
  template <class... Arguments>
  [[gnu::always_inline]] static void record(varo::adjoint_function f, double* dep, Arguments... arguments) {
    if (varo::recording()) append(f, dep, arguments...);
  }

  /// Records an operation whose adjoint function finds all it needs in the saved data. A sweep cannot start from it.
  static void set_gradient_stack(varo::adjoint_function f) { record(f, nullptr, nullptr, 0.0, nullptr, 0.0); }

  /// Record an operation with a scalar result.
  static void set_gradient_stack0(varo::adjoint_function f, double* dep) { record(f, dep); }
  static void set_gradient_stack1(varo::adjoint_function f, double* dep, double* ind1) { record(f, dep, ind1); }
  static void set_gradient_stack2(varo::adjoint_function f, double* dep, double* ind1, double mult1) {
    record(f, dep, ind1, mult1);
  }
  static void set_gradient_stack4(varo::adjoint_function f, double* dep, double* ind1, double* ind2) {
    record(f, dep, ind1, ind2);
  }
  static void set_gradient_stack(varo::adjoint_function f, double* dep, double* ind1, double* ind2) {
    record(f, dep, ind1, ind2);
  }
  static void set_gradient_stack(varo::adjoint_function f, double* dep, double* ind1, double mult1, double* ind2,
                                 double mult2) {
    record(f, dep, ind1, mult1, ind2, mult2);
  }

  /// Record a result of three or four arguments in two entries, for default_evaluation3ind or default_evaluation4ind.
  static void set_gradient_stack(varo::adjoint_function f, double* dep, double* ind1, double mult1, double* ind2,
                                 double mult2, double* ind3, double mult3, double* ind4 = nullptr, double mult4 = 0) {
    record(nullptr, dep, ind1, mult1, ind2, mult2);
    record(f, dep, ind3, mult3, ind4, mult4);
  }

  /// The number of entries below ptr, those in the files included.
  long size() const { return spilled_ + (ptr - true_ptr_first); }

  /// The entry below ptr, read back from a file if need be. There must be one.
  grad_stack_entry& newest();

  /// Runs the adjoint functions of the entries, newest first, until only the given number of them is left.
  void sweep_down_to(long entries);

  /// Ends a recording that is to be swept more than once, each time after a call of return_to().
  void keep();

  /// Sets the tape to where it stood when the kept recording had the given size().
  void return_to(long entries);

  /// Empties the tape for a new recording; clear() empties its files too.
  void restart();
  void clear();

  /// Writes the window to the current file and starts it again. A short write moves on to the second file.
  void write_grad_stack_buffer();

  /// Makes the next older entries the window, with ptr at the newest of them and lpos their position in the current
  /// file. Returns 0 when there are none.
  int read_grad_stack_buffer(long& lpos);

  /// Narrows a long window to the top of the buffer, as the first spill does.
  void set_gbuffer_pointers();

  /// Moves on to the second file, or stops the run when that is the current one.
  void increment_current_gradfile_ptr();

  /// Moves back to the first file and returns 0, or returns -1 when that is the current one.
  int decrement_current_gradfile_ptr();

  int* gradfile_handle() { return &_GRADFILE_PTR; }
  const char* get_gradfile_name() const { return current_file_->name().c_str(); }

  /// Where a sweep keeps the values of the array memory when there is no memory for a copy.
  varo::spill_file& values_file() { return values_file_; }

  /// Creates the three files in the directories that ADTMP and ADTMP1 name.
  void create_gradfile();
  void close_files();

  static inline grad_stack_entry* ptr = nullptr;       ///< The next entry to write, or the one that a sweep is running.
  static inline grad_stack_entry* ptr_last = nullptr;  ///< The last entry of the buffer and of the window.
  grad_stack_entry* true_ptr_first;                    ///< The start of the buffer.
  grad_stack_entry* ptr_first;                         ///< The start of the window.
  long true_length;                                    ///< Entries in the buffer.
  long length;                                         ///< Entries in the window.

 private:
  static void fill(grad_stack_entry&) {}
  static void fill(grad_stack_entry& entry, double* ind1) { entry.ind_addr1 = ind1; }
  static void fill(grad_stack_entry& entry, double* ind1, double mult1) {
    entry.ind_addr1 = ind1;
    entry.mult1 = mult1;
  }
  static void fill(grad_stack_entry& entry, double* ind1, double* ind2) {
    entry.ind_addr1 = ind1;
    entry.ind_addr2 = ind2;
  }
  static void fill(grad_stack_entry& entry, double* ind1, double mult1, double* ind2, double mult2) {
    fill(entry, ind1, mult1);
    entry.ind_addr2 = ind2;
    entry.mult2 = mult2;
  }

  [[gnu::cold]] static void spill();

  long window_bytes() const { return length * static_cast<long>(sizeof(grad_stack_entry)); }
  long spilled_bytes() const { return spilled_ * static_cast<long>(sizeof(grad_stack_entry)); }
  void widen_window();
  void select(varo::spill_file& file);
  long locate_window();
  long write_window();
  void read_window();

  varo::spill_file first_file_, second_file_, values_file_;
  varo::spill_file* current_file_ = nullptr;
  int _GRADFILE_PTR = -1;
  long spilled_ = 0;         ///< Entries in the files that are older than the window.
  long end_pos1 = LONG_MAX;  ///< How many bytes of them the first file takes.
  bool kept_in_files_ = false;
};
