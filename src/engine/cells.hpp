#pragma once

#include <memory>

#include "engine/gradient_structure.hpp"

/// A value cell. It holds a variable's value while a computation is recorded, and its adjoint during the sweep.
struct double_and_int {
  double& xvalue() { return x; }

  double x;
};

/// The cell of a scalar variable, with its link in the list of free cells.
struct dlink {
  dlink* previous() const { return prev; }
  double_and_int* get_address() { return &di; }

  double_and_int di;
  dlink* prev;
};

/// The store of scalar cells: one block, handed out in order and recycled last in, first out.
class dlist {
 public:
  /// Has room for MAX_DLINKS cells, or for as many as the option -mdl gives.
  dlist();

  /// Stops the run unless every cell has been given back.
  ~dlist();

  /// A cell that was never used. Stops the run when none is left.
  dlink* create();

  /// The cell given back last; null when there is none.
  dlink* last_remove() {
    dlink* const cell = last;
    if (cell) last = cell->prev;
    return cell;
  }

  /// Takes a cell back and returns it.
  dlink* append(dlink* cell) {
    if (!cell) refuse_null_cell();
    cell->prev = last;
    return last = cell;
  }

  /// Reports the number of free cells on standard error.
  void check_list() const;

  /// The cells ever handed out, held or free.
  dlink* begin() const { return block_.get(); }
  dlink* end() const { return begin() + nlinks; }

  unsigned capacity() const { return capacity_; }

  dlink* last = nullptr;  ///< The head of the free list.
  unsigned nlinks = 0;    ///< Cells ever handed out.

 private:
  [[noreturn]] static void refuse_null_cell();
  unsigned count_free_cells() const;

  std::unique_ptr<dlink[]> block_;
  unsigned capacity_;
};

/// Moves all the cells that were never used to the free list at once.
void allocate_dvariable_space();

namespace varo {

/// Stops the run when there is no gradient_structure or no cell left.
[[gnu::cold]] dlink* unused_cell();

}  // namespace varo

/// A free cell, which still holds whatever it held.
inline double_and_int* gradnew() {
  dlist* const store = gradient_structure::GRAD_LIST;
  return (store && store->last ? store->last_remove() : varo::unused_cell())->get_address();
}

/// Gives a cell back, unless the store is gone.
inline void gradfree(dlink* cell) {
  if (dlist* const store = gradient_structure::GRAD_LIST) store->append(cell);
}
