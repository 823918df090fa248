/*
 * Runs the test program with many sets of options and checks its output, its messages and the
 * files it leaves: the saved states, report values, histograms and covariances. The tests cover
 * what both samplers share, then the random walk, the hybrid sampler and the replay of saved
 * states. Within a test the order of the runs matters, since files left by one run, or planted or
 * damaged by the test, are the input of the next.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "numerics/distributions.hpp"
#include "numerics/random.hpp"
#include "uncertainty/mcmc/chains.hpp"

namespace {

using chains::bytes_of;
using chains::expect_failure;
using chains::hst_section;
using chains::numbers;
using chains::sample;
using chains::saved_draws;
using support::contains;
using support::file_exists;
using support::read_file;
using support::write_file;

/// The lines of the output that hold the text.
std::vector<std::string> lines_with(const std::string& out, const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : support::lines_of(out)) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

/// The numbers on the line before the one that starts with the text.
numbers line_before(const std::string& out, const std::string& text) {
  // If the text is missing, find gives npos and the last line of the whole output is used.
  return support::numbers_in(support::lines_of(out.substr(0, out.find(text))).back());
}

// The states are compared as raw bytes, so two chains are equal only if they agree to the last
// bit.
std::string states_of(const std::string& options) {
  sample(options);
  return read_file("posteriors.psv");
}

TEST(Chains, AModelWithoutReportQuantitiesIsToldSoAndGetsNoFiles) {
  for (const std::string sampler : {"-mcsave 1", "-hybrid"}) {
    EXPECT_EQ(sample("-model unreported -mcmc 10 " + sampler).err,
              " You must declare at least one object of type sdreport \n to do the mcmc calculations\n");
    for (const char* name : {"sims", "posteriors.psv", "posteriors.mc2"}) EXPECT_FALSE(file_exists(name)) << name;
  }
}

TEST(Chains, TheSeedDecidesTheDraws) {
  for (const auto& [sampler, default_seed] : {std::pair{"-mcsave 1", "36519"}, std::pair{"-hybrid", "2197"}}) {
    const std::string options = std::string("-mcmc 50 ") + sampler;
    const std::string by_default = states_of(options);
    // A 4-byte parameter count comes first, then 50 states of three doubles: 4 + 1200 = 1204
    // bytes.
    EXPECT_EQ(by_default.size(), 4u + 50 * 3 * 8);
    EXPECT_EQ(states_of(options + " -mcseed " + default_seed), by_default);
    EXPECT_NE(states_of(options + " -mcseed 7"), by_default);
  }
}

// Steps as short as these are all accepted, so the saved states show the deviates behind them.
TEST(Chains, DeviatesAreSpentInAFixedOrder) {
  sample("-mcmc 5 -mcseed 9 -mcdiag -mcmult 1e-5 -mcsave 1");
  numbers draws = saved_draws(3)[0];
  long seed = -9;
  // The generator is started with the negated seed, and its first number is not used for a step.
  better_rand(seed);
  for (int i = 0; i < 5; ++i) {
    // The uniform number is squeezed into 0.0001..0.9999 before it is inverted, which keeps the
    // normal deviate within about 3.72 of 0. The factor in front is about 1.18e-5.
    const double step = std::sqrt(2.4e-10 / std::sqrt(3)) * inv_cumd_norm(0.9998 * better_rand(seed) + 0.0001);
    // The chain starts at the fitted value, which is only close to 1, so the first difference gets
    // a wide tolerance. Later differences are between saved states and must agree almost exactly.
    EXPECT_NEAR(draws.at(i) - (i > 0 ? draws[i - 1] : 1), step, i > 0 ? 1e-12 : 1e-3);
    // A draw spends four numbers in all, and the first one moves the first parameter. One number
    // more or less here would shift all later steps.
    for (int rest = 0; rest < 3; ++rest) better_rand(seed);
  }

  sample("-mcmc 5 -mcseed 9 -mcdiag -mcmult 4 -hybrid -hyeps 1e-6");
  draws = saved_draws(3)[0];
  const random_number_generator generator(9);
  for (int i = 0; i < 5; ++i) {
    const double momentum = randn(generator);
    for (int rest = 0; rest < 5; ++rest) randu(generator);
    // The factor 2e-6 is the step size 1e-6 times the deviation 2 that belongs to -mcmult 4. The
    // number of steps varies around 10: a deviate of 0 gives 10 and a deviate of 1 gives
    // floor(12.21) = 12. Over so short a path the momentum hardly changes, so the distance is
    // simply their product.
    const double step = 2e-6 * momentum * std::floor(10 * std::exp(0.2 * randn(generator)));
    EXPECT_NEAR(draws.at(i) - (i > 0 ? draws[i - 1] : 1), step, i > 0 ? 1e-10 : 1e-3);
    // The last number of a draw; it has to be spent even though it does not affect the position.
    randu(generator);
  }
}

TEST(Chains, ABadOptionValueIsReportedAndChangesNothing) {
  // The bad options must give the same states as the good ones beside them. An empty good entry
  // means that the option is dropped, while -mcgrope without a value, for instance, falls back to
  // 0.05.
  const struct {
    const char* good;
    const char* bad;
    const char* message;
  } cases[] = {
      {"", "-mcmult 0", "Invalid argument to option -mcmult\n"},
      {"", "-mcscale 0", " Invalid option following command line option -mcball -- \n ignored\n"},
      {"", "-mcgrope 0.5", "Invalid argument to option -mcgrope\n"},
      {"", "-mcgrope 1e-5", "Invalid argument to option -mcgrope\n"},
      {"", "-mcpin", "Illegal option with -mcpin\n"},
      {"-mcgrope 0.05", "-mcgrope", ""},
      {"-mcu", "-mcgrope -mcu", ""},
      {"-mcrb 5", "-mcrb 10", " -mcrb argument must be integer between 1 and 9 -- using default of 5\n"},
      {"-hybrid -hyeps 0.1", "-hybrid -hyeps -1", "Usage -hyeps option needs positive number  -- ignored\n"},
      {"-hybrid", "-hyeps -hybrid", "Usage -hyeps option needs number  -- ignored\n"},
      {"-hybrid -hynstep 10", "-hybrid -hynstep 0",
       " -hynstep argument must be integer between > 0 -- using default of 10\n"},
  };
  const std::string options = "-mcmc 30 -mcsave 1 ";
  for (const auto& each : cases) {
    const std::string expected = states_of(options + each.good);
    // The text "phases" is printed at the end of the run, so joining it to the message shows that
    // nothing else was reported in between.
    EXPECT_TRUE(contains(sample(options + each.bad).err, each.message + std::string("phases")));
    EXPECT_EQ(read_file("posteriors.psv"), expected) << each.bad;
  }
}

TEST(Chains, AFileThatCannotBeWrittenStopsTheRun) {
  for (const auto& [name, sampler] : {std::pair{"posteriors.psv", ""}, std::pair{"posteriors.psv", "-hybrid"},
                                      std::pair{"posteriors.hst", ""}, std::pair{"posteriors.ecm", ""}}) {
    std::filesystem::remove(name);
    // /dev/full can be opened, but writing to it fails for lack of space, which tests the check on
    // writing apart from the one on opening. The old file has to go first, because a link cannot
    // be created over it.
    std::filesystem::create_symlink("/dev/full", name);
    expect_failure(std::string("-mcmc 100 -mcsave 1 ") + sampler, std::string("Error trying to write file ./") + name);
    std::filesystem::remove(name);
  }
  std::filesystem::remove("posteriors.psv");
  // A directory with the name of the state file makes the opening itself fail.
  std::filesystem::create_directory("posteriors.psv");
  for (const char* sampler : {"", "-hybrid", "-mcr"}) {
    expect_failure(std::string("-mcmc 10 -mcsave 1 ") + sampler, "Error trying to open file./posteriors.psv\n");
  }
}

TEST(Chains, TheJointCovarianceServesMcmc2) {
  // This run fails for want of the .bgs file, but it leaves the varofit.cov that is read next.
  expect_failure("-mcmc2 20", "error opening file ./posteriors.bgs\n");
  const std::string covariance = read_file("varofit.cov");
  // The count and the 3 by 3 covariance take 4 + 72 bytes. With the same covariance and the same
  // seed, -mcmc2 has to repeat the draws of -mcmc exactly.
  write_file("posteriors.bgs", covariance.substr(0, 4 + 9 * 8));
  for (const std::string sampler : {" 20 -mcsave 1", " 20 -hybrid"}) {
    EXPECT_EQ(states_of("-mcmc2" + sampler), states_of("-mcmc" + sampler));
  }
  // A covariance for four parameters, while the model has three. The run below has -nohess, so
  // that this file is not replaced before it is read.
  write_file("varofit.cov", bytes_of(4) + bytes_of(numbers(16, 1)) + bytes_of(0) + bytes_of(numbers(4, 1)));
  expect_failure("-nohess -mcmc2 20 -hybrid", "size error reading from varofit.cov\n");
}

TEST(Metropolis, EachSourceGivesItsCovarianceInExternalValues) {
  const auto expect_eigenvalues = [](const std::string& options, const numbers& expected, double tolerance) {
    // The eigenvalues are printed just above the seed.
    const numbers found = line_before(sample(options).out, "Initial seed value -36519\n");
    ASSERT_EQ(found.size(), expected.size()) << options;
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i] / expected[i], 1, tolerance) << options;
  };
  // The third parameter has the variance 0.01; the other two have the variances 0.25 and 4.
  const auto with_correlation = [](double r) {
    // With deviations 0.5 and 2 the covariance of the pair equals r. The eigenvalues are the mean
    // variance 2.125 plus and minus hypot(1.875, r); for r = 0.9 they are 0.045 and 4.205.
    const double half_gap = std::hypot(1.875, r);
    return numbers{0.01, 2.125 - half_gap, 2.125 + half_gap};
  };
  // The second row of the Cholesky factor of the correlation is (0.9, sqrt(0.19)), with the ratio
  // 2.065. The argument 3 raises this to the power 0.3, which gives 1.243, and scaling the row
  // back to length 1 leaves a correlation of 0.779.
  const double ratio = std::pow(0.9 / std::sqrt(0.19), 0.3);
  expect_eigenvalues("-mcmc 1 -mcrb 3", with_correlation(ratio / std::hypot(1, ratio)), 1e-4);
  // Given together with -mcec, -mcdiag decides, and all three variances are the multiplier.
  expect_eigenvalues("-mcmc 1 -mcdiag -mcmult 0.3 -mcec", {0.3, 0.3, 0.3}, 1e-4);
  // The run is long because the next one takes its covariance from these draws, which is also why
  // that one gets the wider tolerance of 0.15.
  expect_eigenvalues("-mcmc 10000", with_correlation(0.9), 1e-4);
  expect_eigenvalues("-mcmc 1 -mcec -mcrb", with_correlation(0.9), 0.15);
}

TEST(Metropolis, ACovarianceThatIsNotFiniteStopsTheRun) {
  const std::string message = "Error matrix not positive definite in choleski_decomp\n";
  // One parameter with the second derivative -1, which gives no real deviation. With -nohess the
  // planted file is used as it stands.
  write_file("varofit.hes", bytes_of(1) + bytes_of(numbers{-1}));
  expect_failure("-model roomy -nohess -mcmc 10 -mcrb", message);
  expect_failure("-mcmc 10 -mcmult inf", message);
}

TEST(Metropolis, TheFirstDrawsAreKeptAsReportValuesFollowedByTheLogDensity) {
  sample("-model edges -noest -mcdiag -mcmc 20 -mcsave 1");
  const std::vector<numbers> draws = saved_draws(2);
  const std::string bytes = read_file("posteriors.mcm");
  float records[20][2];
  // A record is the one report value and the log density. The size is checked before the copy,
  // which would otherwise read past the end of a shorter file.
  ASSERT_EQ(bytes.size(), sizeof records);
  std::memcpy(records, bytes.data(), sizeof records);
  for (int i = 0; i < 20; ++i) {
    EXPECT_FLOAT_EQ(records[i][0], draws[0][i]);
    // The log density is the objective with its sign changed, without the logarithms of the slopes
    // of the bounds.
    EXPECT_FLOAT_EQ(records[i][1], -10 * (draws[0][i] + 2 - draws[1][i]));
  }
}

TEST(Metropolis, TheEmpiricalCovarianceIsThatOfAllDrawsAndEveryNthDrawIsSaved) {
  sample("-mcmc 300 -mcsave 1 -nosdmcmc");
  const std::vector<numbers> all = saved_draws(3);
  const numbers covariance = chains::doubles_in(read_file("posteriors.ecm"));
  ASSERT_EQ(covariance.size(), 9u);
  // The nine elements are stored by rows: k / 3 is the row and k % 3 the column.
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(covariance[k], chains::covariance_of(all[k / 3], all[k % 3]), 1e-9);
  EXPECT_EQ(read_file("sims"), "3 300\n");
  EXPECT_EQ(read_file("posteriors.mcm") + read_file("posteriors.mc2"), "");
  EXPECT_FALSE(file_exists("posteriors.hst"));

  sample("-mcmc 300 -mcsave 140");
  // The seed is the same, so this chain repeats the one above and keeps its draws 0, 140 and 280.
  EXPECT_EQ(saved_draws(3)[1], (numbers{all[1][0], all[1][140], all[1][280]}));

  std::filesystem::remove("posteriors.psv");
  EXPECT_TRUE(contains(sample("-mcmc 10 -mcsave 0").err,
                       " Invalid option following command line option -mcsave -- \nphases 0 0\n"));
  EXPECT_FALSE(file_exists("posteriors.psv"));
}

TEST(Metropolis, StepsAreTunedByTheRecentAcceptanceRateUntilTheLimit) {
  for (const std::string start : {"-mcmult 1e-4", "-mcmult 1e3"}) {
    const std::string out = sample("-mcmc 2800 " + start).out;
    const std::vector<std::string> reports = lines_with(out, " mcmc sim ");
    ASSERT_EQ(reports.size(), 14u);
    EXPECT_EQ(reports[0], " mcmc sim 1  acceptance rate 0 0");
    double scale = 1;
    for (int k = 1; k <= 12; ++k) {
      const double rate = support::numbers_in(reports[k]).back();
      // A rate of 0.1 cuts the scale to a fifth, 0.7 doubles it, and from 0.15 to 0.4 it stays.
      // The first report comes before there is a rate and the last one after the limit, so neither
      // changes the scale.
      scale *= rate < 0.15 ? 0.2 : rate > 0.6 ? 2 : rate > 0.5 ? 1.5 : rate > 0.4 ? 1.2 : 1;
    }
    EXPECT_NEAR(hst_section("# step size scaling factor").at(0) / scale, 1, 1e-5);
    EXPECT_TRUE(contains(out, scale > 1 ? "increasing step size " : "decreasing step size "));
    // From either start the tuning has to bring the rate to between 0.1 and 0.5.
    EXPECT_NEAR(support::numbers_in(reports.back()).back(), 0.3, 0.2);
  }
  // With such short steps each tuning would raise the scale, so the number of messages shows how
  // often it took place: twice before the limit 601, and not at all with -mcnoscale.
  EXPECT_EQ(lines_with(sample("-mcmc 1000 -mcmult 1e-4 -mcscale 601").out, "step size").size(), 2u);
  EXPECT_EQ(lines_with(sample("-mcmc 1000 -mcmult 1e-4 -mcnoscale").out, "step size").size(), 0u);
}

/// Returns the mean of the block's density.
double expect_unit_area(const std::string& title, int row) {
  // The row counts the report values from 0: the total comes first, then the three constants.
  const double width = hst_section("# step sizes").at(row);
  const numbers pairs = hst_section(title);
  double area = 0, mean = 0;
  // The block holds pairs of a bin's centre and its density, and density times width is the share
  // of the draws in that bin.
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
    area += pairs[k + 1] * width;
    mean += pairs[k] * pairs[k + 1] * width;
  }
  EXPECT_NEAR(area, 1, 2e-5) << title;
  return mean;
}

// Needs a run with -mcsave 1, so that the saved states are the same draws that the histograms
// count. The mean of the total is the sum of the means of the first two parameters.
void expect_histograms_of_the_saved_draws() {
  const std::vector<numbers> draws = saved_draws(3);
  EXPECT_EQ(hst_section("# samples sizes"), numbers{static_cast<double>(draws[0].size())});
  EXPECT_NEAR(expect_unit_area("#total", 0), chains::mean_of(draws[0]) + chains::mean_of(draws[1]), 0.03);
  const numbers constants{0.1, 3, 1234.567};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(expect_unit_area("#constants[" + std::to_string(i) + "]", i) / constants[i - 1], 1, 1e-4);
  }
}

TEST(Metropolis, HistogramsCountEveryDrawEvenOfAConstant) {
  for (const int draws : {700, 6000}) {
    sample("-mcsave 1 -mcmc " + std::to_string(draws));
    expect_histograms_of_the_saved_draws();
    // A record is four report values and the log density, 20 bytes. The file stops at 4801
    // records, 96020 bytes, while the histograms still count all 6000 draws.
    EXPECT_EQ(read_file("posteriors.mcm").size(), std::min(draws, 4801) * 5 * sizeof(float));
  }
}

TEST(Metropolis, ARestartGoesOnWhereTheChainStood) {
  const std::string first = states_of("-mcmc 1000 -mcsave 1 -mcmult 1e-6");
  const numbers scale = hst_section("# step size scaling factor");
  const numbers seed = hst_section("#random nmber seed");
  // An incomplete state at the end, as a run that was cut short would leave it. The restart has to
  // drop it, or all later states would be read out of place.
  write_file("posteriors.psv", first + "half a state");

  EXPECT_EQ(states_of("-mcmc 500 -mcsave 1 -mcmult 1e-6 -mcr").substr(0, first.size()), first);
  const numbers second = saved_draws(3)[1];
  ASSERT_EQ(second.size(), 1500u);
  expect_histograms_of_the_saved_draws();
  // The restart takes over the scale and does not tune it again, while the seed has moved on, so
  // the new draws do not repeat the old ones.
  EXPECT_EQ(hst_section("# step size scaling factor"), scale);
  EXPECT_NE(hst_section("#random nmber seed"), seed);

  // Nearly all of these short steps are accepted, so they show the size of the proposals.
  const double expected_step = scale.at(0) * 2 * std::sqrt(2.4e-6 / std::sqrt(3));
  numbers steps;
  // The first difference spans the join between the two runs. A chain that went on from anywhere
  // but the last state would show a jump there, far above four deviations of a step.
  for (int i = 1000; i < 1500; ++i) steps.push_back(second[i] - second[i - 1]);
  EXPECT_NEAR(chains::deviation_of(steps) / expected_step, 1, 0.15);
  EXPECT_LT(std::fabs(steps[0]), 4 * expected_step);
}

TEST(Metropolis, ARestartThatHasNothingToGoOnFromLeavesTheStatesAlone) {
  const std::string states = states_of("-mcmc 100 -mcsave 1");
  const std::string histograms = read_file("posteriors.hst");
  const std::string restart = "-mcmc 100 -mcsave 1 -mcr";
  const std::string no_match = "cannot restart the chain without a matching file ./posteriors.hst\n";
  expect_failure(restart + " -nosdmcmc", "cannot restart the chain with -nosdmcmc\n");
  // The histogram file is for three parameters, and this model has six.
  expect_failure(restart + " -model betas", no_match);
  write_file("posteriors.hst", histograms.substr(0, histograms.size() - 40));
  expect_failure(restart, "Error trying to read data from file ./posteriors.hst\n");
  std::filesystem::remove("posteriors.hst");
  expect_failure(restart, no_match);
  // Checked once after all the refusals, since none of them may touch the states.
  EXPECT_EQ(read_file("posteriors.psv"), states);
}

TEST(Metropolis, ARestartReplacesAStateFileOfAnotherModelButNotADamagedOne) {
  const std::string restart = "-mcmc 10 -mcsave 1 -mcr";
  // Without -mcsave this leaves the histograms a restart needs, but no state file.
  sample("-mcmc 100");
  EXPECT_TRUE(contains(sample(restart).err,
                       "Error trying to open file./posteriors.psv for mcrestart\n I am starting a new file \n"));
  write_file("posteriors.psv", bytes_of(2) + bytes_of({1, 2}));
  EXPECT_TRUE(contains(sample(restart).err,
                       "wrong number of independent variables in./posteriors.psv I am starting a new file \n"));
  EXPECT_EQ(saved_draws(3)[0].size(), 10u);

  // A count that no model can have means damage, not another model, so both the restart and the
  // replay stop and leave the file as it is.
  for (const int count : {-3, 2000000000}) {
    const std::string damaged = bytes_of(count) + bytes_of({1, 2, 3});
    write_file("posteriors.psv", damaged);
    const std::string message = "damaged count " + std::to_string(count) + " in file ./posteriors.psv\n";
    expect_failure(restart, message);
    expect_failure("-mceval", message);
    EXPECT_EQ(read_file("posteriors.psv"), damaged);
  }
}

TEST(Metropolis, AChainStartsFromTheStateInTheNamedFile) {
  const std::string options = "-mcmc 1 -mcsave 1 -mcmult 1e-12 -mcpin start";
  expect_failure(options, "Error trying to open mcmc par input file start\n");
  // Two values for three parameters; the lines that start with # are skipped.
  write_file("start", "# pair\n2 -4\n");
  expect_failure(options, "Error reading from mcmc par input file start\n");
  write_file("start", "# pair\n2 -4\n# third\n29\n");
  sample(options);
  // The steps are so short that the first saved draw still shows the start.
  EXPECT_NEAR(saved_draws(3)[1].at(0), -4, 1e-4);
}

TEST(Metropolis, AVectorThatStartsOnItsBoundsIsEvaluatedThere) {
  write_file("start", "0 2");
  const std::string out = sample("-model edges -noest -mcdiag -mcpin start -mcmc 1").out;
  // At (0, 2) the objective 10 * 0 + 10 * (2 - 2) is 0, and it is printed just above the first
  // report.
  EXPECT_NEAR(line_before(out, " mcmc sim 1 ").at(0), 0, 1e-6);
}

TEST(Metropolis, AStartWhereTheObjectiveIsNotANumberIsLeft) {
  // The objective is not a number above 30.001, so this start has no value to compare a proposal
  // with.
  write_file("start", "1 -2 30.01");
  sample("-cut -mcmc 50 -mcsave 1 -mcpin start");
  EXPECT_LE(saved_draws(3)[2].back(), 30.001);
}

TEST(Metropolis, AfterAnInterruptEachDrawWaitsForAKeyAndQEndsTheChain) {
  // The model sets the interrupt flag itself, so the chain waits for a key from its first draw.
  // The count 0 is refused and 100000 is used, which the sims file shows.
  const std::string options = "-interrupt -noest -mcdiag -mcsave 1 -mcmc 0";
  EXPECT_TRUE(
      contains(sample(options, "Q").err, " Invalid option following command line option -mcmc -- \n ignored\n"));
  EXPECT_EQ(read_file("sims"), "3 100000\n");
  // Q comes before any draw, so the state file holds just its parameter count.
  EXPECT_EQ(read_file("posteriors.psv"), bytes_of(3));
  EXPECT_FALSE(file_exists("posteriors.hst") || file_exists("posteriors.ecm"));

  // The characters g, o and the newline let one draw pass each, then q ends the chain: three
  // states.
  sample(options, "go\nq");
  EXPECT_EQ(saved_draws(3)[0].size(), 3u);
  EXPECT_TRUE(file_exists("posteriors.ecm"));
}

TEST(Hybrid, ARejectedOrEmptyTrajectoryRepeatsTheState) {
  // About half of these trajectories have no step, and many of the others are rejected.
  const std::string out = sample("-mcmc 200 -hybrid -hynstep 1 -hyeps 1.7").out;
  const std::vector<std::string> lines = support::lines_of(out);
  const numbers draws = saved_draws(3)[0];
  ASSERT_EQ(draws.size(), 200u);
  int empty = 0, rejected = 0;
  for (int i = 2; i < 200; ++i) {
    // The last 200 lines belong to the draws, so this is the line of draw i, counted from 1. Its
    // second number is the change in energy, which is 0 for a trajectory without steps.
    const numbers line = support::numbers_in(lines[lines.size() - 201 + i]);
    const numbers next = support::numbers_in(lines[lines.size() - 200 + i]);
    const bool is_empty = line.at(1) == 0;
    const bool is_rejected = std::lround(next.at(0) * (i + 1)) == std::lround(line.at(0) * i);
    EXPECT_EQ(draws[i - 1] == draws[i - 2], is_empty || is_rejected) << i;
    empty += is_empty;
    rejected += is_rejected;
  }
  // Makes sure that both cases really occur, or the comparison above would prove little.
  EXPECT_GT(std::min(empty, rejected), 30);
  EXPECT_EQ(read_file("sims"), "");
}

TEST(Hybrid, ShortStepsConserveTheEnergyWhateverTheSourceOfTheCovariance) {
  // Leaves the empirical covariance that -mcec reads below.
  sample("-model betas -mcmc 2000");
  for (const std::string source : {"", "-mcdiag -mcmult 0.01", "-mcrb", "-mcec"}) {
    const std::vector<std::string> lines =
        support::lines_of(sample("-model betas -mcmc 20 -hybrid -hyeps 0.01 " + source).out);
    for (auto line = lines.end() - 20; line != lines.end(); ++line) {
      // The exact motion keeps the energy constant, so with steps of 0.01 the change has to stay
      // small. A gradient that did not match the energy would show here.
      EXPECT_LT(std::fabs(support::numbers_in(*line).at(1)), 1e-3) << source;
    }
  }
}

TEST(Hybrid, AStartFromWhichNoTrajectoryCanLeadStopsTheRun) {
  // The third value is above the cut at 30.001. The cut applies only while a chain runs, so the
  // program gets as far as the start of the chain.
  write_file("posteriors.pin", "1 -2 31");
  expect_failure("-cut -noest -mcdiag -mcmc 10 -hybrid",
                 "cannot start where the objective or its gradient is not finite");
  EXPECT_FALSE(file_exists("posteriors.psv"));
}

TEST(Replay, EachCompleteStateIsEvaluatedOnceAndInOrder) {
  const numbers states{1, 2, 3, 0.25, -7, 1e10};
  // The last two numbers are an incomplete state and must not be evaluated.
  write_file("posteriors.psv", bytes_of(3) + bytes_of(states) + bytes_of({8, 9}));
  const support::outcome replay = sample("-mceval");
  EXPECT_EQ(support::numbers_in(replay.out), states);
  EXPECT_EQ(replay.err, "phases 0 0\n");

  sample("-model betas -mcmc 30 -hybrid");
  const std::vector<numbers> draws = saved_draws(6);
  const numbers seen = support::numbers_in(sample("-model betas -mceval").out);
  ASSERT_EQ(seen.size(), 90u);
  // The model prints the vector and the scaled number, which are elements 1, 2 and 5 of a state
  // counted from 0. For k = 5 this is draws[5][1], the scaled number of the second state.
  for (int k = 0; k < 90; ++k) EXPECT_NEAR(seen[k], draws[k % 3 == 2 ? 5 : k % 3 + 1][k / 3], 1e-12);
}

TEST(Replay, AFileThatIsMissingOrForAnotherModelIsReportedAndTheRunEndsNormally) {
  EXPECT_EQ(sample("-mceval").err, "Error opening file ./posteriors.psv\nphases 0 0\n");
  // The count 2 does not match the three parameters, so no state is evaluated, although the four
  // numbers would make two states of that size.
  write_file("posteriors.psv", bytes_of(2) + bytes_of({1, 2, 3, 4}));
  EXPECT_EQ(sample("-mceval").out, "Incorrect value for nvar in file should be 3 but read 2\n");
}

}  // namespace
