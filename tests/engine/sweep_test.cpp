/*
 * Tests the reverse sweep: what it leaves in the cells, which recordings it accepts, and how it
 * treats cells that were released and used again. A point supplies the independent variables,
 * later operations go on the tape, and gradient() or jacobian() runs back over them and empties
 * it. Jacobian tests declare dependent variables along the way, and marker tests place checks on
 * the tape that print large adjoints during the sweep. Many tests repeat a recording or a sweep to
 * show that nothing is carried over.
 */
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/dependents.hpp"
#include "engine/diagnostics.hpp"
#include "engine/engine_fixture.hpp"
#include "engine/saved_scalars.hpp"

namespace engine_test {
namespace {

using Sweep = running_fixture;
using Jacobian = running_fixture;
using Markers = running_fixture;

TEST_F(Sweep, EmptiesTheTapeAndLeavesAdjointsOrValuesAsAsked) {
  for (const bool save : {false, true}) {
    save ? engine::set_YES_SAVE_VARIABLES_VALUES() : engine::set_NO_SAVE_VARIABLES_VALUES();
    const point x({2, 3});
    const dvariable f = x[0] * x[1] + x[0];
    EXPECT_EQ(gradient(), (numbers{4, 2}));
    // f is 8 and its derivatives are 4 and 2. Without saving, the cells of x are left holding
    // those adjoints and that of f is 0; with saving, the values 2, 3 and 8 are put back.
    EXPECT_EQ((numbers{value(x[0]), value(x[1]), value(f)}), (save ? numbers{2, 3, 8} : numbers{4, 2, 0}));
    // The tape is empty by now, so a second sweep gives zeros, not the old gradient.
    EXPECT_EQ(gradient(), (numbers{0, 0}));
  }
}

TEST_F(Sweep, ReleasedAndReusedCellsStillGiveTheGradient) {
  engine::set_YES_SAVE_VARIABLES_VALUES();
  dvariable f = 0;
  {
    const point x({2, 3});
    // f outlives the point, so the sweep must return derivatives for variables whose cells have
    // been released.
    f = x[0] * x[1];
  }
  // These take the cells of the independent variables, and each pass the same scalar cell and, in time, ring slots.
  arr_link* const piece = varo::take_piece(2);
  const prevariable u(piece->cells()), w(piece->cells() + 1);
  u = f;
  w = 100;
  // Each pass adds 6 * 100 / 100 = 6 to the initial 6, so f ends at 201 * 6 and the derivatives
  // are 201 times 3 and 2.
  for (int i = 1; i <= 200; ++i) f += dvariable(u * w) / dvariable(100);
  varo::release_piece(piece);
  EXPECT_EQ(gradient(), (numbers{201 * 3, 201 * 2}));
}

TEST_F(Sweep, AnEarlierEvaluationThatWasNeverSweptChangesNothing) {
  dvariable carried = 1;
  for (int evaluation = 0; evaluation < 2; ++evaluation) {
    const point x({2, 3});
    // The value 6 from the first pass enters the second as a constant, so only the newest point
    // counts: 6 * 3 and 6 * 2.
    carried *= x[0] * x[1];
  }
  EXPECT_EQ(gradient(), (numbers{6 * 3, 6 * 2}));

  point({0, 0})[0] = 5;
  const point x({2, 3});
  carried = x[0] * x[1];
  EXPECT_EQ(gradient(), (numbers{3, 2}));

  // The only operation recorded here concerns a point that is already gone, so its adjoint must
  // not appear as a derivative of the new one.
  point({0})[0] = 5;
  const point unused({2});
  EXPECT_EQ(gradient(), numbers{0});
}

TEST_F(Sweep, CanStartFromATwoEntryRecord) {
  const point x({0, 0, 0, 0});
  // Sets the value without a tape entry, so the record made by hand below is the whole recording.
  const dvariable f = nograd_assign(2.5);
  EXPECT_EQ(value(f), 2.5);
  EXPECT_EQ(tape_size(), 0);
  engine::GRAD_STACK1->set_gradient_stack(default_evaluation3ind, address(f), address(x[0]), 1, address(x[1]), 2,
                                          address(x[2]), 3);
  EXPECT_EQ(gradient(), (numbers{1, 2, 3, 0}));
  engine::GRAD_STACK1->set_gradient_stack(default_evaluation4ind, address(f), address(x[0]), 1, address(x[1]), 2,
                                          address(x[2]), 3, address(x[3]), 4);
  EXPECT_EQ(gradient(), (numbers{1, 2, 3, 4}));
}

TEST_F(Sweep, RefusesWhatItCannotDifferentiate) {
  const point x({2, 3});
  x[0] *= x[1];
  EXPECT_STOPS(gradcalc(1, dvector(1, 2)), 1, "nvar != NVAR in gradcalc\n");
  EXPECT_STOPS(gradcalc(2, dvector(1, 1)), 1, "gradient vector size is less than the number of variables\n");
  EXPECT_STOPS(jacobcalc(3, std::cout), 1, "nvar > NVAR in jacobcalc\n");
  // A record with adjoint code but no result gives the sweep no cell in which to set the starting
  // adjoint of 1.
  engine::GRAD_STACK1->set_gradient_stack([] {});
  EXPECT_STOPS(gradient(), 1, "the last operation recorded before the reverse sweep has no scalar result\n");
}

TEST_F(Sweep, WithoutAStructureTheGradientIsZero) {
  // With no structure there is nothing to sweep, yet the old contents 1 and 2 of the vector must
  // still be replaced by zeros.
  structure.reset();
  const dvector g("{1, 2}");
  reset_gradient_stack();
  gradcalc(0, g);
  EXPECT_EQ((numbers{g(1), g(2)}), (numbers{0, 0}));
}

/// Lets the process map only this much more memory.
void limit_further_memory(long bytes) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  // The first field of statm is the total mapped size in pages. The limit is that size in bytes
  // plus the allowance, because RLIMIT_AS bounds the whole address space.
  const rlim_t total = pages * sysconf(_SC_PAGESIZE) + bytes;
  const rlimit limit{total, total};
  setrlimit(RLIMIT_AS, &limit);
}

TEST_F(Sweep, KeepsTheValuesInAFileWhenThereIsNoMemoryForACopy) {
  const auto sweep_short_of_memory = [this] {
    constexpr long cells = 5000000;
    structure.emplace(8 * cells + 100);
    engine::set_YES_SAVE_VARIABLES_VALUES();
    varo::take_piece(cells);
    const point x({2, 3});
    x[0] *= x[1];
    // The cells in use take 40 million bytes and only 20 million more may be mapped, so a copy in
    // memory cannot be allocated.
    limit_further_memory(4 * cells);
    const bool right = gradient() == numbers{3, 2} && x[0] == 6 && x[1] == 3;
    // The limit cannot simply be lifted again, so the process ends here and reports by its status
    // whether gradient and values were right.
    std::_Exit(right ? 0 : 2);
  };
  EXPECT_STOPS(sweep_short_of_memory(), 0, "insufficient memory to allocate space for ARRAY_MEMBLOCK save buffer \n");
}

std::string jacobian() {
  std::ostringstream out;
  jacobcalc(static_cast<int>(gradient_structure::NVAR), out);
  return out.str();
}

TEST_F(Jacobian, HasOneLineForEachDeclarationAndKeepsTheValues) {
  engine::set_YES_SAVE_VARIABLES_VALUES();
  for (int recording = 0; recording < 2; ++recording) {
    const point x({2, 3});
    dvariable d;
    // Declared before anything is computed, so its row is zero. Later rows reuse the same variable
    // but belong to its value at that moment: 6 at first, then 6 + 3 / 3 = 7, with 2 + 1 / 3 as
    // the second derivative.
    engine::save_dependent_variable_position(d);
    d << x[0] * x[1];
    d << d + x[1] / 3;
    EXPECT_EQ(jacobian(), " 0 0\n 3 2\n 3 2.333333333\n");
    EXPECT_EQ((numbers{value(x[0]), value(d)}), (numbers{2, 7}));
    EXPECT_EQ(tape_size(), 0);
  }
}

TEST_F(Jacobian, DeclarationsGoWithTheirRecording) {
  const point x({2});
  dvariable() << square(x[0]);
  // A reset drops the declarations made so far, and so does the gradient sweep below. Only the
  // last one is left, giving a single row.
  reset_gradient_stack();
  dvariable() << square(x[0]);
  gradient();
  dvariable() << 5 * x[0];
  EXPECT_EQ(jacobian(), " 5\n");
}

TEST_F(Jacobian, TooManyDeclarationsStopTheRun) {
  const dvariable d = 1;
  // Uses up all 200 places; the same variable counts each time.
  for (int k = 0; k < 200; ++k) d << d;
  EXPECT_STOPS_ON_STDOUT(d << d, 1,
                         "maximum number of depdendent variables of 200 exceeded \n"
                         "use gradient_structure::set_NUM_DEPENDENT_VARIABLES(int i);\n"
                         "to increase the number of dependent variables\n");
}

TEST_F(Markers, ReportLargeAdjointsAndChangeNoDerivative) {
  const point x({1, 1});
  // Two copies of x[0] keep their adjoints 5e8 and -2e8 apart while the markers run. They are
  // added to 3e8 only after that, when the copies themselves are swept.
  const dvariable up = x[0], down = x[0];
  check_derivative_values_break("", 5, 5);
  check_derivative_values_break("", 6, 3);
  check_derivative_values("", 7);
  check_derivative_values("");
  const dvariable f = 5e8 * up - 2e8 * down - 4e8 * x[1];
  insert_identifier_string("");
  // A marker has no scalar result, so one more assignment gives the sweep an operation to start
  // from.
  const dvariable last = f;

  numbers g;
  // Markers report in reverse order of recording, so the identifier comes first and index 5 last.
  // Only the call with two equal numbers prints the break condition, and the adjoint -2e8 is too
  // small to be listed.
  EXPECT_EQ(support::stdout_of([&] { g = gradient(); }),
            "GS = \n"
            "\n1 -4e+08\ndlist 1750 5.000000e+08\n"
            " index = 7\n1 -4.000000e+08\ndlist 1750 5.000000e+08\n"
            " index = 6\n1 -4e+08\ndlist 1750 5e+08\n"
            "break condition\n index = 5\n1 -4e+08\ndlist 1750 5e+08\n");
  EXPECT_EQ(g, (numbers{3e8, -4e8}));
}

TEST_F(Markers, ListElevenCellsAtMostAndCanEndTheRun) {
  const point x(numbers(12, 1.0));
  check_derivative_values("");
  dvariable f = 0;
  for (int k = 0; k < 12; ++k) f += 1e9 * x[k];
  // All twelve adjoints are 1e9, but the list ends at index 10, its eleventh cell. With the flag
  // set, the run stops after that list.
  EXPECT_STOPS_ON_STDOUT((ad_kill_flag = 1, gradient()), 1, "10 1e+09\n");
  EXPECT_EQ(support::lines_of(support::stdout_of(gradient)).size(), 1u + 11);
}

}  // namespace
}  // namespace engine_test
