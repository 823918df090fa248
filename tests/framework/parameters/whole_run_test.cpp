#include "framework/objects_fixture.hpp"

namespace {

using namespace objects_test;
using support::numbers_in;
using support::read_file;
using support::run_program;

TEST(WholeRun, SharedParametersFitLikeOneParameterForEachGroup) {
  const auto results = [](const std::string& options) {
    EXPECT_EQ(run_program("shared_groups", options + " -crit 1e-9").status, 0);
    std::string text = read_file("shared_groups.cor");
    for (const std::string extension : {".p01", ".p02", ".par"}) {
      text += support::lines_of(read_file("shared_groups" + extension)).front() + "\n";
    }
    return text;
  };
  const std::string shared = results(""), unshared = results("-unshared");
  expect_near(numbers_in(shared), numbers_in(unshared), 2e-4);
  EXPECT_TRUE(support::contains(shared, " 5   m "));
  EXPECT_TRUE(support::contains(shared, " 6   a "));
  EXPECT_TRUE(support::contains(shared, "10   total "));

  // The 16 observations sum to 34, with variance 16; the one of the total is 30, with variance 25.
  const numbers total = numbers_in(support::lines_of(read_file("shared_groups.std")).back());
  expect_near(total, {10, (34 * 25 + 30 * 16) / 41.0, std::sqrt(16 * 25 / 41.0)}, 1e-3);
}

TEST(WholeRun, AModelLeavesItsResultsInTheCallersArrays) {
  ASSERT_EQ(run_program("caller_arrays", "-crit 1e-9").status, 0);
  expect_near(numbers_in(read_file("arrays")), {11, 22, 13, 24, 15, 26, 7, 39, 72, 1, 0.5, 1.0 / 3, 1, 0.5, 1.0 / 3, 2},
              1e-5);
}

}  // namespace
