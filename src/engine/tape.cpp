/*
 * Keeps the recorded operations in a memory buffer, moves blocks of them to two files when it
 * fills, and brings them back newest first for the reverse sweep. spilled_ ties this together: an
 * entry in the window has the number spilled_ plus its buffer index, and the block's file position
 * follows from it too. Writing raises spilled_ after the transfer, reading lowers it before.
 * keep() and return_to() let one recording be swept repeatedly, provided that return_to() comes
 * before each sweep.
 */
#include "engine/tape.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/fatal.hpp"
#include "engine/adjoints.hpp"

namespace {

// Of a buffer longer than the first number, only as many entries as the second are spilled at a time.
constexpr long longest_whole_window = 10000;
constexpr long narrowed_window = 5000;

grad_stack_entry* allocate_entries(long count) {
  if (count < 1) varo::fatal(1, "Need to increase gradient_structure::GRADSTACK_BUFFER_SIZE to at least 1\n");
  void* const buffer = std::calloc(count, sizeof(grad_stack_entry));
  if (!buffer) {
    varo::fatal(1, "Memory allocation error in grad_stack constructor\n", " trying to allocate ",
                count * sizeof(grad_stack_entry), " bytes\n");
  }
  return static_cast<grad_stack_entry*>(buffer);
}

void create_in_second_directory(varo::spill_file& file, const char* stem) {
  const char* const directory = std::getenv("ADTMP1");
  if (file.create(varo::spill_file::name_in(directory && *directory ? directory : nullptr, stem))) return;
  std::perror("Error opening temporary gradient file");
  varo::fatal(1, "  Attempting to open ", file.name(), "\n");
}

}  // namespace

// restart() comes last, because it selects the first file and takes over its handle, which must be
// open by then.
grad_stack::grad_stack() : true_length(gradient_structure::GRADSTACK_BUFFER_SIZE) {
  gradient_structure::TOTAL_BYTES = gradient_structure::PREVIOUS_TOTAL_BYTES = 0;
  true_ptr_first = allocate_entries(true_length);
  ptr_last = true_ptr_first + true_length - 1;
  create_gradfile();
  restart();
}

grad_stack::~grad_stack() {
  for (const varo::spill_file* file : {&first_file_, &second_file_, &values_file_}) file->log_size();
  close_files();
  std::free(true_ptr_first);
  ptr = ptr_last = nullptr;
}

void grad_stack::create_gradfile() {
  first_file_.create_or_stop(varo::spill_file::name_in(std::getenv("ADTMP"), "gradfil1"));
  create_in_second_directory(values_file_, "varssave");
  create_in_second_directory(second_file_, "gradfil2");
}

void grad_stack::close_files() {
  for (varo::spill_file* file : {&first_file_, &second_file_, &values_file_}) file->close();
}

// Old blocks may stay in the files: a new recording writes from position 0 again. With end_pos1 at
// its maximum, blocks go to the first file until a write falls short.
void grad_stack::restart() {
  widen_window();
  ptr = ptr_first;
  spilled_ = 0;
  end_pos1 = LONG_MAX;
  kept_in_files_ = false;
  select(first_file_);
}

void grad_stack::clear() {
  restart();
  first_file_.discard();
  second_file_.discard();
}

// The window.

void grad_stack::set_gbuffer_pointers() {
  // In a buffer of 12000 entries the window becomes the last 5000, from index 7000 on, and the
  // first 7000 stay in memory. A second call changes nothing, since 5000 is below the limit.
  if (length <= longest_whole_window) return;
  ptr_first += length - narrowed_window;
  length = narrowed_window;
}

void grad_stack::widen_window() {
  ptr_first = true_ptr_first;
  length = true_length;
}

// The two files hold one run of blocks: its first end_pos1 bytes in the first file, the rest in the second.

void grad_stack::select(varo::spill_file& file) {
  current_file_ = &file;
  _GRADFILE_PTR = file.handle();
}

void grad_stack::increment_current_gradfile_ptr() {
  if (current_file_ == &second_file_) {
    varo::fatal(1, "Attempted to open a third gradient file -- There is\n",
                "probably no more room on the TMP1 (if defined) device\n",
                "if possible set TMP1 environment string to a device with more room\n");
  }
  // The block that failed becomes the first of the second file: with end_pos1 equal to its offset,
  // locate_window() yields position 0 there.
  end_pos1 = spilled_bytes();
  select(second_file_);
}

