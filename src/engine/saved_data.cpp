/*
 * Moves the saved-data stack between one memory buffer and a temporary file. The buffer holds the
 * block at the top; a full one is written out, and popping past its start loads the one before.
 * Each block takes the same space in the file however full it is, so stepping back is one
 * subtraction.
 */
#include "engine/saved_data.hpp"

#include <climits>
#include <cstdlib>

#include "base/fatal.hpp"

namespace {

// A block ends in a spare byte, the length of its data in four bytes (least significant first) and another spare byte.
constexpr unsigned trailer_size = 6;
constexpr unsigned length_size = 4;

[[noreturn]] void refuse_item(std::size_t item_size) {
  varo::fatal(1, "Need to increase gradient_structure::CMPDIF_BUFFER_SIZE to at least", item_size + trailer_size, "\n");
}

char* allocate_block(unsigned long size) {
  if (size <= trailer_size) refuse_item(sizeof(double));
  // Offsets within a block are unsigned, so a larger size could not be addressed.
  void* const block = size <= UINT_MAX ? std::calloc(size, 1) : nullptr;
  if (!block) varo::fatal(1, "Error trying to allocate memory for DF_FILE buffer\n");
  return static_cast<char*>(block);
}

void store_length(char* trailer, unsigned length) {
  for (unsigned k = 0; k < length_size; ++k) trailer[1 + k] = static_cast<char>(length >> 8 * k);
}

// The cast stops a byte above 127 from being extended as a negative number. A length of 1000 is
// stored as 232, 3, 0, 0 and comes back as 3 * 256 + 232.
unsigned stored_length(const char* trailer) {
  unsigned length = 0;
  for (unsigned k = length_size; k > 0; --k) length = length << 8 | static_cast<unsigned char>(trailer[k]);
  return length;
}

}  // namespace

DF_FILE::DF_FILE(unsigned long size)
    : buff(allocate_block(size)), buff_size(static_cast<unsigned>(size)), buff_end(buff_size - trailer_size) {
  file_.create_or_stop(varo::spill_file::name_in(std::getenv("ADTMP1"), "cmpdiff"));
}

DF_FILE::~DF_FILE() {
  std::free(buff);
  file_.log_size();
}

void DF_FILE::write_cmpdif_stack_buffer() {
  // A block may end early because items are not split, so its used length has to travel with it.
  store_length(buff + buff_end, offset);
  if (file_.write_at(block_start_, buff, buff_size) != buff_size) {
    varo::fatal(1, "End of file trying to write to file ", file_.name(), "\n",
                "There is probably no more room on the TMP1 (if defined) device\n",
                "If possible set TMP1 environment string to a device with more room\n");
  }
  block_start_ += buff_size;
}

void DF_FILE::read_cmpdif_stack_buffer(long& lpos) {
  if (lpos < 0) varo::fatal(1, "Error rewinding file in DF_FILE:fread\n");
  if (file_.read_at(lpos, buff, buff_size) != buff_size) {
    varo::fatal(1, "End of file trying to read ", file_.name(), "\n");
  }
  block_start_ = lpos;
  offset = stored_length(buff + buff_end);
}

void DF_FILE::start_next_block(std::size_t item_size) {
  if (item_size > buff_end) refuse_item(item_size);
  write_cmpdif_stack_buffer();
  offset = 0;
}

void DF_FILE::fetch_previous_block(std::size_t item_size) {
  // In the first block this is negative, so popping from an empty stack stops the run in the read.
  long previous = block_start_ - buff_size;
  read_cmpdif_stack_buffer(previous);
  if (item_size > offset) varo::fatal(1, "Error in DF_FILE:fread -- the item read is not one that was written\n");
}

void DF_FILE::keep() {
  // Reading a block back overwrites the buffer, so that must be in the file too.
  kept_in_file_ = block_start_ > 0;
  if (kept_in_file_) write_cmpdif_stack_buffer();
}

// If nothing was spilled, popped bytes still lie in the buffer and moving the offset is enough.
// Otherwise the block is read again, and the earlier offset replaces its stored length, which may
// count later items.
void DF_FILE::return_to(position earlier) {
  if (kept_in_file_) read_cmpdif_stack_buffer(earlier.block_start);
  offset = earlier.offset;
}

void DF_FILE::clear() {
  offset = 0;
  block_start_ = 0;
  kept_in_file_ = false;
  file_.discard();
}
