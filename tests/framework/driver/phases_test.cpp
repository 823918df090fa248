/*
 * Runs the program narrated_fit with various options and checks how its phases are chosen,
 * minimised, limited and ended. Each narration is one complete run, whose story supplies the facts
 * reported at the end of each phase, while its output, errors and status show what the driver
 * said. The three entries of most expected lists therefore belong to phases 1, 2 and 3. Files
 * other than the story and the data file are not cleared by a narration, so a test that checks for
 * their absence removes them first.
 */
#include <algorithm>
#include <cmath>

#include "framework/driver/narration.hpp"

using support::contains;
using support::file_exists;

namespace {

/// What the bounding transform of c, between 0 and 10, adds to the objective.
double penalty_of(double c) { return -1e-7 * std::log(4 * c / 10 * (1 - c / 10)); }

TEST(Phases, EachFreesMoreParametersAndLeavesItsFiles) {
  const narration run("-est");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.reported("nvar"), (numbers{1, 2, 3}));
  EXPECT_EQ(run.reported("recording"), (numbers{0, 0, 0}));
  // Parameters that are not yet free hold their starting values: b is 0 throughout phase 1 and c
  // is 1 until phase 3.
  EXPECT_EQ(run.reported("b")[0], 0);
  EXPECT_EQ(run.reported("c")[1], 1);
  EXPECT_NEAR(run.reported("b")[2], 1, 1e-4);
  EXPECT_NEAR(run.reported("c")[2], 2, 1e-4);
  // The model sets a to 99 at the end of each report, so equality here shows that the estimate was
  // put back before the final hook.
  EXPECT_EQ(run.finally("a"), run.reported("a")[2]);
  for (const std::string extension : {"p01", "b01", "p02", "b02", "par", "bar"}) {
    EXPECT_TRUE(file_exists("narrated_fit." + extension)) << extension;
  }
}

// The last phase is at least 3, the highest that a parameter asks for: -maxph can add phases but
// not remove them. A first phase beyond the last is lowered to it, so -phase 9 with -maxph 4 runs
// phase 4 alone, and an invalid one becomes 1.
TEST(Phases, OptionsChooseTheFirstAndTheLast) {
  const std::string invalid = " Invalid option following command line option -phase -- \n phase set equal to 1\n";
  const std::tuple<std::string, numbers, std::string> cases[] = {
      {"-maxph 5", {1, 2, 3, 4, 5}, ""}, {"-maxph 2", {1, 2, 3}, ""},       {"--restart 3", {3}, ""},
      {"-phase 2", {2, 3}, ""},          {"-phase 99999999999", {3}, ""},   {"-phase 9 -maxph 4", {4}, ""},
      {"-phase 0", {1, 2, 3}, invalid},  {"-phase -2", {1, 2, 3}, invalid}, {"-phase", {1, 2, 3}, invalid},
  };
  for (const auto& [options, phases, warning] : cases) {
    SCOPED_TRACE(options);
    const narration run("-est " + options);
    EXPECT_EQ(run.reported("phase"), phases);
    // The final hook sees phase 3 even when five phases ran.
    EXPECT_EQ(run.finally("phase"), 3);
    EXPECT_EQ(run.err, warning);
    const std::string announcement = "Set current phase to " + std::to_string(static_cast<int>(phases[0])) + "\n";
    // Only the option is announced. The model's own restart phase also starts the run at 3, but
    // silently.
    EXPECT_EQ(static_cast<bool>(contains(run.out, announcement)), static_cast<bool>(contains(options, "-phase")));
  }
}

// In phase 1 the bounded c is not free, so no penalty enters and the two values agree exactly. In
// phase 3 they differ by the penalty, which at c = 2 is -1e-7 * log(0.64), about 4.5e-8, far above
// the tolerance of 1e-12.
TEST(Phases, TheBestValueIsThePenalisedObjectiveAtTheEstimates) {
  for (const std::string options : {"", "-lmn 3", "-maxfn 0", "-maxfn 4", "-maxfn 0 -simplex"}) {
    const narration run("-est " + options);
    EXPECT_EQ(run.reported("ffbest")[0], run.reported("objective")[0]) << options;
    EXPECT_NEAR(run.reported("ffbest")[2] - run.reported("objective")[2], penalty_of(run.reported("c")[2]), 1e-12)
        << options;
  }
}

TEST(Phases, WithoutEvaluationsEachOnlyReportsTheStartingValues) {
  for (const std::string options : {"", "-lmn 3"}) {
    const narration run("-est -maxfn 0 " + options);
    EXPECT_EQ(run.reported("evaluations"), (numbers{1, 1, 1}));
    // The start is a = -1.2, b = 0 and c = 1, so the terms are 207.36 + 4.84 + 1 + 3 = 216.2.
    EXPECT_NEAR(run.reported("objective")[2], 100 * 1.44 * 1.44 + 2.2 * 2.2 + 1 + 3, 1e-10);
  }
}

