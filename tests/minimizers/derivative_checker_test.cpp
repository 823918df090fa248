#include "minimizers/derivative_checker.hpp"

#include <iostream>
#include <sstream>

#include "minimizers/problems.hpp"
#include "support/support.hpp"

namespace {

using support::contains;
using support::run_program;

const std::string prompt =
    "\n Enter index (1 ... 2) of derivative to check.  To check all derivatives, enter 0:   To quit  enter -1: ";

// At the start of console_fit, (-1.2, 1), the value is 24.2 and the gradient (-215.6, -88).
const std::string back_at_the_start = "\nresult: quit 0 x -1.20 f 24.20 best 24.20 gmax 215.6\n";

TEST(DerivativeChecker, ChecksOneIndexAndAsksAgainForOneOutOfRange) {
  const auto run = run_program("console_fit", "0 0 2", "3\n-2\n2\n0.001\n-1\n");
  EXPECT_EQ(run.out, "maxind = 1 maxg = 215.6\n" + prompt + prompt + prompt +
                         "   Enter step size (to quit derivative checker, enter 0): "
                         "\n       X           Function     Analytical     Finite Diff;  Index\n"
                         "   1.00000e+00   2.42000e+01  -8.80000e+01  -8.80000e+01 ;     2 \n" +
                         prompt + back_at_the_start);
  EXPECT_FALSE(support::file_exists("ders.dat"));
}

TEST(DerivativeChecker, ListsAllDerivativesByMagnitudeAndMarksTheWrongOnes) {
  const auto check_all = [](const char* answers) {
    std::istringstream input(answers);
    std::cin.rdbuf(input.rdbuf());
    problems::fit minimizer({1, -2, 1});
    minimizer.dcheck_flag = 0;
    minimizer.run([](const dvector& x, const dvector& g) {
      const double f = problems::bowl(x, g);
      g(3) = 5;
      return f;
    });
  };
  const std::string heading =
      "      index  analytical        finite     % error \n                              difference \n";
  const std::string first = "         1             2             2             0\n";
  const std::string second = "         2            -8            -8             0\n";
  const std::string third = " **      3             5             6           0.2\n";

  EXPECT_STOPS_ON_STDOUT(check_all("0 0.5 1"), 0, "   of decreasing magnitude enter 1\n   Else enter 0\n");
  EXPECT_EQ(support::read_file("ders.dat"), heading + second + third + first);
  EXPECT_EQ(support::read_file("derivatives"), " 2 -8 -8\n 3 5 -5\n 1 2 -2\n");

  EXPECT_STOPS_ON_STDOUT(check_all("0 0.5 0"), 0, "\n   Checking all derivatives. Press X to terminate checking.\n");
  EXPECT_EQ(support::read_file("ders.dat"), heading + first + second + third);
}

TEST(DerivativeChecker, QuittingAtATrialPointLeavesTheBestOne) {
  std::istringstream input("1 0.001 -1");
  auto* const console = std::cin.rdbuf(input.rdbuf());
  problems::fit minimizer({0});
  minimizer.dcheck_flag = 1;
  support::stdout_of([&] {
    minimizer.run([](const dvector& x, const dvector& g) {
      g(1) = -1;
      return 100 * x(1);
    });
  });
  std::cin.rdbuf(console);

  ASSERT_EQ(minimizer.visited.size(), 5u);
  EXPECT_EQ(minimizer.visited[3], minimizer.visited[2] + 0.001);
  EXPECT_EQ(minimizer.visited[4], minimizer.visited[2] - 0.001);
  EXPECT_EQ(minimizer.x(1), 0);
}

TEST(DerivativeChecker, StartsAfreshInALaterPhaseWithMoreVariables) {
  const auto run = run_program("console_fit", "0 0 2 4", "-1\n4\n0.001\n-1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.out, "Enter index (1 ... 4)"));
  EXPECT_TRUE(contains(run.out, "-7.84800e+01  -7.84800e+01 ;     4 \n"));
}

TEST(DerivativeChecker, EndsTheRunAtAStepOfZeroOrWithoutAProperAnswer) {
  for (const auto& [input, status] :
       {std::pair{"1 0", 0}, {"", 1}, {"one", 1}, {"1", 1}, {"1 0.001", 1}, {"0 0.001 yes", 1}, {"9 9", 1}}) {
    const auto run = run_program("console_fit", "0 0 2", input);
    EXPECT_EQ(run.status, status) << input;
    EXPECT_EQ(bool(contains(run.err, "input ended or is not a number")), status == 1) << input;
    EXPECT_FALSE(contains(run.out, "result")) << input;
  }
  EXPECT_EQ(run_program("console_fit", "0 0 2 <&-").status, 1);
}

}  // namespace
