/*
 * Runs the bear model as a separate program and judges it by the files and messages it leaves in
 * the working directory. Most tests write the example data with a few texts exchanged, run the
 * program and read its results. Full fits go through expect_fit, which compares them with stored
 * numbers or with those of a reference model in R. Other tests cover the limits on the data,
 * starting values, the derivative checker and results files that cannot be written.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "support/support.hpp"

using namespace support;

namespace {

/// Writes the example's data file, with each of the texts replaced.
void write_example(const std::map<std::string, std::string>& changes = {}) {
  std::string data = read_file(project_file("example/ursm2.dat"));
  // Replaces the last occurrence, so that 999 means the end marker. A text that is not in the file
  // makes replace throw, so a change cannot silently do nothing.
  for (const auto& [from, to] : changes) data.replace(data.rfind(from), from.size(), to);
  write_file("ursm2.dat", data);
}

outcome run_r(const std::string& script, const std::string& arguments) {
  return run_command("Rscript '" + project_file("tests/model/" + script) + "' " + arguments);
}

/// To the seven digits of the results file.
double reported_objective() {
  const std::string results = read_file("ursm2.rdat");
  const std::string like = results.substr(results.find("like = "));
  return std::stod(like.substr(like.find_first_of("0123456789")));
}

/// Every parameter's values, exactly: the names and sizes come from the text file, the numbers from its twin.
std::multimap<std::string, double> estimates() {
  std::multimap<std::string, double> values;
  const std::string bytes = read_file("ursm2.bar");
  const std::vector<std::string> lines = lines_of(read_file("ursm2.par"));
  // After one heading line the text file alternates between a label, such as "# beta0:", and a
  // line of numbers; the label loses its first two characters and its colon.
  for (std::size_t label = 1; label + 1 < lines.size(); label += 2) {
    for (std::size_t left = numbers_in(lines[label + 1]).size(); left > 0; --left) {
      double value;
      // The number of values collected so far is the position of the next double in the binary
      // file, so the read must come before the insertion.
      std::memcpy(&value, &bytes.at(values.size() * sizeof value), sizeof value);
      // Equal names keep their order of insertion in a multimap, on which expect_fit relies.
      values.emplace(lines[label].substr(2, lines[label].size() - 3), value);
    }
  }
  return values;
}

/// The expected text has the objective at the start and at the end, then a name, estimate and deviation on each line.
void expect_fit(const std::string& expected_text, const std::string& options) {
  std::stringstream expected;
  // Lines starting with # are blanked, so the rest reads as a plain sequence of words and numbers.
  for (const std::string& line : lines_of(expected_text)) expected << (line[0] == '#' ? "" : line) << "\n";
  double at_start = 0, at_estimates = 0;
  expected >> at_start >> at_estimates;

  // With no evaluations allowed the objective is that of the starting values. A failed ASSERT
  // leaves only this function, not the test that called it.
  ASSERT_EQ(run_program("ursm2", options + " -maxfn 0 -est").status, 0);
  EXPECT_NEAR(reported_objective() / at_start, 1, 1e-6);

  const outcome run = run_program("ursm2", options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NEAR(reported_objective() / at_estimates, 1, 1e-6);

  auto exact = estimates();
  std::istringstream table(read_file("ursm2.std"));
  // Skips the heading of the table.
  table.ignore(1000, '\n');
  std::string name, listed_name;
  double estimate, sd, listed_estimate, listed_sd;
  for (int line = 1, listed_line; expected >> name >> estimate >> sd; ++line) {
    SCOPED_TRACE(name + " on line " + std::to_string(line));
    ASSERT_TRUE(table >> listed_line >> listed_name >> listed_estimate >> listed_sd);
    ASSERT_EQ(listed_name, name);
    // Takes out the first value left under this name, so the next line with the same name gets the
    // next element.
    const double value = exact.extract(exact.lower_bound(name)).mapped();
    // The estimate may be off by a thousandth of its standard deviation; the rounded figure in the
    // table is then held against the exact value.
    EXPECT_NEAR(value, estimate, 0.001 * sd);
    EXPECT_NEAR(listed_estimate, value, 1e-4 * std::fabs(value));
    EXPECT_NEAR(listed_sd / sd, 1, 0.001);
  }
  // The table must not have more lines than expected.
  EXPECT_FALSE(table >> name);
}

int occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(BearModel, FitsTheExample) {
  write_example();
  expect_fit(read_file(project_file("tests/model/ursm2.expected")), "");
  for (const char* name : {"ursm2.r01", "ursm2.r02", "ursm2.rep"}) EXPECT_EQ(read_file(name), "");
  EXPECT_EQ(read_file("varofit.dep"), "64  0\n");
  for (const auto& file : std::filesystem::directory_iterator(".")) EXPECT_NE(file.path().extension(), ".tmp");
}

TEST(BearModel, FitsTheExampleWithBuffersThatSpill) {
  write_example();
  // The same expected numbers are used, so spilling the buffers must not change the fit.
  expect_fit(read_file(project_file("tests/model/ursm2.expected")), "-gbs 4000 -cbs 2000");
}

TEST(BearModel, FitsDataOfOtherSizesAsRDoes) {
  for (const std::string years_and_ages : {"16 13", "33 7"}) {
    SCOPED_TRACE(years_and_ages);
    // The simulation has to come first: no example is written here, and the reference and the
    // program both fit its data.
    ASSERT_EQ(run_r("reference_model.R", "simulate " + years_and_ages).status, 0);
    const outcome reference = run_r("reference_model.R", "fit " + years_and_ages);
    ASSERT_EQ(reference.status, 0) << reference.err;
    expect_fit(reference.out, "");
  }
}

TEST(BearModel, RReadsTheResultsWithAnyNumberOfTetracyclineEstimates) {
  const std::string four =
      "4\n# their years\n1996 2002 2007 2012\n# their values\n10008 9202 7286 9726\n"
      "# their standard errors\n493 416 380 439\n";
  // The single estimate is the second of the four, written as count, year, value and standard
  // error.
  for (const auto& [count, items] :
       std::map<std::string, std::string>{{"4", four}, {"1", "1 2002 9202 416\n"}, {"0", "0\n"}}) {
    SCOPED_TRACE(items);
    write_example({{four, items}});
    ASSERT_EQ(run_program("ursm2", "-est").status, 0);
    const outcome check = run_r("check_results.R", count);
    EXPECT_EQ(check.status, 0) << check.err;
  }
}

TEST(BearModel, DataOutsideItsLimitsStopTheRun) {
  // The years 2000000000 and -2000000000 are 4e9 apart, more than a 32-bit int can hold, and must
  // still get the ordinary message. The last case cuts the file off before the final weight.
  const struct {
    const char *from, *to, *message;
  } cases[] = {
      {"1985 2013 11", "1985 2013 1", "Nages must be at least 2"},
      {"1985 2013 11", "1985 1987 11", "styr to endyr must span at least 4 years"},
      {"1985 2013 11", "2000000000 -2000000000 11", "styr to endyr must span at least 4 years"},
      {"years\n1985 1986", "years\n1e30 1986", "yrs_harvest must be years"},
      {"estimates\n4", "estimates\n-1", "Nyears_tetra must be at least 0"},
      {"1996 2002 2007 2012", "1996 2002 2007 2014", "tetra_years must lie between 1985 and 2013"},
      {"1996 2002 2007 2012", "1984 2002 2007 2012", "tetra_years must lie between 1985 and 2013"},
      {"493 416 380", "493 0 380", "tetra_N_se must not be 0"},
      {"objective\n1\n# end marker\n999", "objective\n", "tetra_w"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    write_example({{c.from, c.to}});
    const outcome run = run_program("ursm2");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, c.message));
    // One line on standard error and no first phase file show that the run stopped before fitting.
    EXPECT_EQ(lines_of(run.err).size(), 1u);
    EXPECT_FALSE(file_exists("ursm2.p01"));
  }
}

TEST(BearModel, TheSmallestDataRun) {
  // Four years and two ages are the least that the limits above allow. The end of the data gives
  // no tetracycline estimates, a weight of 1 and the marker.
  write_file("ursm2.dat",
             "2001 2004 2  2 2 1 1 2 0.5 0.5 0 0 0 0  0 0.5  50 200  50 300  -2 0 0 0 0 0 0  0 0 0  1 2 3 4 "
             "0 20 0 25 0 22 0 30  0 30 0 33 0 29 0 35  1 4 0 1 0 1  1 4 900 800 700 900  0  1 999");
  const outcome run = run_program("ursm2", "-est");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(read_file("ursm2.par"), "# Number of parameters = 21 "));
}

TEST(BearModel, AWrongOrMissingEndMarkerOnlyWarns) {
  // The marker is compared as a number, so 999.0 passes, while a wrong, unreadable or absent one
  // gives a hundred warnings and still status 0.
  for (const auto& [marker, warnings] :
       std::map<std::string, int>{{"999.0", 0}, {"999.5", 100}, {"end", 100}, {"", 100}}) {
    write_example({{"999", marker}});
    const outcome run = run_program("ursm2", "-maxfn 0 -est");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(occurrences(run.out, "*** WARNING: Data File NOT READ CORRECTLY ****\n\n"), warnings);
    EXPECT_EQ(occurrences(run.out, "Data File read correctly\n"), warnings == 0);
  }
}

TEST(BearModel, TheDataFileWinsOverMostStartingValues) {
  write_example();
  std::string quarters;
  // One value for each of the 68 parameters; with no evaluations allowed, the estimates written
  // are the starting values themselves.
  for (int k = 0; k < 68; ++k) quarters += "0.25 ";
  write_file("ursm2.pin", quarters);
  ASSERT_EQ(run_program("ursm2", "-maxfn 0 -est").status, 0);
  const auto values = estimates();
  EXPECT_NEAR(values.find("beta0")->second, -2, 1e-12);
  EXPECT_NEAR(values.find("Ncubs_devs")->second, 0, 1e-12);
  EXPECT_NEAR(values.find("Ninit_male_devs")->second, 0.25, 1e-12);
}

TEST(BearModel, HasNothingToProfileOrSample) {
  write_example();
  const outcome run = run_program("ursm2", "-maxfn 0 -nohess -lprof -mcmc 10");
  EXPECT_EQ(run.status, 0);
  // The request for sampling is answered with this message alone and does not fail the run.
  EXPECT_EQ(run.err, " You must declare at least one object of type sdreport \n to do the mcmc calculations\n");
  EXPECT_FALSE(file_exists("ursm2.prf") || file_exists("sims"));
}

TEST(BearModel, TheDerivativeCheckerFlagsNothing) {
  write_example();
  for (const auto& [phase, variables] : {std::pair{"1", 36u}, {"3", 64u}}) {
    run_program("ursm2", std::string("-dd 0 -phase ") + phase, "0 1e-6 0\n1 0\n");
    const std::string table = read_file("ders.dat");
    // Two lines of heading precede one line for each variable active in the phase.
    EXPECT_EQ(lines_of(table).size(), 2 + variables);
    EXPECT_FALSE(contains(table, "**")) << table;
  }
}

TEST(BearModel, AResultsFileThatIsLostFailsTheRunAtItsEnd) {
  write_example();
  // A directory cannot be opened for writing, while /dev/full opens normally and fails only when
  // data is written.
  for (const std::string obstacle : {"mkdir ursm2.rep", "mkdir ursm2.rdat", "ln -s /dev/full ursm2.rdat"}) {
    SCOPED_TRACE(obstacle);
    // Clears the previous obstacle along with the old results.
    run_command("rm -rf ursm2.r* ursm2.par; " + obstacle);
    const outcome run = run_program("ursm2", "-maxfn 0 -est");
    EXPECT_EQ(run.status, 1);
    // ursm2.rdat is named even when ursm2.rep is what is blocked, and the parameter file must
    // survive all the same.
    EXPECT_TRUE(contains(run.err, "Error trying to write file ./ursm2.rdat\n"));
    EXPECT_TRUE(file_exists("ursm2.par"));
  }
}

TEST(BearModel, AFoodSpanOfOtherYearsIsLoggedByTheWriter) {
  // Only the food series starts a year later; the fit still succeeds, and the mismatch shows up in
  // the writer's log.
  write_example({{"year\n1985 2013\n# food", "year\n1986 2013\n# food"}});
  const outcome run = run_program("ursm2", "-maxfn 0 -est");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.out, "Please check file varo2r.log"));
  EXPECT_TRUE(contains(read_file("varo2r.log"), "food"));
}