// With --idle, a waits for phase 2 and phase 1 has nothing to fit. With --undefined, the objective
// includes the logarithm of -1.2, which is not a number. The minimisers reject that at the start,
// but with -maxfn 0 it is only noticed at the end of the phase.
TEST(Phases, AFitThatCannotBeMadeEndsWithAMessageAndStatusOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"--idle", "Error -- no active parameters. There must be at least 1\n"},
      {"--undefined", "the function value at the starting point is not finite"},
      {"--undefined -lmn 3", "the function value at the starting point is not finite"},
      {"--undefined -maxfn 0", "the objective function or an estimate is not finite at the end of phase 1\n"},
      {"--undefined -maxfn 0 -simplex", "is not finite at the end of phase 1\n"},
      {"--random -lmn 3",
       "At present you can not use the -lmn option for the outer\n optimiation in a random-effects model\n"},
  };
  for (const auto& [options, message] : cases) {
    const narration run(options);
    EXPECT_EQ(run.status, 1) << options;
    EXPECT_TRUE(contains(run.err, message)) << options;
  }
}

TEST(Phases, AnInterruptEndsThePhaseOrTheEstimation) {
  // The model counts evaluations afresh in each phase, so the signal comes three times and each n
  // answers one of them.
  const narration next("-est --interrupt 3", "nnn");
  // Three evaluations lead up to the signal, and one more follows before the report.
  EXPECT_EQ(next.reported("evaluations"), (numbers{4, 4, 4}));

  // The run above wrote this file, and its absence is checked after the next one.
  std::remove("narrated_fit.par");
  const narration quit("--interrupt 3", "q\n");
  EXPECT_EQ(quit.status, 0);
  // Quitting in phase 1 still reports and reaches the final hook, but skips the later phases. The
  // missing varofit.hes shows that the uncertainty stage is skipped too, although no option asked
  // for that.
  EXPECT_EQ(quit.order(), "begin report other final ");
  EXPECT_EQ(quit.finally("phase"), 1);
  EXPECT_FALSE(file_exists("narrated_fit.par") || file_exists("varofit.hes"));
}

TEST(Phases, ARequestForAnotherMinimisationIsMetOnce) {
  // Three phases and one repeat give four criteria. The request is made once, in the model's
  // constructor, and must not be repeated by every phase.
  EXPECT_EQ(narration("-est --again").criteria().size(), 4u);
  EXPECT_EQ(narration("-est --again -lmn 3").reported("phase"), (numbers{1, 2, 3}));
}

