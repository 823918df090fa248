/*
 * Runs the simplex search and the limited-memory quasi-Newton search on functions of two variables
 * and checks the points they evaluate, the results they leave and the text they write. A test
 * first sets the shared `compute` callback, which puts the function's value in `objective`. It
 * then starts the search and reads `visited`, the list of evaluated points. The expected numbers
 * follow from the chosen functions by hand.
 */
#include <cmath>

#include "framework/driver/plane_model.hpp"

using support::stderr_of;

namespace {

using places = std::vector<std::array<double, 2>>;

class Simplex : public PlaneModel {
 protected:
  /// Searches from the corners (0, 0), (1, 0) and (0, 1), and returns what that writes to standard error.
  std::string search(double tolerance) {
    set_initial_simplex(p, y, 2, dvector("{0, 0}"), 1);
    // Drops points recorded so far, so that `visited` holds just those that adamoeba evaluates
    // itself.
    visited.clear();
    return stderr_of([&] { adamoeba(p, y, 2, tolerance, 0); });
  }

  // The count must not exceed the size of `visited`, because the range is not checked.
  places first_visited(int count) const { return {visited.begin(), visited.begin() + count}; }

  dmatrix p{1, 3, 1, 2};
  dvector y{1, 3};
};

TEST_F(Simplex, ReflectsTheWorstCornerAndExpandsWhereThatGainsMost) {
  compute = [&](auto& u, auto& v) { objective = square(u - 5) + square(v - 4) + 1; };
  EXPECT_EQ(search(1e-14), "");
  // The corners have the values 42, 33 and 35. Reflecting the worst, (0, 0), through the midpoint
  // (0.5, 0.5) of the others gives (1, 1), and going twice as far gives (1.5, 1.5).
  EXPECT_EQ(first_visited(2), (places{{1, 1}, {1.5, 1.5}}));
  EXPECT_NEAR(p(1, 1), 5, 1e-6);
  EXPECT_NEAR(p(1, 2), 4, 1e-6);
}

TEST_F(Simplex, ContractsAndThenShrinksWhereNothingGains) {
  // Only the three corners, with the values 1, 2 and 3, lie below a plateau.
  compute = [&](auto& u, auto& v) {
    const bool corner = (u == 0 && v == 0) || (u == 1 && v == 0) || (u == 0 && v == 1);
    objective = corner ? 1 + value(u) + 2 * value(v) : 9;
  };
  search(0.5);
  // The worst corner (0, 1) is reflected through (0.5, 0) to (1, -1), then pulled halfway in to
  // (0.25, 0.5). Both give 9, so the two worse corners move halfway towards (0, 0).
  EXPECT_EQ(first_visited(4), (places{{1, -1}, {0.25, 0.5}, {0.5, 0}, {0, 0.5}}));
}

TEST_F(Simplex, EqualValuesEndTheSearchAtOnceWithTheLastCornerFirst) {
  compute = [&](auto&, auto&) { objective = 2; };
  EXPECT_EQ(search(1e-16), "");
  EXPECT_TRUE(visited.empty());
  EXPECT_EQ(p(1, 2), 1);
}

TEST_F(Simplex, EndsAtItsLimitWithOneMessageAndTheBestCornerFirst) {
  compute = [&](auto& u, auto& v) { objective = square(u - 5) + square(v - 4); };
  EXPECT_EQ(search(0), "NMAX exceeded\n");
  EXPECT_NEAR(visited.size(), 5001, 2);
  EXPECT_EQ(y(1), min(y));
  EXPECT_NEAR(p(1, 1), 5, 1e-10);
}

TEST_F(Simplex, LeavesACornerWhereTheObjectiveIsUndefined) {
  // At (0, 0) the logarithm's argument is -0.5, so the value there is not a number. With s = u + v
  // the minimum needs 1 = 1 / (s - 0.5), hence s = 1.5 and u = v = 0.75.
  compute = [&](auto& u, auto& v) { objective = u + v - log(u + v - 0.5) + square(u - v); };
  EXPECT_EQ(search(1e-14), "");
  EXPECT_NEAR(p(1, 1), 0.75, 1e-6);
  EXPECT_NEAR(y(1), 1.5, 1e-12);
}

using LimitedMemoryCall = PlaneModel;

TEST_F(LimitedMemoryCall, WithItsSettingsGivenReturnsTheBestPointAndGoesOnRecording) {
  compute = [&](auto& u, auto& v) { objective = 100 * square(u - 0.01) + square(v) + 2; };
  const independent_variables x(1, 2);
  x.initialize();
  double f = 0;

  // The one trial allowed, a step of length 1, overshoots by far.
  limited_memory_quasi_newton(f, x, 5, 1, 1, 0.1);
  EXPECT_EQ(visited, (places{{0, 0}, {1, 0}}));
  EXPECT_EQ(x(1), 0);
  EXPECT_DOUBLE_EQ(f, 2.01);
  // The gradient belongs to the returned start, 200 * -0.01 = -2 in size, and not to the rejected
  // trial, where it is 198.
  EXPECT_DOUBLE_EQ(objective_function_value::gmax, 2);

  EXPECT_EQ(stderr_of([&] { limited_memory_quasi_newton(f, x, 0, 1, 100, 0.1); }),
            "illegal value for number of steps in limited memory quasi-newton method -- set equal to 10\n");
  EXPECT_NEAR(x(1), 0.01, 1e-7);
  EXPECT_TRUE(varo::recording());
}

TEST_F(LimitedMemoryCall, ReportsTheStartTheBestPointSoFarAndTheLast) {
  compute = [&](auto& u, auto& v) { objective = 100 * square(u - 0.01) + square(v) + 2; };
  const independent_variables x(1, 2);
  x.initialize();
  double f = 0;
  iprint = 1;
  // The final statistics describe the last trial at (1, 0), 100 * 0.99 * 0.99 + 2 = 100.01,
  // although the point handed back is the start with 2.01.
  EXPECT_EQ(support::stdout_of([&] { limited_memory_quasi_newton(f, x, 5, 1, 1, 0.1); }),
            "\nInitial statistics: 2 variables; iteration 0; function evaluation 1\n"
            "Function value   2.0100e+00; maximum gradient component mag   2.0000e+00\n"
            "2 variables; iteration 1; function evaluation 2\n"
            "Function value   2.0100e+00; maximum gradient component mag   2.0000e+00\n"
            "\nfinal statistics: 2 variables; iteration 1; function evaluation 2\n"
            "Function value   1.0001e+02; maximum gradient component mag   1.9800e+02\n");
}

}  // namespace
