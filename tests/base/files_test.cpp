/*
 * Checks temporary files that vanish when closed or when the run stops, and result files whose
 * failures name the file and stop the run.
 */
#include <filesystem>

#include "base/result_file.hpp"
#include "base/scratch_file.hpp"
#include "support/support.hpp"

namespace fs = std::filesystem;

TEST(ScratchFile, IsPrivateAndNeverWritesThroughALink) {
  support::write_file("victim", "precious");
  fs::create_symlink("victim", "work.tmp");
  {
    varo::scratch_file file;
    ASSERT_TRUE(file.create("work.tmp"));
    EXPECT_EQ(file.write("abcdef", 6), 6);
    // The status is that of the directory entry itself, so a link left in place would not pass.
    EXPECT_EQ(fs::symlink_status("work.tmp").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(file.seek(-1), -1);
    EXPECT_EQ(file.seek(4), 4);
    char tail[4];
    // Only two of the six bytes lie past offset 4, so a request for four comes up short.
    EXPECT_EQ(file.read(tail, sizeof tail), 2);
  }
  EXPECT_EQ(support::read_file("victim"), "precious");
  EXPECT_FALSE(support::file_exists("work.tmp"));
  EXPECT_FALSE(varo::scratch_file().create("no-folder/work.tmp"));
}

TEST(ScratchFile, TwoOfOneNameKeepTheirOwnContents) {
  varo::scratch_file earlier, later;
  ASSERT_TRUE(earlier.create("work.tmp"));
  earlier.write("1", 1);
  ASSERT_TRUE(later.create("work.tmp"));
  later.write("2", 1);
  char byte = 0;
  earlier.seek(0);
  earlier.read(&byte, 1);
  EXPECT_EQ(byte, '1');
  // The name now belongs to later, so closing earlier must not remove it.
  earlier.close();
  EXPECT_EQ(support::read_file("work.tmp"), "2");
}

TEST(ScratchFile, IsRemovedWhenTheRunStops) {
  const auto stop_with_file_open = [] {
    varo::scratch_file file;
    // The process exits with file still in scope, so its removal cannot wait for the end of the
    // block.
    if (file.create("work.tmp")) varo::fatal(21, "stopped");
  };
  EXPECT_STOPS(stop_with_file_open(), 21, "stopped");
  EXPECT_FALSE(support::file_exists("work.tmp"));
}

TEST(ResultFile, IsWrittenOrNamed) {
  varo::result_file<>("fit.par") << 12;
  EXPECT_EQ(support::read_file("fit.par"), "12");
  EXPECT_STOPS(varo::result_file<>("no-folder/fit.par"), 1, "Error trying to open file no-folder/fit.par\n");
  EXPECT_STOPS(varo::result_file<>("/dev/full") << 12, 1, "Error trying to write file /dev/full\n");
}
