// A sweep works in the cells that hold the variables' values. These functions keep the values safe meanwhile.

#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/fatal.hpp"
#include "engine/array_memory.hpp"
#include "engine/tape.hpp"

namespace {

void check_transfer(long moved, unsigned long bytes, const char* action) {
  if (moved == static_cast<long>(bytes)) return;
  varo::fatal(1, "Error trying to ", action, " file ", gradient_structure::GRAD_STACK1->values_file().name(), "\n");
}

}  // namespace

void gradient_structure::save_arrays() {
  const unsigned long bytes = ARR_LIST1->last_offset;
  // A buffer that is large enough is reused. Otherwise the old one is freed first, as its contents
  // are no longer needed; if malloc fails, the recorded size of 0 sends the copy to the file.
  if (bytes > array_save_size_) {
    ARRAY_MEMBLOCK_SAVE.free();
    ARRAY_MEMBLOCK_SAVE = std::malloc(bytes);
    array_save_size_ = ARRAY_MEMBLOCK_SAVE.ptr ? bytes : 0;
  }
  save_var_file_flag = bytes > array_save_size_;
  if (save_var_file_flag) {
    std::cerr << "insufficient memory to allocate space for ARRAY_MEMBLOCK save buffer \n";
    check_transfer(GRAD_STACK1->values_file().write_at(0, ARRAY_MEMBLOCK_BASE.ptr, bytes), bytes, "write");
  } else if (bytes > 0) {
    std::memcpy(ARRAY_MEMBLOCK_SAVE.ptr, ARRAY_MEMBLOCK_BASE.ptr, bytes);
  }
}

void gradient_structure::restore_arrays() {
  // This must equal the size at the time of saving, so array memory must not be taken or released
  // in between.
  const unsigned long bytes = ARR_LIST1->last_offset;
  if (save_var_file_flag) {
    check_transfer(GRAD_STACK1->values_file().read_at(0, ARRAY_MEMBLOCK_BASE.ptr, bytes), bytes, "read");
  } else if (bytes > 0) {
    std::memcpy(ARRAY_MEMBLOCK_BASE.ptr, ARRAY_MEMBLOCK_SAVE.ptr, bytes);
  }
}

void gradient_structure::save_variables() {
  // Allocated once for the list's full capacity, so later calls can reuse it however many cells
  // are listed.
  if (!variables_save) variables_save = static_cast<double*>(std::calloc(GRAD_LIST->capacity(), sizeof(double)));
  if (!variables_save) varo::fatal(1, "insufficient memory to allocate space for dvariables save buffer \n");
  double* saved = variables_save;
  for (const dlink& cell : *GRAD_LIST) *saved++ = cell.di.x;
}

void gradient_structure::restore_variables() {
  const double* saved = variables_save;
  // Values are matched to cells by order alone, so the list must not change between saving and
  // restoring.
  for (dlink& cell : *GRAD_LIST) cell.di.x = *saved++;
}

void gradient_structure::release_saved_values() {
  std::free(std::exchange(variables_save, nullptr));
  ARRAY_MEMBLOCK_SAVE.free();
  // Size 0 makes the next save_arrays() allocate afresh.
  array_save_size_ = 0;
}
