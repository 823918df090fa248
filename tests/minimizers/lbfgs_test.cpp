/*
 * Tests the limited-memory minimiser, its line search and two vector routines, from the whole down
 * to the parts. lbfgs_ and mcsrch_ do not call the function themselves: they return to ask for a
 * value and gradient, so limited_fit and search each hold the loop that supplies them. Below
 * these, mcstep_ is given single trials, and the vector routines are checked for their strides.
 */
#include "minimizers/lbfgs.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include "minimizers/blas.hpp"
#include "minimizers/problems.hpp"
#include "support/support.hpp"

namespace {

using namespace problems;

struct limited_fit {
  explicit limited_fit(const std::vector<double>& start) : x(vector_of(start)), n(x.indexmax()) {}

  /// Returns the last iflag.
  int run(const function& evaluate) {
    const dvector g(1, n);
    // The workspace takes n + 2m(n + 1) numbers, which is 32 for n = 2 and m = 5.
    std::vector<double> diag(n), w(n + 2 * m * (n + 1));
    const int diagco = !diagonal.empty();
    const double eps = 1e-7, xtol = 1e-16;
    double f = 0;
    int iflag = 0, info = 0;
    do {
      // An iflag of 2 asks only for the diagonal, so the point has not moved and is neither
      // recorded nor evaluated again.
      if (iflag != 2) {
        visited.push_back(x(1));
        f = evaluate(x, g);
      }
      // The diagonal is supplied on the first call, when iflag is 0, and whenever it is asked for,
      // but not after an evaluation.
      if (diagco && iflag != 1) diag = diagonal;
      // Results of 0 and below end the loop: 0 for convergence, a negative number for a failure.
      lbfgs_(&n, &m, &x(1), &f, &g(1), &diagco, diag.data(), nullptr, &eps, &xtol, w.data(), &iflag, &iter, &info);
    } while (iflag > 0);
    return iflag;
  }

