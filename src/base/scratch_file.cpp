#include "base/scratch_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <set>

namespace varo {

namespace {

/// Never destroyed: files with static storage may close after the exit handlers have run.
std::set<scratch_file*>& open_files() {
  static std::set<scratch_file*>* const files = [] {
    std::atexit([] {
      while (!open_files().empty()) (*open_files().begin())->close();
    });
    return new std::set<scratch_file*>;
  }();
  return *files;
}

int create_exclusively(const char* name) {
  // Another run may take the name between the two calls.
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (unlink(name) != 0 && errno != ENOENT) break;
    const int handle = open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle >= 0 || errno != EEXIST) return handle;
  }
  return -1;
}

/// With a standard stream closed, a new file would take its number and receive the console's text.
int move_above_standard_streams(int handle) {
  if (handle < 0 || handle > STDERR_FILENO) return handle;
  const int moved = fcntl(handle, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(handle);
  return moved;
}

template <class Byte, class Call>
long transfer(int handle, Byte* bytes, std::size_t count, Call call) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t moved = call(handle, bytes + done, count - done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0 && done == 0) return -1;
    if (moved <= 0) break;
    done += static_cast<std::size_t>(moved);
  }
  return static_cast<long>(done);
}

}  // namespace

bool scratch_file::create(const std::string& name) {
  close();
  name_ = name;
  handle_ = move_above_standard_streams(create_exclusively(name.c_str()));
  if (is_open()) open_files().insert(this);
  return is_open();
}

bool scratch_file::close() {
  if (!is_open()) return true;
  const bool removed = !still_bears_its_name() || unlink(name_.c_str()) == 0;
  if (::close(handle_) != 0) std::cerr << "Error closing file " << name_ << "\n";
  handle_ = -1;
  open_files().erase(this);
  return removed;
}

long scratch_file::write(const void* bytes, std::size_t count) {
  return transfer(handle_, static_cast<const char*>(bytes), count, ::write);
}

long scratch_file::read(void* bytes, std::size_t count) {
  return transfer(handle_, static_cast<char*>(bytes), count, ::read);
}

long scratch_file::seek(long position) { return lseek(handle_, position, SEEK_SET); }

void scratch_file::clear() {
  // Should the truncation fail, the old bytes are only wasted room.
  [[maybe_unused]] const int result = ftruncate(handle_, 0);
  seek(0);
}

bool scratch_file::still_bears_its_name() const {
  struct stat ours, named;
  if (lstat(name_.c_str(), &named) != 0) return false;
  return fstat(handle_, &ours) != 0 || (ours.st_dev == named.st_dev && ours.st_ino == named.st_ino);
}

}  // namespace varo
