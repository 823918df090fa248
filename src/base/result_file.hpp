#pragma once

#include <fstream>
#include <string>

#include "base/fatal.hpp"

namespace varo {

/// An output file that must not be lost. When it cannot be opened, or has not been fully written by the time it is
/// checked, closed or destroyed, it is named on standard error and the run stops with status 1.
template <class Stream = std::ofstream>
class result_file : public Stream {
 public:
  /// The mode, if any, goes to the stream's open().
  template <class... Mode>
  explicit result_file(const std::string& name, Mode... mode) : name_(name) {
    this->open(name.c_str(), mode...);
    if (this->fail()) fatal(1, "Error trying to open file ", name_, "\n");
  }

  ~result_file() override {
    if (this->is_open()) close();
  }

  /// Makes sure that everything written so far has reached the file.
  void check() {
    this->flush();
    stop_after_failure();
  }

  void close() {
    Stream::close();
    stop_after_failure();
  }

 private:
  void stop_after_failure() const {
    if (this->fail()) fatal(1, "Error trying to write file ", name_, "\n");
  }

  std::string name_;
};

}  // namespace varo
