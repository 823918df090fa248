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

TEST(WholeRun, SharedParametersAreProfiledAndSampledLikeOneParameterForEachGroup) {
  const auto limits = [](const std::string& options) {
    run_program("shared_groups", options + " -crit 1e-9 -lprof");
    const std::string text = read_file("total.plt");
    return numbers_in(text.substr(text.find("confidence limits"), 200));
  };
  expect_near(limits(""), limits("-unshared"), 1e-3);

  const auto draws = [](const std::string& options) {
    EXPECT_EQ(run_program("shared_groups", options + " -crit 1e-9 -mcmc 20 -mcsave 1").status, 0);
    uistream file("shared_groups.psv");
    int count = 0;
    file >> count;
    EXPECT_EQ(count, 9);
    numbers all;
    for (double x = 0; file >> x;) all.push_back(x);
    EXPECT_EQ(all.size(), 20 * 9u);
    return all;
  };
  for (const std::string sampler : {"", "-hybrid"}) expect_near(draws(sampler), draws(sampler + " -unshared"), 1e-3);
}

TEST(WholeRun, AModelLeavesItsResultsInTheCallersArrays) {
  ASSERT_EQ(run_program("caller_arrays", "-crit 1e-9").status, 0);
  expect_near(numbers_in(read_file("arrays")), {11, 22, 13, 24, 15, 26, 7, 39, 72, 1, 0.5, 1.0 / 3, 1, 0.5, 1.0 / 3, 2},
              1e-5);
}

}  // namespace
