/*
 * Checks the searches that turn a tabulated density into confidence limits, and the numeric
 * helpers they sit beside, on inputs small enough to work by hand. Both interval tests pass a
 * search function and a table of cases to one shared helper, which builds the arrays, runs the
 * search and compares a single pair of limits. The remaining tests call their functions directly.
 */
#include <cmath>
#include <sstream>

#include "arrays/matrix_math.hpp"
#include "support/support.hpp"
#include "uncertainty/profile/confidence_limits.hpp"
#include "uncertainty/profile/utilities.hpp"

namespace {

struct limits_case {
  const char* density;  ///< At 1, 2, 3, ...
  double level, lower, upper;
};

template <class Search>
void expect_limits(Search search, std::initializer_list<limits_case> cases) {
  for (const limits_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.density << " " << c.level);
    const dvector m(c.density), grid(1, m.size()), levels(1, 1), lower(1, 1), upper(1, 1);
    // Row 2 is the only row, so the search has to use the row index it is given.
    const dmatrix densities(2, 2, 1, m.size());
    densities(2) = m;
    grid.fill_seqadd(1, 1);
    levels(1) = c.level;
    support::stdout_of([&] { search(lower, upper, densities, grid, levels, 1, 2); });
    EXPECT_NEAR(lower(1), c.lower, 1e-12);
    EXPECT_NEAR(upper(1), c.upper, 1e-12);
  }
}

// In these the masses are worked by hand, in tenths.

TEST(ConfidenceLimits, TheShortestIntervalGrowsOnTheHigherSideWhileThatLasts) {
  expect_limits(get_confidence_interval, {
                                             {"{0, 1, 2, 4, 3, 0}", 0.55, 3, 5.5},  // 4, then half of 3 above
                                             {"{0, 1, 2, 4, 3, 0}", 0.8, 2.5, 6},   // 4, 3, then half of 2 below
                                             {"{5, 4, 3, 2, 1}", 0.25, 1, 2},       // completed by the first point
                                             {"{5, 4, 3, 2, 1}", 0.7, 1, 2.5},      // the lower side is exhausted
                                             {"{0, 1, 2, 3, 4}", 0.4, 2.5, 5},      // the upper side is
                                             {"{0, 1, 2, 3, 4}", 0.9, 1, 5},        // both are
                                             {"{0, 0, 0}", 0.9, 1, 3},
                                             {"{7}", 0.9, 1, 1},
                                         });
}

TEST(ConfidenceLimits, OneSidedLimitsGatherTheTails) {
  // The two 9s must take no part. The rest sums to 10, so level 0.8 leaves a tail of 2, which is
  // the outer 1 and half of the next 2, giving 4.5 and 6.5. With the 9s counted, the lower limit
  // would fall among them.
  expect_limits(get_onesided_intervals, {
                                            {"{9, 9, 1, 2, 4, 2, 1, 0}", 0.8, 4.5, 6.5},
                                            {"{9, 9, 1, 2, 4, 2, 1, 0}", 0.95, 3.5, 7.5},
                                            {"{0, 0, 0, 10}", 0.9, 4.1, 4},  // no cell completes the upper tail
                                            {"{1, 1}", 0.9, 1, 2},
                                            {"{7}", 0.9, 1, 1},
                                        });
}

TEST(ProfileUtilities, SmoothingAveragesTheOuterQuartersOnly) {
  const dvector squares(0, 11);
  for (int j = 0; j <= 11; ++j) squares(j) = j * j;
  // A running mean raises a square by the variance of its weights.
  const dvector raised = smooth(squares) - squares;
  // At the ends a weight of 0.2 falls on the single neighbour: 0.2 · (1 - 0) at 0 and 0.2 · (100 -
  // 121) = -4.2 at 11.
  const double expected[] = {0.2, 0.4, 1.2, 1.2, 0, 0, 0, 0, 1.2, 1.2, 0.4, -0.2 * 21};
  for (int j = 0; j <= 11; ++j) EXPECT_NEAR(raised(j), expected[j], 1e-12) << j;
  EXPECT_EQ(smooth(dvector("{3, 5}"))(2), 5);
}

TEST(ProfileUtilities, TheSmallAidsComputeWhatTheySay) {
  const double xs[] = {0, 1, 2, 4}, ys[] = {0, 2, 5, 17}, repeated[] = {0, 1, 2, 2};
  // From index 1 on the points lie on x² + 1, which is 10 at 3. The entry at index 0 is off that
  // curve, so using it would change the result.
  EXPECT_NEAR(polint(xs, ys, 3), 10, 1e-12);
  // Two equal abscissae would divide by zero in an interpolation; the middle ordinate comes back
  // instead.
  EXPECT_EQ(polint(repeated, ys, 3), 5);
  EXPECT_EQ(trans(dvector("{3, 5}").shift(4))(5, 1), 5);
  EXPECT_EQ(max(1.5, 2.5), 2.5);

  const dmatrix h(0, 1, 0, 1);
  h.initialize();
  h(0, 0) = 2;
  h(1, 1) = 3;
  std::ostringstream out;
  get_ee(h, out);
  EXPECT_EQ(out.str(), "2  2\n3  3\n");
}

}  // namespace
