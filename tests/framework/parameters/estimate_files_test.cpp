/*
 * Saves estimates to text and unformatted files, checks their names, layout and precision, and
 * reads them back as starting values. Saving walks the registered objects in order of allocation,
 * so a model that reads the files has to register the same objects in the same order. The
 * objective value and largest gradient component set by the fixture end up in the header line of
 * the text file.
 */
#include <filesystem>
#include <sstream>

#include "framework/parameters/every_kind.hpp"

namespace {

using namespace objects_test;
using support::read_file;

class EstimateFiles : public fixture {
 protected:
  EstimateFiles() {
    objective = 1234.5678;
    objective_function_value::gmax = 0.000012;
  }

  objective_function_value objective;
};

using StartingValues = EstimateFiles;

// The number format carries over from object to object: `v` is written with six digits, and after
// the scalar `a` everything has twelve. The empty vector gets no heading, while the matrix with
// phase -1 is saved like the others. The unformatted file holds full doubles throughout.
TEST_F(EstimateFiles, HoldEveryObjectWithSixDigitsUntilTheFirstScalar) {
  param_init_vector v, empty;
  param_init_bounded_number a;
  param_init_matrix m;
  param_init_d3array cube;
  v.allocate(1, 2, "v");
  empty.allocate(1, 0, "empty");
  a.allocate(0, 1, "a");
  m.allocate(1, 2, 1, 1, -1, "m");
  cube.allocate(1, 2, 1, 1, 1, 1, "cube");
  v = vector_of({1.0 / 3, 2});
  m = 3;
  cube = 1e-7;
  initial_params::save();
  EXPECT_EQ(read_file("model.par"),
            "# Number of parameters = 5  Objective function value = 1234.57  Maximum gradient component = 1.20000e-05\n"
            "# v:\n 0.333333 2.00000\n"
            "# a:\n0.500000000000\n"
            "# m:\n 3.00000000000\n 3.00000000000\n"
            "# cube:\n 1.00000000000e-07\n 1.00000000000e-07\n");
  EXPECT_EQ(read_file("model.bar"), bytes_of({1.0 / 3, 2, 0.5, 3, 3, 1e-7, 1e-7}));
  EXPECT_TRUE(!ad_comm::global_savefile && !ad_comm::global_bsavefile);
}

TEST_F(EstimateFiles, AreNamedForThePhase) {
  initial_params::max_number_phases = 12;
  // Phases before the last give a two-digit suffix, so 9 becomes "09". The last phase, here 12,
  // gives "ar", and "ep" for the report.
  for (const auto& [phase, suffix] : {std::pair{9, "09"}, {10, "10"}, {12, "ar"}}) {
    initial_params::current_phase = phase;
    initial_params::save();
    EXPECT_TRUE(support::file_exists(std::string("model.p") + suffix));
    EXPECT_TRUE(support::file_exists(std::string("model.b") + suffix));
    EXPECT_EQ(initial_params::get_reportfile_name().c_str(), ".r" + std::string(phase == 12 ? "ep" : suffix));
  }
}

TEST_F(EstimateFiles, ThatCannotBeOpenedOrWrittenStopTheRun) {
  const every_kind model;
  for (const std::string name : {"model.par", "model.bar"}) {
    // A directory of that name makes the open fail. A link to /dev/full opens normally and fails
    // on writing, which reaches the second message.
    std::filesystem::create_directory(name);
    EXPECT_STOPS(initial_params::save(), 1, "Error trying to open file " + name);
    std::filesystem::remove(name);
    std::filesystem::create_symlink("/dev/full", name);
    EXPECT_STOPS(initial_params::save(), 1, "Error trying to write file " + name);
    std::filesystem::remove(name);
  }
}

TEST_F(EstimateFiles, BareValuesGoToAndComeFromAnyStream) {
  param_init_number a;
  param_init_matrix m;
  a.allocate("a");
  m.allocate(1, 2, 1, 2, "m");
  every_kind::take({1, 2, 3, 4, 5.126});
  std::stringstream stream;
  initial_params::save(stream, 3);
  EXPECT_EQ(stream.str(), "     1.00\n      2.00      3.00\n      4.00      5.13\n");
  // Overwrites the values so that those checked below must come from the stream, where 5.126 was
  // already rounded to 5.13.
  every_kind::take(numbers(5, 0));
  initial_params::restore(stream);
  EXPECT_EQ(external_values(), numbers({1, 2, 3, 4, 5.13}));
}

TEST_F(StartingValues, ComeFromSavedEstimatesWithTheUnformattedFileFirst) {
  // Sevenths have no short decimal form, so text returns them only nearly while the unformatted
  // file returns them exactly.
  const numbers estimates = listed(vector_of(every_kind::sample) / 7);
  {
    const every_kind fitted;
    fitted.take(estimates);
    initial_params::save();
  }
  forget_parameters();
  give_text_start(read_file("model.par"));
  const every_kind from_text;
  expect_near(external_values(), estimates, 1e-11);

  forget_parameters();
  // The text file is still supplied, so exact equality shows that the unformatted one was used.
  give_binary_start(read_file("model.bar"));
  const every_kind from_bytes;
  EXPECT_EQ(external_values(), estimates);
}

TEST_F(StartingValues, ThatEndInsideAnyKindStopTheRun) {
  std::string text;
  // Counts of 0 to 10 values stop short at each possible place among the 11 elements. The extra
  // "cut" leaves a double of three bytes at the end.
  for (int count = 0; count < 11; ++count, text += " 1") {
    EXPECT_STOPS(give_text_start(text); every_kind(), 1, "error reading parameters from file model.pin\n");
    EXPECT_STOPS(give_binary_start(bytes_of(numbers(count, 1)) + "cut");
                 every_kind(), 1, "error reading parameters from binary file \n");
  }
}

}  // namespace
