#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/command_line.hpp"

namespace {

namespace fs = std::filesystem;

/// Starts every test in an empty directory of its own, with no command line and no directories for scratch files.
class fresh_surroundings : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::string name = fs::temp_directory_path() / "varostat-test-XXXXXX";
    if (!mkdtemp(name.data())) std::abort();
    directory_ = name;
    fs::current_path(directory_);
    unsetenv("ADTMP");
    unsetenv("ADTMP1");
    varo::command_argc = 0;
  }

  void OnTestEnd(const testing::TestInfo&) override {
    fs::current_path(directory_.parent_path());
    fs::remove_all(directory_);
  }

  fs::path directory_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new fresh_surroundings);
  return RUN_ALL_TESTS();
}
