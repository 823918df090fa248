/*
 * Starts the command-line and file handling with made-up argument lists and checks which names,
 * flags and open files result. The results sit in static members that outlive an object, so each
 * start first destroys the previous object and resets part of that state. The cases cover program
 * names, working directories, options lacking their names, missing input files and the interrupt
 * signal; a separate test covers the stripping of paths.
 */
#include "framework/ad_comm.hpp"

#include <csignal>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/support.hpp"
#include "text/cifstream.hpp"
#include "text/unformatted_streams.hpp"

using support::file_exists;
using support::write_file;

namespace {

class AdComm : public testing::Test {
 protected:
  ~AdComm() override {
    forget();
    // Starting a program changes how the process reacts to signals, and that would otherwise last
    // into later tests.
    for (const int number : {SIGFPE, SIGSEGV, SIGILL, SIGINT}) std::signal(number, SIG_DFL);
  }

  void start(std::vector<std::string> words) {
    forget();
    words_ = std::move(words);
    // The pointers lead into the strings, so words_ must have its final contents first and stay
    // unchanged while the object lives.
    for (std::string& word : words_) pointers_.push_back(word.data());
    comm_ = std::make_unique<program>(static_cast<int>(pointers_.size()), pointers_.data());
  }

  std::string complaints_of(const std::vector<std::string>& words) {
    return support::stderr_of([&] { start(words); });
  }

 private:
  struct program final : ad_comm {
    using ad_comm::ad_comm;
  };

  // The object goes first, while the argument strings it was given still exist. The static members
  // are then reset by hand, so that a directory from an earlier case cannot affect the next.
  void forget() {
    comm_.reset();
    pointers_.clear();
    ad_comm::wd_flag = 0;
    ad_comm::working_directory_path = "";
    support::set_options("");
  }

