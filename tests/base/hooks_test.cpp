/*
 * Checks the replaceable exit and print hooks and the millisecond timer; both hooks are global, so
 * a test that changes one puts it back.
 */
#include "base/hooks.hpp"

#include "base/fatal.hpp"
#include "base/timer.hpp"
#include "support/support.hpp"

TEST(Hooks, FatalErrorsGoThroughTheExitHookAndNeverReturn) {
  // This hook returns instead of exiting, yet the run must still end with the status asked for.
  ad_exit = [](int status) { std::cerr << "hook " << status; };
  EXPECT_STOPS(memory_allocate_error("fp", nullptr), 21, " Error trying to allocate fp\nhook 21");
  EXPECT_STOPS_ON_STDOUT(adnewhandler(), 1, "Memory allocation error -- Perhaps");
  EXPECT_EXIT(varo::fatal_without_hook("direct"), testing::ExitedWithCode(1), "^direct$");
  ad_exit = std::exit;
}

TEST(Hooks, ANullPrintHookIsSilent) {
  EXPECT_EQ(support::stdout_of([] { spdll_exit(7); }), " Exception -- error code 7\n Pause");
  ad_printf = nullptr;
  EXPECT_EQ(support::stdout_of([] { spdll_exit(7); }), "");
  ad_printf = std::printf;
}

TEST(Timer, CountsMillisecondsFromTheLastReset) {
  adtimer outer, inner;
  varo::sleep_milliseconds(20);
  EXPECT_GE(inner.get_elapsed_time(), 19);
  EXPECT_GE(inner.get_elapsed_time_and_reset(), 19);
  const double since_reset = inner.get_elapsed_time();
  // The outer timer was not reset, so it also covers the sleep.
  EXPECT_GE(outer.get_elapsed_time(), since_reset + 19);
}
