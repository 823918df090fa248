/*
 * Builds and tears down the state that a recording shares, from the cell stores and the tape to
 * the saved data, all reached through static members. Sizes come from the constructor's argument,
 * from setters called beforehand, and from the options -ndv, -mdl and -mno, which override the
 * setters. Destruction leaves the component pointers null, which gradfree and release_piece take
 * as the sign that there is nothing left to give back to. Only one object may exist at a time, but
 * another may follow once it is destroyed.
 */
#include "engine/gradient_structure.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "engine/array_memory.hpp"
#include "engine/cells.hpp"
#include "engine/dependents.hpp"
#include "engine/independents.hpp"
#include "engine/saved_data.hpp"
#include "engine/tape.hpp"

namespace {

using engine = gradient_structure;

/// A component that already exists is kept, with the complaint.
template <class Component, class... Arguments>
void create(Component*& component, const char* name, const char* complaint, Arguments... arguments) {
  if (component) {
    std::cerr << complaint;
    return;
  }
  component = new (std::nothrow) Component(arguments...);
  memory_allocate_error(name, component);
}

template <class Component>
void destroy(Component*& component) {
  if (!component) {
    null_ptr_err_message();
    varo::stop_run(1);
  }
  // The pointer is null before the destructor runs, so nothing called from there can reach the
  // component through it.
  delete std::exchange(component, nullptr);
}

void create_dependents_and_saved_data() {
  const char* const complaint = "  0 Trying to allocate to a non NULL pointer in gradient_structure\n";
  if (const auto capacity = varo::option("-ndv").positive_integer()) engine::NUM_DEPENDENT_VARIABLES = *capacity;
  create(engine::DEPVARS_INFO, "DEPVARS_INFO", complaint, engine::NUM_DEPENDENT_VARIABLES);
  create(engine::fp, "fp", complaint, static_cast<unsigned long>(engine::CMPDIF_BUFFER_SIZE));
}

// A size of 0 still allocates one byte, so that a null block means failure or a negative size.
// With that size take_from_top refuses every piece.
void create_array_memory(long size) {
  create(engine::ARR_LIST1, "ARR_LIST1", "  2 Trying to allocate to a non NULL pointer in gradient structure \n");
  engine::ARRAY_MEMBLOCK_SIZE = static_cast<unsigned long>(size);
  // The C allocator aligns the block, and leaves its pages untouched until they are used.
  engine::ARRAY_MEMBLOCK_BASE = size < 0 ? nullptr : std::calloc(std::max(size, 1L), 1);
  if (!engine::ARRAY_MEMBLOCK_BASE.ptr) varo::fatal(1, "insufficient memory to allocate space for ARRAY_MEMBLOCKa\n");
}

void destroy_array_memory() {
  if (!engine::ARRAY_MEMBLOCK_BASE.ptr) varo::fatal(1, "Trying to farfree a NULL pointer in ~gradient_structure\n");
  // The block can go before the list, because ~arr_list deletes the records without touching the
  // cells.
  engine::ARRAY_MEMBLOCK_BASE.free();
  destroy(engine::ARR_LIST1);
}

void create_tape() {
  create(engine::GRAD_STACK1, "GRAD_STACK1", " 3 Trying to allocate to a non NULL pointer\n");
  // Points into the tape's own memory, so it is valid only as long as GRAD_STACK1 is.
  engine::hessian_ptr = reinterpret_cast<double*>(engine::GRAD_STACK1->true_ptr_first);
}

void create_independents() {
  // Unlike in create, a list that already exists stops the run.
  if (engine::INDVAR_LIST) varo::fatal(1, "  4 Trying to allocate to a non NULL pointer in gradient structure \n");
  if (const auto capacity = varo::option("-mno").single_integer()) {
    if (*capacity < 0) varo::fatal(1, "The value of -mno must not be negative\n");
    engine::MAX_NVAR_OFFSET = static_cast<unsigned>(*capacity);
  }
  engine::INDVAR_LIST = new (std::nothrow) indvar_offset_list(engine::MAX_NVAR_OFFSET);
  memory_allocate_error("INDVAR_LIST", engine::INDVAR_LIST);
}

template <class Size>
void set_before_construction(Size& member, const char* name, Size size) {
  engine::check_set_error(name);
  member = size;
}

}  // namespace

