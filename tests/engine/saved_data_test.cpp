/*
 * Checks the stack on which data for the derivative sweep is saved. Items go into a memory block
 * of 100 bytes, full blocks spill to cmpdiff.tmp, and reading runs backwards, from the last item
 * to the first. Whatever was written must therefore be read in reverse order, though runs of
 * doubles may be cut up differently on the two sides.
 */
#include <numeric>

#include "engine/engine_fixture.hpp"
#include "engine/saved_scalars.hpp"

namespace engine_test {
namespace {

class SavedData : public fixture {
 protected:
  SavedData() { start(10, 100); }
  DF_FILE& stack() { return *engine::get_fp(); }
};

TEST_F(SavedData, ABlockHoldsWholeItemsAndTheirLength) {
  for (int k = 0; k < 13; ++k) save_double_value(k);
  const std::string block = support::read_file("cmpdiff.tmp");
  ASSERT_EQ(block.size(), 100u);
  // The length is 88, or 11 doubles: a twelfth would end at byte 96, beyond byte 95 where the
  // length starts.
  EXPECT_EQ(block.substr(95, 4), std::string("\x58\0\0\0", 4));
  for (int k = 12; k >= 0; --k) EXPECT_EQ(restore_double_value(), k);
  EXPECT_STOPS(restore_double_value(), 1, "Error rewinding file in DF_FILE:fread\n");
}

TEST_F(SavedData, MixedItemsComeBackInReverseAcrossBlocks) {
  char places[50];
  for (int k = 0; k < 50; ++k) {
    stack().fwrite(k);
    stack().fwrite(k + 0.5);
    save_ad_pointer(places + k);
    stack().fwrite("report", 7);
    save_int_value(7);
  }
  for (int k = 49; k >= 0; --k) {
    // Takes back the length 7 and then the text, which were written in the opposite order.
    EXPECT_EQ(support::stdout_of(report_gradstack_flag), "in report_gradstack_flag  report\n");
    EXPECT_EQ(restore_ad_pointer(), places + k);
    double x = 0;
    int i = 0;
    stack().fread(x);
    stack().fread(i);
    EXPECT_EQ(x, k + 0.5);
    EXPECT_EQ(i, k);
  }
}

TEST_F(SavedData, ARunOfAnyLengthMayBePushedInOneWayAndPoppedInAnother) {
  using transfer = std::function<void(numbers&)>;
  const transfer pushes[] = {
      [&](numbers& run) { stack().push_run(run.data(), run.size()); },
      [&](numbers& run) { stack().push_each(run.size(), [&](std::size_t k) { return run[k]; }); },
      [&](numbers& run) { std::for_each(run.begin(), run.end(), save_double_value); },
  };
  const transfer pops[] = {
      [&](numbers& run) { stack().pop_run(run.data(), run.size()); },
      [&](numbers& run) { stack().pop_each(run.size(), [&](std::size_t k, double x) { run[k] = x; }); },
      [&](numbers& run) { std::generate(run.rbegin(), run.rend(), restore_double_value); },
  };
  // With the integer in front, 11 doubles end at byte 92 of the first block and a twelfth starts
  // the next.
  for (const int length : {0, 1, 11, 12, 22, 100}) {
    for (const transfer& push : pushes) {
      for (const transfer& pop : pops) {
        numbers sent(length), received(length);
        std::iota(sent.begin(), sent.end(), 0.5);
        save_int_value(-1);
        push(sent);
        save_int_value(-2);
        EXPECT_EQ(restore_int_value(), -2);
        pop(received);
        EXPECT_EQ(restore_int_value(), -1);
        EXPECT_EQ(received, sent);
      }
    }
  }
}

TEST_F(SavedData, NothingIsStoredWhileRecordingIsOff) {
  save_int_value(1);
  engine::set_NO_DERIVATIVES();
  save_int_value(2);
  stack().push_each(3, [](std::size_t) { return 3.0; });
  EXPECT_EQ(restore_int_value(), 1);
}

TEST_F(SavedData, AnItemLargerThanABlockStopsTheRun) {
  char item[95] = {};
  // The largest item that fits: a block of 100 keeps 6 bytes for itself.
  stack().fwrite(item, 94);
  EXPECT_STOPS(stack().fwrite(item, 95), 1, "Need to increase gradient_structure::CMPDIF_BUFFER_SIZE to at least101\n");
  save_int_value(1);
  EXPECT_STOPS(stack().fread(item, 95), 1, "the item read is not one that was written\n");
  start(10, 13);
  // A block of 13 can be set up, but a double needs 8 + 6 bytes.
  EXPECT_STOPS(stack().push_each(2, [](std::size_t) { return 1.0; }), 1, "CMPDIF_BUFFER_SIZE to at least14\n");
}

}  // namespace
}  // namespace engine_test
