/*
 * Checks the one engine object that the variables depend on: its sizes, its variable cells and its
 * rings of temporary results. The sizes are static settings that must be chosen before the object
 * exists, by setters or by program options. Building it takes 25 rings of 70 cells, so 1750 cells
 * are in use before a test makes its first variable. Results of arithmetic go round the current
 * ring and are overwritten after a full turn, unless a bracket moves the work to another ring.
 */
#include "engine/engine_fixture.hpp"

namespace engine_test {
namespace {

using Structure = fixture;
using Cells = running_fixture;
using ReturnRing = running_fixture;

TEST_F(Structure, ThereIsOnlyOneAndItsSizesAreFixed) {
  start();
  EXPECT_STOPS(gradient_structure second, 1, "More than one gradient_structure object has been declared.\n");
  EXPECT_STOPS(engine::set_MAX_DLINKS(9), 1,
               "Error -- variable 'MAX_DLINKS' must be set before\ndeclaration of gradient_structure object.\n");
  EXPECT_STOPS(engine::set_NUM_RETURN_ARRAYS(9), 1, "'NUM_RETURN_ARRAYS'");
  EXPECT_STOPS(engine::set_CMPDIF_BUFFER_SIZE(9), 1, "'CMPDIF_BUFFER_SIZE'");
  EXPECT_STOPS(engine::set_GRADSTACK_BUFFER_SIZE(9), 1, "'GRADSTACK_BUFFER_SIZE'");
  EXPECT_STOPS(engine::set_MAX_NVAR_OFFSET(9), 1, "'MAX_NVAR_OFFSET'");
  EXPECT_STOPS(engine::set_ARRAY_MEMBLOCK_SIZE(9), 1, " This is not the way to set the ARRAY_MEMBLOCK_SIZE -- sorry\n");
}

TEST_F(Structure, SizesTooSmallToWorkWithStopTheRun) {
  for (const long entries : {0, -1}) EXPECT_STOPS(start(entries, 100), 1, "GRADSTACK_BUFFER_SIZE to at least 1\n");
  for (const long bytes : {0, 5, 6}) EXPECT_STOPS(start(10, bytes), 1, "CMPDIF_BUFFER_SIZE to at least14\n");
  EXPECT_STOPS(start(10, -1), 1, "Error trying to allocate memory for DF_FILE buffer\n");
  EXPECT_STOPS(structure.emplace(-1), 1, "insufficient memory to allocate space for ARRAY_MEMBLOCKa\n");
  for (const int size : {0, -1}) {
    // Setter and start share one statement, so the lowered setting goes no further than the
    // process that stops.
    EXPECT_STOPS((engine::set_MAX_DLINKS(size), start()), 1, "Need to increase the maximum number of dlinks\n");
    EXPECT_STOPS((engine::set_NUM_RETURN_ARRAYS(size), start()), 1, "NUM_RETURN_ARRAYS");
    EXPECT_STOPS((engine::set_RETURN_ARRAYS_SIZE(size), start()), 1, "RETURN_ARRAYS_SIZE");
  }
  EXPECT_TRUE(support::contains(support::stderr_of([] { engine::set_NUM_DEPENDENT_VARIABLES(0); }), "must be >= 1\n"));
  // Here a count below 1 is replaced by 1 and the run goes on.
  EXPECT_EQ(engine::NUM_DEPENDENT_VARIABLES, 1);
}

TEST_F(Structure, OptionsSetTheCapacities) {
  support::set_options("-ndv 300 -mno 2 -mdl 2000");
  start();
  EXPECT_EQ(engine::NUM_DEPENDENT_VARIABLES, 300);

  const point most({1, 2});
  EXPECT_STOPS(point({1, 2, 3}), 21,
               "Current maximum number of independent variables is 2\n"
               "  You need to increase the global variable MAX_NVAR_OFFSET to 3\n");

  // The rings take 1750 of the 2000 cells and this vector the other 250, so the next variable
  // finds none.
  const std::vector<dvariable> all_but_the_rings(2000 - 25 * 70);
  EXPECT_STOPS(dvariable(), 1, "Need to increase the maximum number of dlinks\n");
}

TEST_F(Structure, FaultyOptionsAreReported) {
  support::set_options("-ndv 0");
  EXPECT_EQ(support::stderr_of([&] { start(); }), "Usage -ndv option needs positive integer  -- ignored\n");
  EXPECT_EQ(engine::NUM_DEPENDENT_VARIABLES, 200);
  support::set_options("-mno 1 2");
  EXPECT_STOPS(start(), 1, "Wrong number of options to -mno -- must be 1 you have 2\n");
  support::set_options("-mdl");
  EXPECT_STOPS(start(), 1, "Wrong number of options to -mdl -- must be 1 you have 0\n");
}

TEST_F(Cells, AreRecycled) {
  for (int k = 0; k < 10000; ++k) const dvariable passing = k;
  // The passing variables share a single cell, one beyond the 1750 of the rings.
  EXPECT_EQ(engine::GRAD_LIST->nlinks, 1751u);
  const auto report = [] { return support::stderr_of([] { engine::GRAD_LIST->check_list(); }); };
  EXPECT_EQ(report(), "In check_list() number of free links is 1");
  EXPECT_EQ(support::stdout_of(allocate_dvariable_space), "16\n");
  EXPECT_EQ(report(), "In check_list() number of free links is 3250");
}

TEST_F(Cells, MustLiveWithinTheStructure) {
  {
    const dvariable alive;
    EXPECT_STOPS(structure.reset(), 1, " The number created was 1751 The number destroyed was 1750\n");
  }
  EXPECT_STOPS(gradfree(nullptr), 1, "NULL pointer passed to  dlist::append()\n");
  structure.reset();
  EXPECT_STOPS(dvariable(), 1, "create a dvariable object when there is \nno object of type gradient_structure");
}

TEST_F(ReturnRing, AResultLastsOneTurnAndMayBeTheOperandThatEndsIt) {
  const point x({3});
  const prevariable& first = square(x[0]);
  EXPECT_EQ(&first, engine::MIN_RETURN + 1);
  // These 69 results fill the rest of the ring, so the next one lands on first again.
  for (int k = 2; k <= 70; ++k) EXPECT_NE(&(x[0] + k), &first);
  // The product overwrites its own operand: both values must be read, and 9 kept for the sweep,
  // before 81 is stored. The derivative of the fourth power at 3 is 4 * 27.
  EXPECT_EQ(&(first * first), &first);
  EXPECT_EQ(value(first), 81);
  EXPECT_EQ(gradient(), numbers{4 * 27});
}

TEST_F(ReturnRing, ABracketProtectsTheCallersResults) {
  // The rings keep the size that they were built with.
  engine::set_RETURN_ARRAYS_SIZE(1000);
  const auto long_sum = [](const prevariable& x) {
    // Without the bracket these 500 products would go round the caller's ring of 70 and overwrite
    // held.
    const varo::return_bracket bracket;
    dvariable sum = 0;
    for (int k = 0; k < 500; ++k) sum += 2 * x;
    return sum;
  };
  const point x({3});
  const prevariable& held = square(x[0]);
  const prevariable& product = held * long_sum(x[0]);
  EXPECT_EQ(&product, engine::MIN_RETURN + 2);
  // 9 times 500 * 6 gives 27000; as 1000 times x cubed, its derivative is 3000 times 9, the same
  // number.
  EXPECT_EQ(value(product), 27000);
  EXPECT_EQ(gradient(), numbers{27000});
}

TEST_F(ReturnRing, UnbalancedBracketsStopTheRun) {
  EXPECT_STOPS(RETURN_ARRAYS_DECREMENT(), 24, " Error -- RETURN_ARRAYS_PTR < 0  \n");
  // Takes the level from the first ring to the last of the 25.
  for (int level = 1; level <= 24; ++level) RETURN_ARRAYS_INCREMENT();
  EXPECT_STOPS(RETURN_ARRAYS_INCREMENT(), 24, " Overflow in RETURN_ARRAYS stack -- Increase NUM_RETURN_ARRAYS\n");
}

}  // namespace
}  // namespace engine_test
