/*
 * Checks looking up an option among the program arguments, given as an array or as one string, and
 * reading its values, where bad input is either ignored with a message or stops the run.
 */
#include "base/command_line.hpp"

#include <climits>

#include "support/support.hpp"

TEST(OptionMatch, FindsTheFirstOccurrenceAndCountsItsValues) {
  // The values of an option end at the next word that starts with a dash, so -n has none although
  // -3 follows it.
  const char* argv[] = {"prog", "-ind", "a.dat", "b", "-ind", "c", "-n", "-3", "-last"};
  const struct {
    const char* option;
    int position, count;
  } cases[] = {{"prog", 0, 0}, {"-ind", 1, 2}, {"-n", 6, 0}, {"-last", 8, 0}, {"-IND", -1, 0}, {"-in", -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    int count = 99;
    EXPECT_EQ(option_match(9, argv, c.option, count), c.position);
    EXPECT_EQ(count, c.count);
    // The same words in a string give positions one higher than in the array: -ind is at 2 here
    // and at 1 there.
    EXPECT_EQ(option_match("  prog -ind a.dat   b -ind c -n -3 -last", c.option, count),
              c.position < 0 ? -1 : c.position + 1);
    EXPECT_EQ(count, c.count);
  }
  EXPECT_EQ(option_match("   ", "-x"), -1);
}

TEST(Option, ReadsValuesAndRefusesBadOnes) {
  support::set_options("-big 99999999999999999999 -real 2.5e-1 -zero 0 -two 1 2 -bare");
  EXPECT_EQ(varo::option("-big").positive_integer(), INT_MAX);
  EXPECT_EQ(varo::option("-real").real(), 0.25);
  EXPECT_EQ(varo::option("-bare").word(), nullptr);
  EXPECT_FALSE(varo::option("-absent").single_integer());
  EXPECT_EQ(support::stderr_of([] {
              EXPECT_FALSE(varo::option("-zero").positive_integer());
              EXPECT_FALSE(varo::option("-bare").positive_integer());
            }),
            "Usage -zero option needs positive integer  -- ignored\nUsage -bare option needs integer  -- ignored\n");
  EXPECT_STOPS(varo::option("-two").single_integer(), 1, "Wrong number of options to -two -- must be 1 you have 2\n");
}
