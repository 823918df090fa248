/*
 * Adds positioned block transfers to a scratch file and remembers two facts for the end: the
 * farthest byte written and whether there is anything to clear. Callers choose the positions; a
 * failed seek is reported as -1, like a failed transfer.
 */
#include "engine/spill_file.hpp"

#include <algorithm>
#include <fstream>

#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "engine/gradient_structure.hpp"

namespace varo {

std::string spill_file::name_in(const char* directory, const char* stem) {
  return (directory ? std::string(directory) + "/" : "") + stem + "." + ad_random_part;
}

void spill_file::create_or_stop(const std::string& name) {
  if (create(name)) return;
  print("Error opening temporary gradient file %s\n", name.c_str());
  stop_run(1);
}

long spill_file::write_at(long position, const void* bytes, std::size_t count) {
  const long written = seek(position) < 0 ? -1 : write(bytes, count);
  largest_size_ = std::max(largest_size_, position + written);
  // Set even after a failed or short write, since part of the block may have reached the file.
  has_contents_ = true;
  return written;
}

long spill_file::read_at(long position, void* bytes, std::size_t count) {
  const long delivered = seek(position) < 0 ? -1 : read(bytes, count);
  // The file is a stack: it stands at the end of what has not been read back.
  if (delivered > 0) seek(position);
  return delivered;
}

void spill_file::discard() {
  if (has_contents_) clear();
  has_contents_ = false;
}

void spill_file::log_size() const {
  if (run_log && option("-fsize")) *run_log << "size of file " << name() << " = " << largest_size_ << std::endl;
}

}  // namespace varo
