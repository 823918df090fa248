/*
 * Keeps the addresses of the independent variables' cells in a table allocated once at a fixed
 * capacity. Each registration fills it again from index 0 and notes the tape's size at that
 * moment.
 */
#include "engine/independents.hpp"

#include <new>

#include "base/fatal.hpp"
#include "engine/cells.hpp"
#include "engine/tape.hpp"

indvar_offset_list::indvar_offset_list(unsigned capacity) : address(new (std::nothrow) double*[capacity]) {
  memory_allocate_error("INDVAR_LIST->address", address.get());
}

void varo::register_independents(double_and_int* first, unsigned count) {
  // Without a structure there is neither a table nor a tape to use.
  if (gradient_structure::instances == 0) return;
  if (count > gradient_structure::MAX_NVAR_OFFSET) {
    fatal(21, "Current maximum number of independent variables is ", gradient_structure::MAX_NVAR_OFFSET, "\n",
          "  You need to increase the global variable MAX_NVAR_OFFSET to ", count, "\n",
          "  This can be done by putting the line\n", "    'gradient_structure::set_MAX_NVAR_OFFSET(", count, ");'\n",
          "  before the declaration of the gradient_structure object.\n",
          " or use the -mno 1149 command line option in Varostat\n");
  }
  indvar_offset_list& list = *gradient_structure::INDVAR_LIST;
  // A shorter registration leaves old addresses beyond count, so NVAR bounds the valid ones.
  for (unsigned k = 0; k < count; ++k) list.put_address(k, &first[k].x);
  list.entries_before = gradient_structure::GRAD_STACK1->size();
  gradient_structure::NVAR = count;
}
