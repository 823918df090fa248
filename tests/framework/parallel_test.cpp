/*
 * Checks that arguments are appended to a fixed table of slots, cut to 1000 characters, and
 * removed again.
 */
#include "framework/parallel.hpp"

#include <string>

#include "support/support.hpp"

TEST(SlaveArguments, AreAppendedCutAndCounted) {
  char* slots[4] = {};
  adpvm_slave_args args{slots, 4, ivector(), 0};
  strcpy(args, "");
  strcpy(args, std::string(1500, 'x').c_str());
  strcpy(args, "last");
  EXPECT_STREQ(slots[0], "3");
  EXPECT_EQ(slots[1], std::string(1000, 'x'));
  EXPECT_STOPS(strcpy(args, "too many"), 1, "need to increase the number of slave args\n");

  --args;
  strcpy(args, "instead");
  EXPECT_STREQ(slots[2], "instead");
  // One step more than the three entries, so the count must stop at zero.
  for (int i = 0; i < 4; ++i) --args;
  EXPECT_STREQ(slots[0], "0");
  EXPECT_FALSE(slots[1] || slots[2]);
  delete[] slots[0];
}
