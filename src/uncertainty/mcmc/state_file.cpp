#include "uncertainty/mcmc/state_file.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "arrays/io.hpp"
#include "framework/ad_comm.hpp"

namespace varo {

namespace {

constexpr std::uintmax_t header_bytes = sizeof(std::int32_t);

std::string state_file_name() { return ad_comm::program_file(".psv"); }

std::uintmax_t bytes_of_states() {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(state_file_name(), error);
  return error || size < header_bytes ? 0 : size - header_bytes;
}

/// Says why when it cannot.
bool can_be_extended(int state_length) {
  const state_file_reader old(state_length);
  if (!old.is_open()) {
    std::cerr << "Error trying to open file" << old.name() << " for mcrestart\n";
  } else if (old.state_length() != state_length) {
    std::cerr << "wrong number of independent variables in" << old.name();
  } else {
    return true;
  }
  std::cerr << " I am starting a new file " << std::endl;
  return false;
}

/// What a run left of its last state when it was killed would shift all the values written after it.
void drop_incomplete_state(int state_length) {
  const std::uintmax_t bytes = bytes_of_states();
  const std::uintmax_t surplus = bytes % (state_length * sizeof(double));
  if (surplus == 0) return;
  std::error_code error;
  std::filesystem::resize_file(state_file_name(), header_bytes + bytes - surplus, error);
  if (error) fatal(1, "Error trying to write file ", state_file_name(), "\n");
}

/// The states cannot be saved elsewhere, so a file that cannot be opened ends the run.
void stop_unless_it_opens(std::ios::openmode mode) {
  if (!std::ofstream(state_file_name(), mode)) fatal(1, "Error trying to open file", state_file_name(), "\n");
}

}  // namespace

state_file_reader::state_file_reader(int expected_length) : name_(state_file_name()), file_(name_.c_str()) {
  if (!(file_ >> state_length_)) return;
  const std::uintmax_t bytes = bytes_of_states();
  const bool too_long = state_length_ != expected_length && bytes > 0 && bytes < state_length_ * sizeof(double);
  if (state_length_ < 1 || too_long) fatal(1, "Error -- damaged count ", state_length_, " in file ", name_, "\n");
}

bool state_file_reader::read(const dvector& state) { return !(file_ >> state).fail(); }

state_file_writer::state_file_writer(int state_length, opening how) {
  if (how == opening::extend && can_be_extended(state_length)) {
    drop_incomplete_state(state_length);
    stop_unless_it_opens(std::ios::binary | std::ios::app);
    file_.emplace(state_file_name(), std::ios::binary | std::ios::app);
  } else {
    stop_unless_it_opens(std::ios::binary);
    file_.emplace(state_file_name());
    *file_ << state_length;
  }
}

void state_file_writer::write(const dvector& state) {
  // Checking flushes the file, so it waits until a failure shows.
  if (!(*file_ << state)) file_->check();
}

}  // namespace varo