  dvector x;
  int n;
  int m = 5;
  int iter = 0;
  // Left empty, it tells lbfgs_ to choose its own diagonal.
  std::vector<double> diagonal;
  std::vector<double> visited;
};

TEST(Lbfgs, FindsTheBottomOfRosenbrocksValley) {
  for (const auto& [n, m] : {std::pair{2, 1}, {2, 5}, {100, 5}}) {
    limited_fit minimizer(rosenbrock_start(n));
    minimizer.m = m;
    EXPECT_EQ(minimizer.run(rosenbrock), 0);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(minimizer.x(i), 1, 1e-5) << n;
    EXPECT_LT(minimizer.iter, 60 + 3 * n) << "steepest descent takes thousands";
  }
}

TEST(Lbfgs, StartsWithAStepOfLengthOne) {
  limited_fit minimizer({3, 2});  // the gradient is (6, 8)
  minimizer.run(bowl);
  // The gradient has length 10, so the first variable moves by 6/10.
  EXPECT_DOUBLE_EQ(minimizer.visited[1], 3 - 0.6);
}

TEST(Lbfgs, UsesTheCallersDiagonal) {
  limited_fit minimizer({3, 2, 1});
  // Each gradient component 2i·x(i) times 1/(2i) is x(i), so the direction leads straight to the
  // origin and only the first step is shortened.
  minimizer.diagonal = {1 / 2., 1 / 4., 1 / 6.};  // the true inverse Hessian, so the second step is Newton's
  EXPECT_EQ(minimizer.run(bowl), 0);
  EXPECT_EQ(minimizer.iter, 2);
  EXPECT_NEAR(minimizer.x(1), 0, 1e-14);
}

TEST(Lbfgs, StepsBackFromPointsThatAreNotFinite) {
  for (const function& evaluate : undefined_below_zero()) {
    for (const double start : {50.0, 1e3, 1e4}) {
      limited_fit minimizer({start});
      EXPECT_EQ(minimizer.run(evaluate), 0);
      EXPECT_LT(*std::min_element(minimizer.visited.begin(), minimizer.visited.end()), 0);
      EXPECT_NEAR(minimizer.x(1), 1, 1e-6) << start;
    }
  }
}

TEST(Lbfgs, HalvesAStepWhoseValueOverflowsTheInterpolation) {
  limited_fit minimizer({0.25});
  const auto walled = [](const dvector& x, const dvector& g) {
    // Stands only beyond the wall, since bowl overwrites it elsewhere. The start has a gradient of
    // 0.5, so the first step of length 1 ends at -0.75, beyond the wall; half of it ends at -0.25.
    g(1) = -1e308;
    return x(1) < -0.5 ? 1e308 : bowl(x, g);
  };
  EXPECT_EQ(minimizer.run(walled), 0);
  EXPECT_EQ(minimizer.visited.at(1), -0.75);
  EXPECT_EQ(minimizer.visited.at(2), -0.25);
  EXPECT_NEAR(minimizer.x(1), 0, 1e-7);
}

TEST(Lbfgs, ReportsFailures) {
  limited_fit no_memory({1}), bad_diagonal({1, 1}), hemmed_in({1});
  no_memory.m = 0;
  EXPECT_EQ(no_memory.run(bowl), -3);
  bad_diagonal.diagonal = {1, 0};
  EXPECT_EQ(bad_diagonal.run(bowl), -2);

  const auto finite_only_once = [&](const dvector& x, const dvector& g) {
    // The point is recorded before it is evaluated, so the size is 1 only at the start.
    return bowl(x, g) + (hemmed_in.visited.size() == 1 ? 0 : NAN);
  };
  EXPECT_EQ(hemmed_in.run(finite_only_once), -1);
  // The start and two rounds of 20 trials; afterwards x must be back at the start.
  EXPECT_EQ(hemmed_in.visited.size(), 1u + 2 * 20);
  EXPECT_EQ(hemmed_in.x(1), 1);

  EXPECT_STOPS(limited_fit({-1}).run(x_minus_log), 1, "the function value at the starting point is not finite");
}

using line_function = std::pair<double, double> (*)(double step);

struct search_result {
  int info;
  int evaluations;
  double step;
};

search_result search(line_function evaluate, double step, double ftol, double gtol, int maxfev = 20) {
  const int n = 1;
  const double direction = 1, xtol = 1e-16;
  double x = 0, start = 0;
  int info = 0, nfev = 0;
  // The slope tolerance is not an argument but part of a global, so it is set before the loop and
  // the global is put back to its initial state after it.
  lb3_.gtol = gtol;
  do {
    const auto [f, g] = evaluate(x);
    // An info of -1 asks for the value and slope at the new x. With a start of 0 and a direction
    // of 1, x equals the step.
    mcsrch_(&n, &x, &f, &g, &direction, &step, &ftol, &xtol, &maxfev, &info, &nfev, &start);
  } while (info == -1);
  lb3_ = {};
  return {info, nfev, step};
}

// The first two test functions of Moré and Thuente (1994), with the counts and steps of their tables I and II.
TEST(LineSearch, TakesThePublishedNumberOfEvaluations) {
  // The minimum lies at the square root of 2. A first step of 10 is accepted at once: the slope
  // there, 98/102², is about 0.009, well below a tenth of the 0.5 at the start.
  const line_function hump = [](double a) { return std::pair{-a / (a * a + 2), (a * a - 2) / std::pow(a * a + 2, 2)}; };
  const line_function quintic = [](double a) {
    // The shift puts the minimum, where the shifted variable is 1.6, at 1.596.
    a += 0.004;
    return std::pair{std::pow(a, 5) - 2 * std::pow(a, 4), 5 * std::pow(a, 4) - 8 * std::pow(a, 3)};
  };
  const struct {
    line_function evaluate;
    double ftol, first_step;
    int evaluations;
    double step;
  } cases[] = {
      {hump, 0.001, 1e-3, 6, 1.4}, {hump, 0.001, 1e-1, 3, 1.4},   {hump, 0.001, 1e1, 1, 10},
      {hump, 0.001, 1e3, 4, 37},   {quintic, 0.1, 1e-3, 12, 1.6}, {quintic, 0.1, 1e-1, 8, 1.6},
      {quintic, 0.1, 1e1, 8, 1.6}, {quintic, 0.1, 1e3, 11, 1.6},
  };
  for (const auto& c : cases) {
    const search_result result = search(c.evaluate, c.first_step, c.ftol, 0.1);
    EXPECT_EQ(result.info, 1);
    EXPECT_EQ(result.evaluations, c.evaluations) << c.first_step;
    // The published steps have two digits, hence a margin of 4 percent.
    EXPECT_NEAR(result.step, c.step, 0.04 * c.step);
  }
}

TEST(LineSearch, SaysWhyItFailed) {
  const line_function uphill = [](double a) { return std::pair{a, 1.0}; };
  const line_function downhill = [](double a) { return std::pair{-a, -1.0}; };
  const line_function wrong_slope = [](double a) { return std::pair{a, -1.0}; };
  const line_function kink = [](double a) { return std::pair{std::fabs(a - 1), a < 1 ? -1.0 : 1.0}; };
  // An info of 0 means improper input, here a direction that leads uphill and then a step of 0.
  EXPECT_EQ(search(uphill, 1, 1e-4, 0.9).info, 0);
  EXPECT_EQ(search(downhill, 0, 1e-4, 0.9).info, 0);
  // With 20 evaluations the endless descent runs into their limit, info 3; with 100 it reaches the
  // largest step first, info 5.
  EXPECT_EQ(search(downhill, 1, 1e-4, 0.9).info, 3);
  EXPECT_EQ(search(wrong_slope, 1, 1e-4, 0.9, 100).info, 4);
  EXPECT_EQ(search(downhill, 1, 1e-4, 0.9, 100).info, 5);

  const search_result at_kink = search(kink, 3, 1e-4, 0.9, 100);
  // The slope jumps from -1 to 1 and is never flat enough to accept, so the bracket shrinks around
  // the kink until its width or rounding ends the search.
  EXPECT_TRUE(at_kink.info == 2 || at_kink.info == 6) << at_kink.info;
  EXPECT_NEAR(at_kink.step, 1, 1e-15);
}

// Each case is one of the four kinds of trial, on a quadratic or a cubic whose minimum is known, or on given numbers.
TEST(LineSearch, ChoosesTheNextStepByTheKindOfTrial) {
  const double capped = 1 + 0.6600000262260437 * 9;  // 0.66 of the way across the bracket, in single precision
  // Each triple is a step, its value and its slope. The second and third cases lie on (x - 1)² and
  // the last on x³ - 3x, all with their minimum at 1. In the fourth the slopes would put the next
  // step at 100, far outside the bracket from 1 to 10.
  const struct {
    const char* what;
    std::array<double, 3> best, other, trial;
    int bracketed;
    double largest_step;
    int info;
    double step, best_step, other_step;
    int bracketed_after;
  } cases[] = {
      {"a step that does not go downhill", {0, 0, -1}, {0, 0, -1}, {-1, 0, 0}, 0, 10, 0, -1, 0, 0, 0},
      {"a higher value brackets the minimum", {0, 1, -2}, {0, 1, -2}, {3, 4, 4}, 0, 100, 1, 1, 0, 3, 1},
      {"so does a slope of the other sign", {0, 1, -2}, {0, 1, -2}, {1.5, 0.25, 1}, 0, 100, 2, 1, 1.5, 0, 1},
      {"a flatter slope goes no more than 0.66 across",
       {0, 0, -1},
       {10, 100, 50},
       {1, -0.5, -0.99},
       1,
       10,
       3,
       capped,
       1,
       10,
       1},
      {"a steeper slope goes to the end unbracketed", {0, 0, -1}, {0, 0, -1}, {1, -2, -3}, 0, 5, 4, 5, 1, 0, 0},
      {"and to the cubic's minimum bracketed", {-0.5, 1.375, -2.25}, {2, 2, 9}, {0, 0, -3}, 1, 100, 4, 1, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto [stx, fx, dx] = c.best;
    auto [sty, fy, dy] = c.other;
    auto [stp, fp, dp] = c.trial;
    // Starting info at -1 makes sure that an expected 0 was really written.
    int bracketed = c.bracketed, info = -1;
    const double smallest_step = 0;
    mcstep_(&stx, &fx, &dx, &sty, &fy, &dy, &stp, &fp, &dp, &bracketed, &smallest_step, &c.largest_step, &info);
    EXPECT_EQ(info, c.info);
    EXPECT_NEAR(stp, c.step, 1e-12);
    if (c.step == capped) {
      // The margin above would hide a difference in the last bits, so the cap is compared exactly.
      EXPECT_EQ(stp, capped);
    }
    EXPECT_EQ(std::tuple(stx, sty, bracketed), std::tuple(c.best_step, c.other_step, c.bracketed_after));
  }
}

TEST(Blas, FollowsStridesInBothDirections) {
  const int n = 3, forwards = 2, backwards = -1;
  const double x[] = {1, 0, 2, 0, 3}, factor = 2;
  double y[] = {100, 10, 1};
  // A negative stride starts at the far end of y: 1·1 + 2·10 + 3·100 = 321.
  EXPECT_EQ(ddot_(&n, x, &forwards, y, &backwards), 321);
  daxpy_(&n, &factor, x, &forwards, y, &backwards);
  EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{106, 14, 3}));
}

}  // namespace
