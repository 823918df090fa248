// Rosenbrock's valley in a and b plus a parabola in c, freed one in each phase, with the least value 3 at (1, 1, 2).
// Each hook that the driver calls writes a line to the file "story": its name, then pairs of a name and a number.
// Options that start with "--" vary the model.

#include <csignal>
#include <fstream>
#include <iomanip>

#include "support/test_model.hpp"

namespace {

using varo::option;

// Sets up the model in its constructor and then only answers the driver's hooks. A story line must
// keep to one word followed by pairs of a name and a number, because its reader stops at the first
// pair that doesn't fit.
struct narrator : support::test_model {
  narrator(int argc, char** argv) : test_model(argc, argv) {
    a.set_initial_value(-1.2);
    // Moving a to phase 2 leaves phase 1 without any active parameter.
    a.allocate(option("--idle") ? 2 : 1, "a");
    b.allocate(2, "b");
    c.set_initial_value(1);
    c.allocate(0, 10, 3, "c");
    have_constraints = option("--constrained") ? 1 : 0;
    random_effects_flag = option("--random") ? 1 : 0;
    initial_params::restart_phase = option("--restart").integer();
    spminflag = option("--again") ? 1 : 0;
    // Seventeen significant digits bring a double back unchanged, which the tests' exact
    // comparisons rely on.
    story << std::setprecision(17);
  }

  // The setters are called only when the option has a word, so the driver's defaults otherwise
  // stay in force.
  void set_runtime() override {
    if (const char* limits = option("--limits").word()) set_runtime_maxfn(limits);
    if (const char* criteria = option("--criteria").word()) set_runtime_crit(criteria);
  }

  void userfunction() override {
    // At (1, 1, 2) the three squares vanish and 3 remains.
    objective += 100 * square(b - square(a)) + square(1 - a) + square(c - 2) + 3;
    // The start has a = -1.2, where the logarithm is not a number.
    if (option("--undefined")) objective += log(a);
    // The count advances on every evaluation, with or without the option. The signal is raised
    // from inside the evaluation, so it arrives at a repeatable point.
    if (++evaluations == option("--interrupt").integer()) std::raise(SIGINT);
    if (option("--points")) story << "point a " << a << " recording " << varo::recording() << "\n";
  }

  void between_phases_calculations() override {
    // Starting from zero makes the reported count, and the evaluation that interrupts, belong to a
    // single phase.
    evaluations = 0;
    story << "begin phase " << initial_params::current_phase << "\n";
  }

  void report() override {
    story << "report phase " << initial_params::current_phase << " nvar " << initial_params::nvarcalc() << " a " << a
          << " b " << b << " c " << c << " objective " << objective << " ffbest " << ffbest << " evaluations "
          << evaluations << " ifn " << ifn << " iexit " << iexit << " maxfn_flag " << maxfn_flag << " crit " << crit
          << " gmax " << objective_function_value::gmax << " recording " << varo::recording() << std::endl;
    a = 99;  // The driver must undo this.
  }

  void constraints_minimize() override { story << "constrained\n"; }
  void other_calculations() override { story << "other\n"; }

  // These short names are the keys by which the tests look up each setting, so renaming one here
  // breaks its lookup there.
  void final_calcs() override {
    using engine = gradient_structure;
    using calculator = laplace_approximation_calculator;
    story << "final phase " << initial_params::current_phase << " a " << a << " sd_phase " << initial_params::sd_phase
          << " mceval_phase " << initial_params::mceval_phase << " ams " << engine::ARRAY_MEMBLOCK_SIZE << " cbs "
          << engine::CMPDIF_BUFFER_SIZE << " gbs " << engine::GRADSTACK_BUFFER_SIZE << " ndv "
          << engine::NUM_DEPENDENT_VARIABLES << " hbf " << engine::Hybrid_bounded_flag << " bw " << bandwidth << " ttr "
          << test_trust_flag << " shess " << calculator::sparse_hessian_flag << " pis "
          << calculator::print_importance_sampling_weights_flag << " saddle " << calculator::saddlepointflag
          << " lapqd " << ADqd_flag << "\n";
  }

  param_init_number a;
  param_init_number b;
  param_init_bounded_number c;
  int evaluations = 0;
  // Opening the file empties it, so a story holds one run only.
  std::ofstream story{"story"};
};

}  // namespace

int main(int argc, char** argv) { return support::run_model<narrator>(argc, argv); }