int grad_stack::decrement_current_gradfile_ptr() {
  if (current_file_ == &first_file_) return -1;
  select(first_file_);
  return 0;
}

/// Selects the file in which the window's block belongs and returns its position there.
long grad_stack::locate_window() {
  const bool in_first = spilled_bytes() < end_pos1;
  select(in_first ? first_file_ : second_file_);
  return in_first ? spilled_bytes() : spilled_bytes() - end_pos1;
}

// Spilling.

void grad_stack::spill() { gradient_structure::GRAD_STACK1->write_grad_stack_buffer(); }

long grad_stack::write_window() {
  const long position = locate_window();
  return current_file_->write_at(position, ptr_first, window_bytes());
}

void grad_stack::write_grad_stack_buffer() {
  set_gbuffer_pointers();
  long written = write_window();
  if (written != window_bytes()) {
    std::cout << "Wrote " << written << " not " << window_bytes() << std::endl;
    increment_current_gradfile_ptr();
    written = write_window();
  }
  if (written != window_bytes()) {
    std::perror("Error writing to temporary gradient stack file");
    varo::fatal_without_hook("   File name: ", get_gradfile_name(), "\n   Attempting to write ", window_bytes(),
                             " bytes; wrote ", written, ".\n");
  }
  gradient_structure::TOTAL_BYTES += window_bytes();
  spilled_ += length;
  ptr = ptr_first;
}

// Reading back.

/// Replaces the window by the block before it, and puts ptr past its end.
void grad_stack::read_window() {
  spilled_ -= length;
  const long position = locate_window();
  if (current_file_->seek(position) < 0) {
    varo::fatal(1, "Error positioning temporary gradient file ", get_gradfile_name(), " after open.\n");
  }
  const long delivered = current_file_->read_at(position, ptr_first, window_bytes());
  if (delivered < 0) {
    std::perror("IO error trying to read temporary gradient file\n");
    varo::stop_run(1);
  }
  if (delivered < window_bytes()) {
    std::perror("End of file encountered trying to read temporary gradient file\n");
    varo::fatal_on_stdout(1, "Read ", delivered, "bytes from temp. grad. file\n");
  }
  ptr = ptr_last + 1;
}

int grad_stack::read_grad_stack_buffer(long& lpos) {
  if (spilled_ == 0 && ptr_first == true_ptr_first) {
    lpos = 0;
    return 0;
  }
  // Marks the window as used up, so that newest() has to fetch older entries.
  ptr = ptr_first;
  ptr = &newest();
  lpos = locate_window();
  return 1;
}

grad_stack_entry& grad_stack::newest() {
  if (ptr <= ptr_first) {
    if (spilled_ > 0) {
      read_window();
    } else {
      // Nothing is left in the files, so the older entries are those below the narrowed window;
      // ptr can now go on down into them.
      widen_window();
    }
  }
  return ptr[-1];
}

void grad_stack::sweep_down_to(long entries) {
  while (size() > entries) {
    newest();
    // Each pass stops at the window's start or at the target, whichever is higher. With 10000
    // entries in the files and a window from index 7000, a target of 18000 stops at index 8000; a
    // target of 0 stops at 7000, and the next pass reads a block.
    varo::run_entries_down_to(true_ptr_first + std::max(entries - spilled_, ptr_first - true_ptr_first));
  }
}

// Several sweeps of one recording.

void grad_stack::keep() {
  // Reading a block back overwrites the window, so that must be in the files too.
  kept_in_files_ = spilled_ > 0;
  // Writes the window whole, filled or not, so size() may be too large until return_to() sets it.
  if (kept_in_files_) write_grad_stack_buffer();
}

void grad_stack::return_to(long entries) {
  spilled_ = 0;
  if (kept_in_files_) {
    set_gbuffer_pointers();
    const long beyond_resident = entries - (true_length - length);
    if (beyond_resident > 0) {
      // Rounds up to whole blocks. With a buffer of 12000, a window of 5000 and 19000 entries,
      // 12000 lie beyond the 7000 resident ones, giving 15000; read_window() lowers that to 10000
      // and loads the third block, and ptr ends at index 9000.
      spilled_ = (beyond_resident + length - 1) / length * length;
      read_window();
    }
  }
  ptr = true_ptr_first + (entries - spilled_);
}
