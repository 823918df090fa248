/*
 * Sets up the store of scalar cells, serves cells for their first use and checks the count at the
 * end. Fresh cells come from the block in order, counted by nlinks, while those given back wait in
 * the list at last, which gradnew tries first. When the store is destroyed, that list must hold
 * exactly nlinks cells.
 */
#include "engine/cells.hpp"

#include <algorithm>
#include <new>

#include "base/command_line.hpp"
#include "base/fatal.hpp"

namespace {

void read_capacity_option() {
  if (const auto cells = varo::option("-mdl").single_integer()) gradient_structure::MAX_DLINKS = *cells;
}

}  // namespace

dlist::dlist() {
  read_capacity_option();
  capacity_ = static_cast<unsigned>(std::max(gradient_structure::MAX_DLINKS, 0));
  block_.reset(new (std::nothrow) dlink[capacity_]);
  memory_allocate_error("GRAD_LIST", block_.get());
}

dlist::~dlist() {
  const unsigned free_cells = count_free_cells();
  if (free_cells == nlinks) return;
  varo::fatal(1, "In ~dlist() number of links destroyed not equal to number created\n", " The number created was ",
              nlinks, " The number destroyed was ", free_cells, "\n");
}

dlink* dlist::create() {
  if (nlinks == capacity_) varo::fatal(1, "Need to increase the maximum number of dlinks\n");
  // The block is allocated uninitialised, so clearing here gives the cells between begin() and
  // end() a defined value.
  return &(block_[nlinks++] = dlink{});
}

void dlist::check_list() const {
  const unsigned free_cells = count_free_cells();
  if (free_cells > nlinks) {
    std::cerr << "In check_list() number of links > number created\n The number created was " << nlinks << "\n";
  }
  std::cerr << "In check_list() number of free links is " << free_cells;
}

void dlist::refuse_null_cell() { varo::fatal(1, "NULL pointer passed to  dlist::append()\n"); }

// Counts to nlinks + 1 at most: with 3 cells handed out, a loop gives 4, which no intact list can.
unsigned dlist::count_free_cells() const {
  unsigned count = 0;
  // A cell given back twice closes the list into a loop.
  for (const dlink* cell = last; cell && count <= nlinks; cell = cell->prev) ++count;
  return count;
}

void allocate_dvariable_space() {
  read_capacity_option();
  std::cout << sizeof(dlink) << std::endl;
  // The cell created last ends up at the head of the list, so gradnew hands it out first.
  dlist* const store = gradient_structure::GRAD_LIST;
  while (store && store->nlinks < store->capacity()) store->append(store->create());
}

dlink* varo::unused_cell() {
  if (!gradient_structure::GRAD_LIST) {
    fatal(1, "Error -- you are trying to create a dvariable object when there is \n",
          "no object of type gradient_structure in scope \n");
  }
  return gradient_structure::GRAD_LIST->create();
}