gradient_structure::gradient_structure(long size) {
  NVAR = 0;
  fill_ad_random_part();
  if (instances++ > 0) {
    varo::fatal(1, "More than one gradient_structure object has been declared.\n",
                "  Only one gradient_structure object can exist. Check the scope\n", "  of the objects declared.\n");
  }
  create_dependents_and_saved_data();
  create(GRAD_LIST, "GRAD_LIST", "  1 Trying to allocate to a non NULL pointer in gradient structure \n");
  create_array_memory(size);
  create_tape();
  create_independents();
  create_rings();
  // Registered after the files' own exit handler, so that it runs while they are still open.
  [[maybe_unused]] static const int registered = std::atexit(cleanup_temporary_files);
}

gradient_structure::~gradient_structure() {
  NVAR = 0;
  // Whatever holds scalar cells must let go of them before GRAD_LIST is destroyed, since ~dlist
  // stops the run unless all have been given back.
  release_saved_values();
  destroy_rings();
  destroy(INDVAR_LIST);
  destroy(GRAD_STACK1);
  hessian_ptr = nullptr;
  destroy_array_memory();
  destroy(GRAD_LIST);
  --instances;
  destroy(DEPVARS_INFO);
  if (!fp) varo::fatal(1, "Trying to close stream referenced by a NULL pointer\n in ~gradient_structure\n");
  destroy(fp);
}

void gradient_structure::check_set_error(const char* name) {
  if (instances == 0) return;
  varo::fatal(1, "Error -- variable '", name, "' must be set before\ndeclaration of gradient_structure object.\n");
}

void gradient_structure::set_NUM_RETURN_ARRAYS(int rings) {
  set_before_construction(NUM_RETURN_ARRAYS, "NUM_RETURN_ARRAYS", rings);
}

void gradient_structure::set_CMPDIF_BUFFER_SIZE(long bytes) {
  set_before_construction(CMPDIF_BUFFER_SIZE, "CMPDIF_BUFFER_SIZE", bytes);
}

void gradient_structure::set_GRADSTACK_BUFFER_SIZE(long entries) {
  set_before_construction(GRADSTACK_BUFFER_SIZE, "GRADSTACK_BUFFER_SIZE", entries);
}

void gradient_structure::set_MAX_NVAR_OFFSET(unsigned variables) {
  set_before_construction(MAX_NVAR_OFFSET, "MAX_NVAR_OFFSET", variables);
}

void gradient_structure::set_MAX_DLINKS(int cells) { set_before_construction(MAX_DLINKS, "MAX_DLINKS", cells); }

// Takes effect at the next construction, since DEPVARS_INFO fixes its capacity when created. A
// value of 0 gets the message and is stored as 1.
void gradient_structure::set_NUM_DEPENDENT_VARIABLES(int variables) {
  if (variables < 1) {
    std::cerr << " Error in gradient_structure::set_NUM_DEPENDENT_VARIABLES(int i)\n value of i must be >= 1\n";
  }
  NUM_DEPENDENT_VARIABLES = std::max(variables, 1);
}

void gradient_structure::set_ARRAY_MEMBLOCK_SIZE(unsigned long) {
  varo::fatal(1, " This is not the way to set the ARRAY_MEMBLOCK_SIZE -- sorry\n",
              " You set it by declaring the number of bytes you want in the\n",
              " declaration  gradient_structure gs(num_bytes)\n in your program .. the default value is 100000L\n");
}

// Counts from the previous call: if TOTAL_BYTES was 500 then and is 800 now, this returns 300, and
// a further call at once gives 0.
long gradient_structure::NUM_GRADSTACK_BYTES_WRITTEN() {
  return TOTAL_BYTES - std::exchange(PREVIOUS_TOTAL_BYTES, TOTAL_BYTES);
}

// May run at exit with an object still alive or with none. Deleting a null fp does nothing, and
// the tape only has its files closed.
void cleanup_temporary_files() {
  delete std::exchange(engine::fp, nullptr);
  if (engine::GRAD_STACK1) engine::GRAD_STACK1->close_files();
}

void null_ptr_err_message() { std::cerr << "Trying to delete a NULL pointer in ~gradient_structure\n"; }

// The text must not be empty, since the index is its length less one.
char lastchar(const char* text) { return text[std::strlen(text) - 1]; }
