/*
 * Keeps the registry of parameter objects and moves their values to and from one flat vector. The
 * flat-vector operations share a walk over the active objects, with an index ii that starts at 1
 * and that an object moves past its own entries. The layout thus depends on which objects are
 * active and in what order they are visited, so a vector must be unpacked with the same objects
 * active as when it was packed.
 */
#include "framework/parameters/initial_params.hpp"

#include <algorithm>

#include "base/fatal.hpp"
#include "framework/parameters/shareinfo.hpp"
#include "variables/dvar_vector.hpp"

namespace {

/// Calls action(object, ii) for the active objects with one running index, and returns the number of entries passed.
template <class Action>
int along_flat_vector(Action action) {
  // Two objects with 3 and 2 entries move ii from 1 to 4 to 6, and the result is 5.
  int ii = 1;
  initial_params::for_each_active([&](initial_params& object) { action(object, ii); });
  return ii - 1;
}

void unpack(initial_params& object, const dvar_vector& x, int& ii, const prevariable& pen) {
  if (object.share_flags) return object.shared_set_value(x, ii, pen);
  object.set_value(x, ii, pen);
}

void pack(const initial_params& object, const dvector& x, int& ii) {
  if (object.share_flags) return object.shared_set_value_inv(x, ii);
  object.set_value_inv(x, ii);
}

void switch_all(void (initial_params::*operation)()) {
  initial_params::for_each_registered([operation](initial_params& object) { (object.*operation)(); });
}

}  // namespace

initial_params::initial_params() = default;
initial_params::~initial_params() = default;

void initial_params::allocate(int phase) {
  varsptr.add_to_list(this);
  ++num_initial_params;
  set_phase_start(phase);
  max_number_phases = std::max(max_number_phases, phase);
}

void initial_params::add_to_list() {
  if (num_initial_params >= max_num_initial_params) {
    varo::fatal(1, " This version of VARO only supports ", max_num_initial_params, " initial parameter objects\n");
  }
  // Through the list's own count, or the next allocate() would take the same place.
  varsptr.add_to_list(this);
  ++num_initial_params;
}

bool initial_params::is_active() const {
  // Without sharing, an object is active once the current phase has reached its start: a start of
  // 2 is inactive in phase 1 and active from phase 2 on. A negative start keeps it inactive.
  return share_flags ? shared_size_count() > 0 : withinbound(0, phase_start, current_phase);
}

// The four sharing functions here stop the run, so a class that is to accept share flags must
// override them.
void initial_params::setshare(const index_type&, const index_type&) {
  varo::fatal(1, " setshare not yet defined for this class \n");
}

int initial_params::shared_size_count() const {
  varo::fatal(1, " Error -- shared_size_count not defined for this class\n");
}

void initial_params::shared_set_value(const dvar_vector&, int&, const prevariable&) { varo::stop_run(1); }

void initial_params::shared_set_value_inv(const dvector&, int&) const {
  varo::fatal(1, " Error -- shared_scaled_set_value_inv not defined for this class\n");
}

int initial_params::nvarcalc() {
  return along_flat_vector([](auto& object, int& ii) { ii += object.variable_count(); });
}

int initial_params::num_active_calc() {
  int count = 0;
  for_each_active([&count](auto&) { ++count; });
  return count;
}

void initial_params::xinit(const dvector& x) {
  along_flat_vector([&](auto& object, int& ii) {
    pack(object, x, ii);
    object.set_active_flag();
  });
}

// Scales the caller's x in place after packing; reset1() divides by the same s to undo it.
void initial_params::xinit1(const dvector& x, const dvector& s) {
  xinit(x);
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) x(i) *= s(i);
}

dvariable initial_params::reset(const dvar_vector& x) {
  dvariable pen = 0.0;
  along_flat_vector([&](auto& object, int& ii) { unpack(object, x, ii, pen); });
  return pen;
}

dvariable initial_params::reset(const dvector& x) { return reset(dvar_vector(x)); }

dvariable initial_params::reset1(const dvar_vector& x, const dvector& s) {
  // x itself is changed, so a second call with the same x would divide by s again. No s(i) may be
  // 0.
  for (int i = x.indexmin(); i <= x.indexmax(); ++i) x(i) /= s(i);
  return reset(x);
}

// Besides the total, puts an object's own penalty in p at its last entry: objects of 3 and 2
// entries fill p(3) and p(5), and the other elements keep what they held.
dvariable initial_params::reset(const dvar_vector& x, const dvector& p) {
  dvariable total = 0.0;
  along_flat_vector([&](auto& object, int& ii) {
    const int first = ii;
    // Starts from 0 for the object at hand, or p would receive running sums.
    const dvariable pen = 0.0;
    unpack(object, x, ii, pen);
    // An object without entries would otherwise overwrite its predecessor's penalty, or write to
    // p(0) if it came first.
    if (ii > first) p(ii - 1) = value(pen);
    total += pen;
  });
  return total;
}

// ii belongs to the caller and is not reset to 1, so the values can follow others already in x.
// restore_all_values() must start from the same ii.
void initial_params::copy_all_values(const dvector& x, int& ii) {
  for_each_active([&](auto& object) { object.copy_value_to_vector(x, ii); });
}

void initial_params::restore_all_values(const dvector& x, int& ii) {
  for_each_active([&](auto& object) { object.restore_value_from_vector(x, ii); });
}

int initial_params::stddev_scale(const dvector& d, const dvector& x) {
  return along_flat_vector([&](auto& object, int& ii) { object.sd_scale(d, x, ii); });
}

int initial_params::stddev_vscale(const dvar_vector& d, const dvar_vector& x) {
  return along_flat_vector([&](auto& object, int& ii) { object.sd_vscale(d, x, ii); });
}

int initial_params::stddev_curvscale(const dvector& d, const dvector& x) {
  return along_flat_vector([&](auto& object, int& ii) { object.curv_scale(d, x, ii); });
}

int initial_params::montecarlo_scale(const dvector& d, const dvector& x) {
  return along_flat_vector([&](auto& object, int& ii) { object.mc_scale(d, x, ii); });
}

int initial_params::correct_for_dev_objects(const dmatrix& h) {
  return along_flat_vector([&](auto& object, int& ii) { object.dev_correction(h, ii); });
}

void initial_params::set_all_simulation_bounds(const dmatrix& bounds) {
  along_flat_vector([&](auto& object, int& ii) { object.set_simulation_bounds(bounds, ii); });
}

void initial_params::add_random_vector(const dvector& y) {
  along_flat_vector([&](auto& object, int& ii) { object.add_value(y, ii); });
}

void initial_params::add_random_vector(const dvector& jac, const dvector& y, double s, const dvector& w) {
  along_flat_vector([&](auto& object, int& ii) { object.add_value(jac, y, ii, s, w); });
}

void initial_params::get_jacobian_value(const dvector& y, const dvector& jac) {
  along_flat_vector([&](auto& object, int& ii) { object.get_jacobian(y, jac, ii); });
}

// These go through switch_all() and so reach inactive objects too; a walk over the active ones
// would miss those about to be switched on.
void initial_params::restore_start_phase() { switch_all(&initial_params::restore_phase_start); }
void initial_params::set_active_random_effects() { switch_all(&initial_params::set_random_effects_active); }
void initial_params::set_inactive_random_effects() { switch_all(&initial_params::set_random_effects_inactive); }
void initial_params::set_active_only_random_effects() { switch_all(&initial_params::set_only_random_effects_active); }
void initial_params::set_inactive_only_random_effects() {
  switch_all(&initial_params::set_only_random_effects_inactive);
}
