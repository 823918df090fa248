/*
 * Decides where the packed triangle lives, in borrowed memory or in its own vector, and copies it
 * to and from a scratch file. Both sized allocations go through place(), which releases the former
 * memory first. save() and restore() work on the current n and ptr, so the store must keep its
 * size between them.
 */
#include "minimizers/dfsdmat.hpp"

#include <algorithm>
#include <cstdint>

#include "base/fatal.hpp"
#include "engine/gradient_structure.hpp"
#include "engine/tape.hpp"
#include "text/unformatted_streams.hpp"

void dfsdmat::place(int order, double* offered, std::size_t offered_bytes) {
  allocate();
  n = std::max(order, 0);
  // Order 3 needs 6 doubles, which is 48 bytes where a double takes 8; with fewer on offer the
  // vector is used.
  if (offered_bytes > 0 && elements_in_rows(n) * sizeof(double) <= offered_bytes) {
    ptr = offered;
  } else {
    own_memory_.resize(elements_in_rows(n));
    ptr = own_memory_.data();
  }
}

void dfsdmat::allocate(int order) {
  const grad_stack* const tape = gradient_structure::GRAD_STACK1;
  const bool offered = tape && gradient_structure::get_USE_FOR_HESSIAN();
  place(order, gradient_structure::hessian_ptr, offered ? tape->true_length * sizeof(grad_stack_entry) : 0);
  // For a nonempty matrix, an empty vector tells that place() took the tape's buffer, which
  // recording would overwrite.
  disk_save_flag = offered && own_memory_.empty();
}

void dfsdmat::allocate(int order, const gradient_structure&) {
  place(order, gradient_structure::get_ARRAY_MEMBLOCK_BASE(), gradient_structure::ARRAY_MEMBLOCK_SIZE);
}

void dfsdmat::allocate() {
  // Assigning a new vector gives the memory back, which clear() would not.
  own_memory_ = std::vector<double>();
  ptr = nullptr;
  n = 0;
}

void dfsdmat::deallocate() {
  allocate();
  tmp_file.close();
}

void dfsdmat::save() {
  if (!tmp_file.is_open() && !tmp_file.create("fmm_tmp.tmp")) {
    varo::fatal(1, "error trying to open temporary hessian file\n");
  }
  const std::int32_t order = n;
  const long bytes = elements_in_rows(n) * sizeof(double);
  tmp_file.seek(0);
  if (tmp_file.write(&order, sizeof order) != sizeof order || tmp_file.write(ptr, bytes) != bytes) {
    varo::fatal(1, "Error writing to temporary hess file in dfsdmat::save()\n");
  }
}

void dfsdmat::restore() {
  std::int32_t order = 0;
  const long bytes = elements_in_rows(n) * sizeof(double);
  tmp_file.seek(0);
  if (tmp_file.read(&order, sizeof order) != sizeof order || order != n || tmp_file.read(ptr, bytes) != bytes) {
    varo::fatal(1, "Error reading from temporary hess file in dfsdmat::save()\n");
  }
  // The next save() then has to create the file again.
  tmp_file.close();
}

uostream& operator<<(uostream& out, const dfsdmat& m) {
  for (const double element : m) out << element;
  return out;
}

uistream& operator>>(uistream& in, const dfsdmat& m) {
  for (double& element : m) in >> element;
  return in;
}
