/*
 * Turns a recording into derivatives by running the tape backwards in the very cells that hold the
 * variables' values. A sweep seeds the newest result with 1, runs down to the point where the
 * independent variables were registered, and reads their adjoints there. gradcalc does this once
 * and consumes the tape; the Jacobian keeps the recording and returns to each dependent variable's
 * position for a row of its own. A value_guard must be in place before the seeding, which
 * overwrites the values.
 */
#include "engine/sweep.hpp"

#include <algorithm>
#include <iomanip>

#include "arrays/dvector.hpp"
#include "arrays/io.hpp"
#include "base/fatal.hpp"
#include "engine/array_memory.hpp"
#include "engine/dependents.hpp"
#include "engine/independents.hpp"
#include "engine/tape.hpp"

namespace {

using engine = gradient_structure;

grad_stack& tape() { return *engine::GRAD_STACK1; }

/// Gives the variables their values back at the end of its scope, if that has been asked for.
class value_guard {
 public:
  value_guard() {
    if (!active_) return;
    engine::save_arrays();
    engine::save_variables();
  }
  ~value_guard() {
    if (!active_) return;
    engine::restore_arrays();
    engine::restore_variables();
  }

 private:
  // Copied once, so that the destructor restores exactly when the constructor saved, even if the
  // flag changes meanwhile.
  const bool active_ = engine::save_var_flag;
};

/// Makes every adjoint 0 but that of the newest result, which is 1.
void seed_adjoints() {
  double* const result = tape().newest().dep_addr;
  if (!result) varo::fatal(1, "Error -- the last operation recorded before the reverse sweep has no scalar result\n");
  for (dlink& cell : *engine::GRAD_LIST) cell.di.x = 0;
  std::fill_n(engine::get_ARRAY_MEMBLOCK_BASE(), engine::ARR_LIST1->cells_ever_used(), 0.0);
  *result = 1;
}

/// Sweeps as far back as the registration of the independent variables and reads their adjoints. Any further, their
/// cells belong to other values.
void sweep_for_gradient(int nvar, const dvector& g) {
  const indvar_offset_list& independents = *engine::INDVAR_LIST;
  // With nothing recorded since the registration, the derivatives are 0 rather than whatever the
  // cells hold.
  const bool recorded_since = tape().size() > independents.entries_before;
  if (tape().size() > 0) seed_adjoints();
  tape().sweep_down_to(independents.entries_before);
  for (int k = 0; k < nvar; ++k) g(g.indexmin() + k) = recorded_since ? *independents.get_address(k) : 0;
}

// Positions count entries of the recording just dropped. Were entries_before left at 40, a new
// recording of 30 entries would look as if nothing followed the registration and give a zero
// gradient.
void forget_tape_positions() {
  engine::INDVAR_LIST->entries_before = 0;
  engine::DEPVARS_INFO->positions.clear();
}

void write_jacobian_rows(int nvar, std::ostream& out) {
  const dvector row(1, nvar);
  const value_guard values;
  tape().keep();
  engine::fp->keep();
  for (const auto& dependent : engine::DEPVARS_INFO->positions) {
    tape().return_to(dependent.entries);
    engine::fp->return_to(dependent.saved_data);
    sweep_for_gradient(nvar, row);
    out << std::setprecision(10) << row << std::endl;
  }
}

}  // namespace

void gradcalc(int nvar, const dvector& g) {
  if (nvar != 0 && nvar != engine::NVAR) varo::fatal(1, "nvar != NVAR in gradcalc\n");
  engine::TOTAL_BYTES = engine::PREVIOUS_TOTAL_BYTES = 0;
  if (nvar > 0 && nvar > g.indexmax() - g.indexmin() + 1) {
    varo::fatal(1, "gradient vector size is less than the number of variables\n");
  }
  if (engine::instances == 0 || tape().size() == 0) {
    for (int i = g.indexmin(); i <= g.indexmax(); ++i) g(i) = 0;
    return;
  }
  const value_guard values;
  sweep_for_gradient(nvar, g);
  // g must be read before this, as the older entries use the variables' cells for other values.
  tape().sweep_down_to(0);
  tape().restart();
  forget_tape_positions();
}

void gradient_structure::jacobcalc(int nvar, std::ostream& out) {
  if (nvar > NVAR) varo::fatal(1, "nvar > NVAR in jacobcalc\n");
  if (instances > 0 && DEPVARS_INFO->depvar_count() > 0) write_jacobian_rows(nvar, out);
  reset_gradient_stack();
}

void jacobcalc(int nvar, std::ostream& out) { engine::jacobcalc(nvar, out); }

void reset_gradient_stack() {
  if (engine::instances == 0) return;
  tape().clear();
  engine::fp->clear();
  forget_tape_positions();
}
