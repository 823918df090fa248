/*
 * Drives the quasi-Newton minimiser through the fit wrapper and checks its path, its results, its
 * messages and its refusals. Real functions such as Rosenbrock's test convergence, while scripted
 * answers force one particular branch of the line search. The visited points then show which step
 * was chosen, and output_of captures what was printed on the way.
 */
#include "minimizers/fmm.hpp"

#include <algorithm>
#include <sstream>

#include "arrays/lvector.hpp"
#include "minimizers/problems.hpp"
#include "support/support.hpp"

namespace {

using namespace problems;
using support::contains;

const std::string heading = "Var   Value    Gradient   |Var   Value    Gradient   |Var   Value    Gradient   \n";

std::string output_of(fit& minimizer, const function& evaluate) {
  return support::stdout_of([&] { minimizer.run(evaluate); });
}

/// Answers with the given values and derivatives in turn, and then with a flat point lower than all of them.
function scripted(std::vector<std::pair<double, double>> answers) {
  // The position in the list is state of the closure, and x is ignored, so answers depend only on
  // the order of calls. With the single answer {0, -1}, the first call gives 0 with slope -1 and
  // the second gives -1000 with slope 0, a gradient at which the minimiser can stop.
  return [answers, next = 0u](const dvector&, const dvector& g) mutable {
    const auto [value, slope] = next < answers.size() ? answers[next++] : std::pair{-1e3, 0.0};
    g(1) = slope;
    return value;
  };
}

TEST(FmmControl, DumpsSettingsTakenFromAVector) {
  lvector ipar(1, 5);
  int i = 0;
  // The third setting is a negative power of ten: 6 is dumped as a crit of 1e-06.
  for (const int setting : {1000, 5, 6, 20, 0}) ipar(++i) = setting;
  fmm minimizer(2, ipar);
  std::ostringstream given, defaults;
  given << minimizer;
  minimizer.set_defaults();
  defaults << minimizer;

  EXPECT_EQ(given.str(),
            "values of fmm_control structure:\n  maxfn  =  1000\n  iprint =  5\n  crit   =  1e-06\n  imax   =  20\n"
            "  dfn    =  0\n  ifn    =  0\n  iexit  =  0\n  ialph  =  0\n  ihflag =  0\n  ihang  =  0\n"
            "  scroll_flag  =  0\n  ireturn  = 0\n");
  EXPECT_EQ(support::numbers_in(defaults.str()), (std::vector<double>{500, 1, 1e-4, 30, 0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST(Fmin, FindsTheBottomOfRosenbrocksValley) {
  for (const int n : {2, 100}) {
    fit minimizer(rosenbrock_start(n), n == 2);
    minimizer.crit = 1e-7;
    minimizer.min_improve = 0;
    minimizer.maxfn = 20 * n + 40;
    minimizer.run(rosenbrock);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(minimizer.x(i), 1, 1e-6) << n;
    EXPECT_EQ(minimizer.iexit, 1);
    EXPECT_LE(std::fabs(minimizer.gmax), 1e-7);
    // Evaluating again at x must give fbest to the last bit, which shows that x was left at the
    // best point. The call also refills g, so it has to come before the comparison with gbest.
    EXPECT_EQ(minimizer.fbest, rosenbrock(minimizer.x, minimizer.g));
    EXPECT_EQ(minimizer.gbest(n), minimizer.g(n));
    // The start counts as evaluation 0, so ifn is one less than the number of points visited.
    EXPECT_EQ(minimizer.ifn + 1u, minimizer.visited.size());
  }
}

// The second direction must be that of the textbook update of the inverse matrix, which starts as the identity.
TEST(Fmin, UpdatesByDfpWhereTheFunctionCurvesMoreThanExpectedAndElseByBfgs) {
  // The second derivatives are 2 and 4 times the scale, that is 4 and 8 or 0.2 and 0.4, so the
  // curvature lies above the identity's 1 in the first case and below it in the second.
  for (const double scale : {2.0, 0.1}) {
    std::vector<std::array<double, 2>> xs, gs;
    fit minimizer({1, 1});
    // Evaluations 0, 1 and 2 give the three points needed for two successive directions.
    minimizer.maxfn = 2;
    minimizer.dfn = scale;
    minimizer.run([&](const dvector& x, const dvector& g) {
      const double f = scale * bowl(x, g);
      // bowl has just written the unscaled gradient into g, so it must be scaled after that call.
      for (const int i : {1, 2}) g(i) *= scale;
      xs.push_back({x(1), x(2)});
      gs.push_back({g(1), g(2)});
      return f;
    });
    ASSERT_EQ(xs.size(), 3u);

    const auto dot = [](const auto& a, const auto& b) { return a[0] * b[0] + a[1] * b[1]; };
    const std::array s{xs[1][0] - xs[0][0], xs[1][1] - xs[0][1]}, y{gs[1][0] - gs[0][0], gs[1][1] - gs[0][1]};
    const double sy = dot(s, y), yy = dot(y, y), sg = dot(s, gs[1]), yg = dot(y, gs[1]);
    // Component i of the updated inverse matrix times the new gradient, written out with dot
    // products because the matrix before the update is the identity. The first return is the DFP
    // formula and the second the BFGS one.
    const auto h_times_g = [&](int i) {
      if (scale > 1) return gs[1][i] + s[i] * sg / sy - y[i] * yg / yy;
      return gs[1][i] + (1 + yy / sy) * s[i] * sg / sy - (s[i] * yg + y[i] * sg) / sy;
    };
    // The length of the second step is not known here, so only the ratio of its components is
    // compared, which fixes the direction.
    EXPECT_NEAR((xs[2][1] - xs[1][1]) / (xs[2][0] - xs[1][0]), h_times_g(1) / h_times_g(0), 1e-12) << scale;
  }
}

TEST(Fmin, ChoosesItsStepsFromWhatItIsTold) {
  // With a slope of -1 the first step is twice the expected decrease, but at most 1: 0.25 gives
  // 0.5. In the extrapolation case the slope goes from -1 to -0.905 over a step of 1 and so would
  // reach 0 after another 0.905 / 0.095 = 181/19, at 200/19. The next slope hardly changes, so the
  // step is held to ten times 181/19 and ends at 2010/19. In the last case 0.55 lies halfway
  // between 0.1 and the point at 1 that was not finite.
  const struct {
    const char* what;
    double dfn;
    std::vector<std::pair<double, double>> answers;
    std::vector<double> points;
  } cases[] = {
      {"expects to lose the whole value", 0, {{0.25, -1}}, {0, 0.5}},
      {"or a share of it", -0.5, {{-0.25, -1}}, {0, 0.25}},
      {"or a given amount", 0.125, {{7, -1}}, {0, 0.25}},
      {"or 1, with a full step at most", 0, {{-3, -1}}, {0, 1}},
      {"interpolates x³ - 0.75 x", 0, {{0, -0.75}, {-0.140625, 0.9375}}, {0, 0.75, 0.5}},
      {"extrapolates the slope, tenfold at most",
       0,
       {{0, -1}, {-1, -0.905}, {-9, -0.904}},
       {0, 1, 200 / 19., 2010 / 19.}},
      {"cuts a refused step to a thousandth", 0, {{0, -1}, {1e95, 0}}, {0, 1, 0.001}},
      {"and one that overflows the cubic to a tenth", 0, {{0, -1}, {1e200, 1e200}}, {0, 1, 0.1}},
      {"stays short of a point that was not finite", 0, {{0, -1}, {NAN, 0}, {-0.1, -1}}, {0, 1, 0.1, 0.55}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fit minimizer({0});
    minimizer.dfn = c.dfn;
    EXPECT_EQ(output_of(minimizer, scripted(c.answers)), "");
    // The flat point that follows the scripted answers ends the run, so there is one point more
    // than there are answers. A different count must stop here, since the loop below indexes both
    // lists.
    ASSERT_EQ(minimizer.visited.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_NEAR(minimizer.visited[i], c.points[i], 1e-10);
  }
}

TEST(Fmin, SaysSoWhenItCutsAnInterpolatedStepToTenfold) {
  fit minimizer({0});
  minimizer.fringe = -1;  // rejects the trial, which lies on the parabola x²/200 - x with its minimum at 100
  // The message appears although iprint is 0.
  EXPECT_EQ(output_of(minimizer, scripted({{0, -1}, {-0.995, -0.99}})), "large z100\n");
  EXPECT_EQ(minimizer.visited, (std::vector<double>{0, 1, 10}));
}

TEST(Fmin, KeepsItsHessianPositiveDefinite) {
  varo::factored_hessian hessian;
  hessian.store().allocate(1);
  hessian.set_identity();
  // The single element goes from 1 to 0.25, then to 2.25, and the last update would take it to
  // -0.75.
  for (const double sigma : {-0.75, 2.0, -3.0}) hessian.add_rank_one(sigma, vector_of({1}));
  EXPECT_EQ(hessian.store()(1, 1), 0.25) << "the smallest so far stands in for -0.75";
}

TEST(Fmin, StepsBackFromPointsThatAreNotFinite) {
  for (const function& evaluate : undefined_below_zero()) {
    for (const double start : {50.0, 1e3, 1e5}) {
      fit minimizer({start});
      minimizer.run(evaluate);
      // Unless a trial really fell below 0, the case would not have tested any stepping back.
      EXPECT_LT(*std::min_element(minimizer.visited.begin(), minimizer.visited.end()), 0);
      EXPECT_NEAR(minimizer.x(1), 1, 2e-4) << start;
      EXPECT_NEAR(minimizer.fbest, 1, 1e-7) << start;
    }
  }
}

TEST(Fmin, StopsTheRunAtAStartThatIsNotFinite) {
  EXPECT_STOPS(fit({-1}).run(x_minus_log), 1, "the function value at the starting point is not finite");
  EXPECT_STOPS(fit({0}).run(scripted({{1, NAN}})), 1, "gradient at the starting point is not finite\n component 1 is");
}

TEST(Fmin, CountsTheStartAsAValueSeen) {
  // A slope of 1e-4 already meets the default criterion, so no step is taken, and fbest must still
  // hold the value at the start.
  fit converged({0});
  converged.run(scripted({{3, -1e-4}}));
  EXPECT_EQ(converged.iexit, 0);
  EXPECT_EQ(converged.fbest, 3);

  fit cut_short({0});
  cut_short.maxfn = 1;
  // The only trial allowed is worse than the start, so the point, value and gradient of the start
  // must come back.
  cut_short.run(scripted({{3, -1}, {4, 5}}));
  EXPECT_EQ(cut_short.x(1), 0);
  EXPECT_EQ(cut_short.fbest, 3);
  EXPECT_EQ(cut_short.gbest(1), -1);
}

TEST(Fmin, PrintsItsStatistics) {
  fit minimizer({0});
  minimizer.iprint = 1;
  // The slope halves at each step while the estimated inverse curvature doubles, so the steps stay
  // at 1: 2 × 0.5, then 4 × 0.25.
  EXPECT_EQ(output_of(minimizer, scripted({{8, -1}, {6, -0.5}, {5, -0.25}, {4.5, 1e-5}})),
            "\nInitial statistics: 1 variables; iteration 0; function evaluation 0\n"
            "Function value   8.0000000e+00; maximum gradient component mag  -1.0000e+00\n" +
                heading + "  1  0.00000 -1.00000e+00 |\n" +
                "\nIntermediate statistics: 1 variables; iteration 1; function evaluation 1\n"
                "Function value   6.0000000e+00; maximum gradient component mag  -5.0000e-01\n" +
                heading + "  1  1.00000 -5.00000e-01 |\n" +
                "1 variables; iteration 2; function evaluation 2\n"
                "Function value   5.0000000e+00; maximum gradient component mag  -2.5000e-01\n" +
                heading + "  1  2.00000 -2.50000e-01 |\n" +
                "\n - final statistics:\n1 variables; iteration 3; function evaluation 3\n"
                "Function value   4.5000e+00; maximum gradient component mag   1.0000e-05\n"
                "Exit code = 1;  converg criter   1.0000e-04\n" +
                heading + "  1  3.00000  1.00000e-05 |\n");
}

TEST(Fmin, ReportsAtTheIntervalAskedFor) {
  fit every_tenth(rosenbrock_start(2)), final_only(rosenbrock_start(2));
  every_tenth.iprint = 10;
  const std::string output = output_of(every_tenth, rosenbrock);
  EXPECT_TRUE(contains(output, "Intermediate statistics: 2 variables; iteration 10;"));
  EXPECT_FALSE(contains(output, "iteration 11;"));

  final_only.iprint = -1;
  final_only.noprintx = 1;
  const auto lines = support::lines_of(output_of(final_only, rosenbrock));
  // Without the table of variables, the final report is a blank line, its title and three lines of
  // figures.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], " - final statistics:");
}

TEST(Fmin, SaysWhyItGaveUp) {
  const auto last_words = [](fit& minimizer, const function& evaluate) {
    // An interval of 1000 switches printing on, yet these short runs end before an intermediate
    // report is due.
    minimizer.iprint = 1000;
    return output_of(minimizer, evaluate);
  };

  fit no_evaluations({1});
  no_evaluations.maxfn = 0;
  EXPECT_TRUE(contains(last_words(no_evaluations, bowl), "Maximum number of function evaluations exceeded\n - final"));
  EXPECT_EQ(no_evaluations.iexit, 3);
  EXPECT_EQ(no_evaluations.maxfn_flag, 1);

  fit slow(rosenbrock_start(2));
  // The value starts near 24 and cannot fall below 0, so no improvement can reach 100.
  slow.min_improve = 100;
  EXPECT_TRUE(contains(last_words(slow, rosenbrock),
                       "Function minimizer not making progress ... is minimum attained?\n"
                       "Minimprove criterion =   1.0000e+02\n"));
  EXPECT_EQ(std::tuple(slow.itn, slow.ihang, slow.ihflag), std::tuple(16, 1, 0));

  fit lost({0});
  // The trials are not finite, so the table must show the start again with its own gradient.
  lost.imax = 2;
  EXPECT_TRUE(contains(last_words(lost, scripted({{0, -1}, {NAN, 0}, {NAN, 0}, {NAN, 0}})),
                       "  ic > imax  in fminim is answer attained ?\n" + heading + "  1  0.00000 -1.00000e+00 |\n"));
  EXPECT_EQ(std::tuple(lost.ifn, lost.ihang, lost.ihflag), std::tuple(2, 1, 1));

  fit flat({0});
  // No gradient has a size below -1, so even the exact minimum fails the test; the direction there
  // is zero and does not lead downhill.
  flat.crit = -1;
  EXPECT_TRUE(contains(last_words(flat, bowl), "*** grad transpose times delta x greater >= 0\n --- convergence"));
  EXPECT_EQ(flat.iexit, 2);

  fit at_a_cliff({0});
  // A cubic through a rise to 1e30 has its minimum at about 1/(6e30), a step too short to use.
  const std::string output = last_words(at_a_cliff, scripted({{0, -1}, {1e30, 0}}));
  EXPECT_TRUE(contains(output, "\nFunction minimizer: Step size  too small -- ialph=1"));
  EXPECT_FALSE(contains(output, "final statistics"));
  EXPECT_EQ(std::tuple(at_a_cliff.ialph, at_a_cliff.x(1)), std::tuple(1, 0));
}

TEST(Fmin, RefusesVectorsThatDoNotFit) {
  double f = 0;
  // The vectors must be indexed from 1 and hold at least as many elements as there are parameters.
  const dvector good(1, 2), too_short(1, 1), from_zero(0, 2);
  EXPECT_STOPS(fmm(0).fmin(f, good, good), 1, "Error -- the number of active parameters fmin must be > 0\n");
  EXPECT_STOPS(fmm(2).fmin(f, from_zero, good), 1, "independent_variables in fmin must be 1\n it is 0\n");
  EXPECT_STOPS(fmm(2).fmin(f, too_short, good), 1, "independent_variables which is 1 must be >= 2\n the number");
  EXPECT_STOPS(fmm(2).fmin(f, good, from_zero), 1, "the gradient vector in fmin must be 1\n it is 0\n");
  EXPECT_STOPS(fmm(2).fmin(f, good, too_short), 1, "the gradient vector which is 1 must be >=\n the number");
}

}  // namespace
