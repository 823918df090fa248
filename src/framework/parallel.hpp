#pragma once

#include "arrays/ivector.hpp"

// The interface of parallel runs, which this library does not make.

class ad_comm;

// These do nothing.
inline void admaster_slave_variable_interface() {}
inline void admaster_slave_variable_interface(const ad_comm&) {}

/// A view of the caller's argument list for a slave. A slot is null or holds text made with new[]; slot 0 receives the
/// count, and needs room for 12 characters.
struct adpvm_slave_args {
  operator char**() const { return argv; }
  int get_num_args() const { return num_args; }

  /// Frees the next free slot and steps back by one.
  void operator--();

  char** argv = nullptr;
  int num_args = 0;  ///< The number of slots.
  ivector length_args;
  int counter = 0;  ///< The next free slot.
};

/// Appends the first 1000 characters of the text. Stops the run when that would leave no slot free.
void strcpy(adpvm_slave_args& args, const char* text);

namespace varo {

/// Stops the run should ad_comm have been given a manager of parallel runs.
void require_single_process();

}  // namespace varo
