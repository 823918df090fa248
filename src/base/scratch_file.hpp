#pragma once

#include <cstddef>
#include <string>

namespace varo {

/// A temporary binary file that only this run can read or write. It is removed by close(), by the destructor, or when
/// the process exits with it still open.
class scratch_file {
 public:
  scratch_file() = default;
  scratch_file(const scratch_file&) = delete;
  scratch_file& operator=(const scratch_file&) = delete;
  ~scratch_file() { close(); }

  /// Replaces whatever bears the name, without following a link, by an empty file with permission 0600. A run that
  /// loses the name to another in this way keeps its own file. False, with errno set, on failure.
  [[nodiscard]] bool create(const std::string& name);

  /// Closes and removes the file, if open. A failure to close is reported on standard error. False when the
  /// file could not be removed.
  bool close();

  bool is_open() const { return handle_ >= 0; }
  int handle() const { return handle_; }
  const std::string& name() const { return name_; }

  /// Each returns the number of bytes moved, which is short only at the end of the file or the disk, or after an error
  /// (-1 when that came before the first byte).
  long write(const void* bytes, std::size_t count);
  long read(void* bytes, std::size_t count);

  /// Returns the new position, or -1, without moving, for one before the start.
  long seek(long position);

  /// Drops the contents and goes to the start.
  void clear();

 private:
  bool still_bears_its_name() const;

  std::string name_;
  int handle_ = -1;
};

}  // namespace varo