  std::vector<std::string> words_;
  std::vector<char*> pointers_;
  std::unique_ptr<program> comm_;
};

// The file must be open: the pointer is not checked. A failed read returns 0, which none of the
// test files contains as its number.
int first_number(cifstream* file) {
  int number = 0;
  *file >> number;
  return number;
}

// The directory keeps its case and its dots; the last component is lowered and cut at its first
// dot, so bears.v2.exe becomes bears, while a lone dot at the end stays. A directory given with
// -wd replaces the program's own.
TEST_F(AdComm, LowersAndCutsOnlyTheLastComponentOfTheProgramName) {
  const struct {
    std::vector<std::string> words;
    const char* stem;
  } cases[] = {
      {{"bears"}, "bears"},
      {{"BEARS.EXE"}, "bears"},
      {{"bears.v2.exe"}, "bears"},
      {{"bears."}, "bears."},
      {{"./bears"}, "./bears"},
      {{"../no/build/bears"}, "../no/build/bears"},
      {{"/no/Data/Bears"}, "/no/Data/bears"},
      {{"/no/my.dir/bears.exe"}, "/no/my.dir/bears"},
      {{"/no/my.dir/Bears.exe", "-wd", "Out.1"}, "Out.1/bears"},
      {{"../bears", "-wd", "out/"}, "out/bears"},
      {{"no/bears", "-wd", ""}, "no/bears"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(complaints_of(c.words), "Error trying to open data input file " + std::string(c.stem) + ".dat\n");
    EXPECT_STREQ(ad_comm::adprogram_name.c_str(), c.stem);
    // The flag tells that the option was given a name, even an empty one, which leaves the
    // program's directory in place.
    EXPECT_EQ(ad_comm::wd_flag, c.words.size() > 1 ? 1u : 0u);
    EXPECT_EQ(ad_comm::global_datafile, nullptr);
  }
}

TEST_F(AdComm, AWorkingDirectoryHoldsTheProgramsFilesButNotThoseNamedByOptions) {
  std::filesystem::create_directory("out");
  write_file("out/bears.dat", "1");
  write_file("out/bears.pin", "# start\n2");
  write_file("other.dat", "3");

  start({"bin/bears", "-wd", "out"});
  EXPECT_STREQ(ad_comm::working_directory_path.c_str(), "out/");
  EXPECT_EQ(first_number(ad_comm::global_datafile), 1);
  EXPECT_EQ(first_number(ad_comm::global_parfile), 2);
  EXPECT_TRUE(file_exists("out/bears.log"));
  EXPECT_EQ(ad_comm::stage_file(".hes"), "out/bears.hes");

  // The data file lies in the current directory, so reading 3 proves that out/ was not put before
  // the name.
  start({"bears", "-wd", "out", "-ind", "other.dat"});
  EXPECT_EQ(first_number(ad_comm::global_datafile), 3);

  start({"bears", "-ind", "other.dat"});
  // Without a working directory, stage files have a fixed stem that does not depend on the
  // program's name.
  EXPECT_EQ(ad_comm::stage_file(".hes"), "varofit.hes");
}

TEST_F(AdComm, AnOptionWithoutItsNameIsIgnoredWithAWarning) {
  for (const char* name : {"bears.dat", "bears.pin", "bears.bin"}) write_file(name, "1");
  const std::string data = "Invalid input data command line option -- ignored\n";
  const std::string values = "Invalid input parameter file command line option -- ignored\n";
  // A following word that is itself an option is not taken as the name. Both -wd and -ind lack
  // theirs here, and they share one message.
  EXPECT_EQ(complaints_of({"bears", "-wd", "-ind"}), data + data);
  EXPECT_EQ(ad_comm::wd_flag, 0u);
  EXPECT_NE(ad_comm::global_datafile, nullptr);
  EXPECT_EQ(complaints_of({"bears", "-binp"}), values);
  EXPECT_NE(ad_comm::global_bparfile, nullptr);
  EXPECT_EQ(complaints_of({"bears", "-ainp", "-est"}), values);
  EXPECT_NE(ad_comm::global_parfile, nullptr);
}

TEST_F(AdComm, OpensTheStartingValueFilesThatExistOrAreAskedFor) {
  write_file("bears.dat", "");
  EXPECT_EQ(complaints_of({"bears"}), "");
  // Starting values are optional: with neither file present both pointers are null and nothing is
  // reported.
  EXPECT_FALSE(ad_comm::global_parfile || ad_comm::global_bparfile);
  EXPECT_STOPS(start({"bears", "-binp", "gone"}), 1, "Error trying to open binary inoput par file gone\n");
  EXPECT_STOPS(start({"bears", "-ainp", "gone"}), 1, "Error trying to open ascii inoput par file gone\n");
  // Asking for the text file without naming it makes the default bears.pin compulsory.
  EXPECT_STOPS(start({"bears", "-ainp"}), 1, "Error trying to open ascii inoput par file bears.pin\n");

  write_file("bears.pin", "1");
  write_file("bears.bin", "a");
  write_file("mine", "2");
  start({"bears"});
  EXPECT_EQ(first_number(ad_comm::global_parfile), 1);
  EXPECT_EQ(ad_comm::global_bparfile->get(), 'a');
  start({"bears", "-binp", "mine"});
  EXPECT_EQ(ad_comm::global_bparfile->get(), '2');
  // The text file wins when both are named. The binary one is not even tried, so its absence does
  // not stop the run.
  start({"bears", "-ainp", "mine", "-binp", "gone"});
  EXPECT_EQ(first_number(ad_comm::global_parfile), 2);
  EXPECT_EQ(ad_comm::global_bparfile, nullptr);
}

TEST_F(AdComm, SetsItsFlagsAndEndsTheRunAtAnInterrupt) {
  write_file("bears.dat", "");
  start({"bears", "-time", "-noatlas", "-master", "-slave"});
  EXPECT_TRUE(ad_comm::time_flag && ad_comm::ptm && ad_comm::ptm1 && ad_comm::no_atlas_flag);
  EXPECT_EQ(ad_comm::pvm_manager, nullptr);
  // A second start without options must clear the flags that the first one set.
  start({"bears"});
  EXPECT_FALSE(ad_comm::time_flag || ad_comm::ptm || ad_comm::ptm1 || ad_comm::no_atlas_flag);
  EXPECT_STOPS(std::raise(SIGINT), 1, "");
}

// The separators are slash, backslash and colon. One in the final position does not count, so a/b/
// becomes b/ and a lone slash stays; names without separators and empty text are unchanged.
TEST(StripFullPath, KeepsWhatFollowsTheLastSeparatorBeforeTheFinalCharacter) {
  const std::pair<const char*, const char*> cases[] = {{"a/b\\c.d", "c.d"}, {"c:name", "name"}, {"a/b/", "b/"},
                                                       {"/", "/"},          {"name", "name"},   {"", ""}};
  for (const auto& [path, name] : cases) {
    adstring text(path);
    strip_full_path(text);
    EXPECT_STREQ(text.c_str(), name);
  }
}

}  // namespace
