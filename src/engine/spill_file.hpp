#pragma once

#include <cstddef>
#include <string>

#include "base/scratch_file.hpp"

namespace varo {

/// One of the engine's temporary files, which take whole blocks that do not fit in memory.
class spill_file : public scratch_file {
 public:
  /// "directory/stem.tmp", or "stem.tmp" when the directory is null.
  static std::string name_in(const char* directory, const char* stem);

  /// Creates the file, or says so through ad_printf and stops the run.
  void create_or_stop(const std::string& name);

  /// Each returns the number of bytes moved, or -1.
  long write_at(long position, const void* bytes, std::size_t count);
  long read_at(long position, void* bytes, std::size_t count);

  /// Drops the contents. Costs nothing when there are none.
  void discard();

  /// Under the option -fsize, writes the largest size that the file reached to the run's log.
  void log_size() const;

 private:
  long largest_size_ = 0;
  bool has_contents_ = false;
};

}  // namespace varo
