#pragma once

#include <optional>
#include <string>

#include "arrays/dvector.hpp"
#include "base/result_file.hpp"
#include "text/unformatted_streams.hpp"

// The ".psv" file is unformatted: the length of a state, then one state after another. A state holds the external
// values of the active parameters.
namespace varo {

class state_file_reader {
 public:
  /// Stops the run when the file starts with a damaged length: one below 1, or one that differs from the expected
  /// length and is more than the states that follow could have.
  explicit state_file_reader(int expected_length);

  const std::string& name() const { return name_; }
  bool is_open() const { return file_.is_open(); }

  /// 0 when the file is too short to tell.
  int state_length() const { return state_length_; }

  /// False when no complete state is left.
  bool read(const dvector& state);

 private:
  std::string name_;
  uistream file_;
  int state_length_ = 0;
};

/// Any failure to write stops the run.
class state_file_writer {
 public:
  enum class opening { create, extend };

  /// A file that cannot be extended, being absent or for another length, is reported and created.
  state_file_writer(int state_length, opening how);

  void write(const dvector& state);

 private:
  std::optional<result_file<uostream>> file_;
};

}  // namespace varo