TEST(Phases, TheDirectionDialogueEndsWithItsInputAndLeavesThePointAlone) {
  const std::string options = "-est -uhess -maxfn 0 --points";
  EXPECT_TRUE(contains(narration(options).err, "couldn't open file vector\n"));

  // One number is enough for the single parameter of phase 1. Phases 2 and 3 need two and three,
  // which explains the two read errors below.
  support::write_file("vector", "2\n");
  const narration run(options, "0.5 word -1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "enter delta\nenter delta\nenter delta\nenter delta\n");
  EXPECT_EQ(run.err, "couldn't read vector\ncouldn't read vector\n");
  // Along the direction 2, the step 0.5 moves a by 1, the word counts as a step of 0 and -1 moves
  // a by -2. The end of the input closes the dialogue, and the last three points are the single
  // evaluations of the three phases at the untouched start.
  EXPECT_EQ(run.each("point", "a"), (numbers{-1.2 + 1, -1.2, -1.2 - 2, -1.2, -1.2, -1.2}));
}

TEST(Phases, TheSimplexSearchAloneFindsTheMinimumWithoutRecording) {
  const narration run("-est -simplex -maxfn 0 --points");
  EXPECT_NEAR(run.reported("a")[2], 1, 1e-5);
  EXPECT_NEAR(run.reported("c")[2], 2, 1e-5);
  // Every evaluation writes a point line, so this covers the whole search and not just the
  // reports.
  const numbers recording = run.each("point", "recording");
  EXPECT_EQ(std::count(recording.begin(), recording.end(), 1), 0);
}

TEST(QuasiNewton, TakesItsCriterionFromTheOptionElseTheModelElseTheDefault) {
  EXPECT_EQ(narration("-est").criteria(), (numbers{1e-4, 1e-4, 1e-4}));
  // A list shorter than the number of phases repeats its last value.
  EXPECT_EQ(narration("-est --criteria 0.1,1e-6").criteria(), (numbers{0.1, 1e-6, 1e-6}));
  EXPECT_EQ(narration("-est --criteria 0.1 -crit 1e-2,1e-3,1e-5").criteria(), (numbers{1e-2, 1e-3, 1e-5}));

  // With a second value the option sets no per-phase criteria, and only overrides the default.
  EXPECT_EQ(narration("-est -crit 0.25 1").criteria(), (numbers{0.25, 0.25, 0.25}));
  EXPECT_EQ(narration("-est -crit 0.25 1 --criteria 0.5").criteria(), (numbers{0.5, 0.5, 0.5}));
}

// A fractional limit is cut to a whole number, 4.9 to 4, and the option wins over the model's 100.
// With a limit of 0, the slope in a at the start is -(691.2 + 4.4), and the reported gmax is its
// size, 695.6.
TEST(QuasiNewton, StopsAtTheLimitOfEachPhaseAndSaysSo) {
  for (const std::string options : {"--limits 2,4.9", "--limits 100 -maxfn 2,4"}) {
    const narration run("-est " + options);
    EXPECT_EQ(run.reported("ifn"), (numbers{2, 4, 4}));
    EXPECT_EQ(run.reported("maxfn_flag"), (numbers{1, 1, 1}));
    EXPECT_EQ(run.reported("iexit"), (numbers{3, 3, 3}));
  }
  // With no trial at all, the gradient is that at the start, where it is negative.
  EXPECT_NEAR(narration("-est --limits 0").reported("gmax")[0], 400 * 1.2 * 1.44 + 2 * 2.2, 1e-10);
}

TEST(QuasiNewton, TheDerivativeCheckerStartsOnRequest) {
  // Starting in phase 3 makes all three parameters active, hence the range 1 ... 3 in the prompt.
  const narration run("-est -phase 3 -dd 0", "-1\n");
  EXPECT_TRUE(contains(run.out, "Enter index (1 ... 3) of derivative to check."));
  EXPECT_EQ(run.status, 0);
}

TEST(Minimisers, OptionsThinOutTheProgressReports) {
  const auto reports = [](const narration& run) {
    const auto lines = support::lines_of(run.out);
    return std::count_if(lines.begin(), lines.end(), [](auto& line) { return contains(line, "Function value"); });
  };
  for (const std::string minimiser : {"-est ", "-est -lmn 3 "}) {
    const narration usual(minimiser);
    const narration without_tables(minimiser + "-nox");
    EXPECT_TRUE(contains(usual.out, "Var   Value    Gradient"));
    EXPECT_FALSE(contains(without_tables.out, "Var   Value    Gradient"));
    // Without tables the progress reports must still come as often as before; only their contents
    // shrink.
    EXPECT_EQ(reports(without_tables), reports(usual));
    EXPECT_GT(reports(narration(minimiser + "-iprint 1")), reports(usual));
    EXPECT_EQ(narration(minimiser + "-iprint 0").out, "");
  }
}

TEST(LimitedMemory, TakesItsToleranceFromTheOptionElseTheModelElseTheDefault) {
  const std::string options = "-est -lmn 3 ";
  const narration usual(options);
  EXPECT_EQ(usual.reported("crit"), (numbers{1e-5, 1e-5, 1e-5}));
  EXPECT_EQ(narration(options + "--criteria 0.1,1e-7").reported("crit"), (numbers{0.1, 1e-7, 1e-7}));
  EXPECT_EQ(narration(options + "-crit 0.1,1e-7").reported("crit"), (numbers{0.1, 1e-7, 1e-7}));

  const narration loose(options + "--criteria 1e-7 -crit 0.5");
  EXPECT_EQ(loose.reported("crit"), (numbers{0.5, 0.5, 0.5}));
  EXPECT_LT(usual.reported("gmax")[0], 1e-5);
  // The looser tolerance must change where the search stops, not merely the reported setting.
  EXPECT_GT(loose.reported("gmax")[0], 1e-5);
}

TEST(LimitedMemory, StopsAtTheLimitOfEachPhase) {
  // Beyond the limit come the evaluations at the start and at the estimates.
  EXPECT_EQ(narration("-est -lmn 3 --limits 0,2,4").reported("evaluations"), (numbers{2, 4, 6}));
  // The option replaces the model's 100, and 3 + 2 gives 5 evaluations.
  EXPECT_EQ(narration("-est -lmn 3 --limits 100 -maxfn 3").reported("evaluations"), (numbers{5, 5, 5}));
}

TEST(LimitedMemory, ABadNumberOfCorrectionsBecomesTen) {
  const narration ten("-est -lmn 10");
  // One correction must lead to a different story than ten, or the equality below would prove
  // nothing.
  EXPECT_NE(narration("-est -lmn 1").calls, ten.calls);
  for (const auto& [options, warning] :
       {std::pair{"-est -lmn", "Usage -lmn option needs integer  -- set to default 10\n"},
        {"-est -lmn 0", "Usage -lmn option needs positive integer  -- set to defalt 10\n"}}) {
    const narration run(options);
    EXPECT_TRUE(contains(run.err, warning));
    EXPECT_EQ(run.calls, ten.calls);
  }
}

}  // namespace
