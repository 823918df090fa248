// Whole profile runs, against the closed forms of their models.

#include <cmath>
#include <filesystem>

#include "support/support.hpp"

namespace {

using support::contains;
using support::lines_of;
using support::numbers_in;
using support::read_file;

/// Where the default steps lie, in standard deviations.
const std::vector<double> distances = {-6.75, -5.5, -4.25, -3.5, -2.5, -1.5, -0.75, -0.25, 0,
                                       0.25,  0.75, 1.5,   2.5,  3.5,  4.25, 5.5,   6.75};

/// Returns standard error.
std::string profile(const std::string& program, const std::string& options = "") {
  // A profile run reports status 1 even when it succeeds, so success shows only in an empty
  // standard error. The result files stay in the working directory, where the tests read them
  // after this returns.
  support::write_file(program + ".dat", "");
  const support::outcome run = support::run_program(program, "-lprof " + options);
  EXPECT_EQ(run.status, 1);
  return run.err;
}

std::vector<double> objectives_of(int quantity) { return numbers_in(lines_of(read_file("dgs2")).at(1 + quantity)); }

/// One half of a plot file. The limits are those of the levels 0.9, 0.95 and 0.975.
struct plotted {
  // The half is found by the first occurrence of its heading, which the search matches by case:
  // "profile likelihood" further down does not count. A missing heading makes substr throw, and a
  // missing line makes at throw, so a malformed file fails the test and is not read past its end.
  plotted(const std::string& file, const std::string& heading = "Profile likelihood") {
    const std::string text = read_file(file);
    const std::vector<std::string> lines = lines_of(text.substr(text.find(heading)));
    std::size_t i = 1;
    for (; lines.at(i) != "Minimum width confidence limits:"; ++i) {
      x.push_back(numbers_in(lines[i]).at(0));
      density.push_back(numbers_in(lines[i]).at(1));
    }
    // From i on come a title, the column names, three minimum width rows, a blank, a heading, a
    // blank, three "greater" rows, a blank and three "less" rows. That puts the groups at i + 2, i
    // + 8 and i + 12. The first number of each row is the level.
    for (int l = 0; l < 3; ++l) {
      lower.push_back(numbers_in(lines.at(i + 2 + l)).at(1));
      upper.push_back(numbers_in(lines.at(i + 2 + l)).at(2));
      above.push_back(numbers_in(lines.at(i + 8 + l)).at(1));
      below.push_back(numbers_in(lines.at(i + 12 + l)).at(1));
    }
  }

  // The entries of above are values that the quantity exceeds with the given probability, so they
  // lie at the low end; those of below lie at the high end.
  std::vector<double> x, density, lower, upper, above, below;
};

// Least squares gives the line 1 + 2t, with half the squared residuals summing to 1.25.
constexpr double line_minimum = 1.25;
struct normal_quantity {
  const char* file;
  double estimate, sd;
};
// With t from 1 to 5 the squared deviations from the mean 3 sum to 10, so the slope has variance
// 1/10. The height at 10 adds 1/5 for the mean to 7² / 10 = 4.9. Its estimate is 1 + 2 · 10 = 21,
// and its file name is the label cut to eight characters.
const normal_quantity slope{"slope.plt", 2, std::sqrt(0.1)}, height{"height_a.plt", 21, std::sqrt(0.2 + 4.9)};

void expect_normal_limits(const normal_quantity& q) {
  // For a linear model with normal errors the profile is itself normal, so both halves of the file
  // are held to the same figures.
  for (const char* heading : {"Profile likelihood", "Normal approximation"}) {
    const plotted plot(q.file, heading);
    // In units of the standard deviation one set of tolerances serves quantities as different as
    // sd 0.316 and sd 2.258.
    const auto z = [&q](double x) { return (x - q.estimate) / q.sd; };
    // The coarse grid widens the exact 1.96, and moves the exact 1.64 of each tail upwards.
    EXPECT_NEAR(z(plot.lower[1]), -2.15, 0.1) << q.file << heading;
    EXPECT_NEAR(z(plot.upper[1]), 2.15, 0.1) << q.file << heading;
    EXPECT_NEAR(z(plot.above[1]), -1.64, 0.3) << q.file << heading;
    EXPECT_NEAR(z(plot.below[1]), 1.64, 0.35) << q.file << heading;
    for (std::size_t k = 0; k < plot.x.size(); ++k) {
      // Multiplying by sd turns the density into that of the standard normal, to match z.
      EXPECT_NEAR(plot.density[k] * q.sd, std::exp(-0.5 * std::pow(z(plot.x[k]), 2)) / std::sqrt(2 * M_PI), 0.025);
    }
  }
}

TEST(LinearNormalProfile, RisesByHalfTheSquaredDistanceForAParameterAndADerivedQuantity) {
  EXPECT_EQ(profile("profiled_line"), "");
  for (const int quantity : {0, 1}) {
    const std::vector<double> objectives = objectives_of(quantity);
    ASSERT_EQ(objectives.size(), distances.size());
    for (std::size_t j = 0; j < distances.size(); ++j) {
      // At 6.75 standard deviations, for example, the objective is 1.25 + 0.5 · 45.5625 =
      // 24.03125.
      EXPECT_NEAR(objectives[j], line_minimum + 0.5 * distances[j] * distances[j], 2e-4) << quantity << " " << j;
    }
  }
  expect_normal_limits(slope);
  expect_normal_limits(height);
  // The .pvl files are made only with -prsave, which this run does not have.
  EXPECT_FALSE(support::file_exists("slope.pvl"));
}

TEST(LinearNormalProfile, ALargeObjectiveLeavesTheLimitsAlone) {
  // exp(-100000) is zero in a double, so this passes only if the density is formed from
  // differences between objectives.
  EXPECT_EQ(profile("profiled_line", "-base 1e5"), "");
  expect_normal_limits(slope);
}

/// The text with a # for each number, and without the lines that then repeat the one before.
std::string layout_of(const std::string& text) {
  std::string layout, previous;
  for (std::string line : lines_of(text)) {
    for (std::size_t at = 0; at < line.size(); ++at) {
      const bool starts_word = at == 0 || line[at - 1] == ' ';
      // For the last word find returns npos and the length is huge; substr and replace both cut it
      // at the end of the line.
      const std::size_t length = line.find(' ', at) - at;
      if (starts_word && !numbers_in(line.substr(at, length)).empty()) line.replace(at, length, "#");
    }
    if (line != previous) layout += line + "\n";
    previous = line;
  }
  return layout;
}

TEST(LinearNormalProfile, FilesHaveTheirLayouts) {
  profile("profiled_line", "-prsave");
  const auto limits = [](const std::string& name) {
    std::string text = " # #\nMinimum width confidence limits:\n significance level  lower bound  upper bound\n";
    // The levels 0.9, 0.95 and 0.975 are three, four and five characters wide and end in the same
    // column, 26 + 3 = 25 + 4 = 24 + 5. The differing blanks also keep layout_of from merging the
    // three rows.
    for (const int blanks : {26, 25, 24}) text += std::string(blanks, ' ') + "#             #     #\n";
    text += "\nOne sided confidence limits for the " + name + ":\n\n";
    for (const std::string relation : {"greater", "less"}) {
      for (const int blanks : {5, 4, 3}) {
        text += "The probability is" + std::string(blanks, ' ') + "# that height_at_10 is " + relation + " than #\n";
      }
      text += "\n";
    }
    return text;
  };
  EXPECT_EQ(layout_of(read_file("height_a.plt")), "height_at_10:\nProfile likelihood\n" + limits("profile likelihood") +
                                                      "Normal approximation\n" + limits("Normal approximation"));

  // The table runs from the first point above 0.001 / sd to the first one below it again.
  const plotted plot("slope.plt");
  EXPECT_GT(plot.density.front(), 0.001 / slope.sd);
  // A straight line through the first two points, carried one step back, gives 2 · d0 - d1. It
  // stands for the point left out before the table.
  EXPECT_LT(2 * plot.density[0] - plot.density[1], 0.001 / slope.sd);
  // The two ends differ: the first row is already above the threshold, while the last is the one
  // that has dropped below it.
  EXPECT_GT(plot.density.end()[-2], 0.001 / slope.sd);
  EXPECT_LT(plot.density.back(), 0.001 / slope.sd);

  // The Hessian has the determinant 50 in a and b, and is taken in the sine coordinate of b.
  const double hessian_term = std::log(50 * std::pow(M_PI / 2, 2) * (2 + 10) * (20 - 2));
  const std::string report = read_file("profiled_line.prf");
  EXPECT_EQ(layout_of(report), "slope:\n#\n# #\nheight_at_10:\n#\n# #\n");
  // Both quantities share one fit, so only their standard deviations differ.
  const double numbers[] = {slope.sd, line_minimum, hessian_term, height.sd, line_minimum, hessian_term};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(numbers_in(report).at(k), numbers[k], 1e-4) << k;

  const std::vector<std::string> saved = lines_of(read_file("height_at_10.pvl"));
  // Each step takes three lines: its number, its distance and the two parameters.
  ASSERT_EQ(saved.size(), 3 * distances.size());
  for (int j = 0; j < 17; ++j) {
    EXPECT_EQ(saved[3 * j], "#Step " + std::to_string(j - 8));
    EXPECT_EQ(saved[3 * j + 1], "#num sigmas " + testing::PrintToString(distances[j]));
    EXPECT_EQ(layout_of(saved[3 * j + 2]), " # #\n");
    const std::vector<double> line = numbers_in(saved[3 * j + 2]);
    // The saved a and b must put the height, a + 10b, at the target of that step and not just near
    // the fit.
    EXPECT_NEAR(line.at(0) + 10 * line.at(1), height.estimate + distances[j] * height.sd, 1e-3);
  }

  const std::vector<std::string> diagnostics = lines_of(read_file("diags"));
  // Each quantity takes nine lines, so the rows of the second lie nine below those of the first: 7
  // and 16, or 3 and 12.
  ASSERT_EQ(diagnostics.size(), 18u);
  EXPECT_EQ(diagnostics[0] + diagnostics[2] + diagnostics[4] + diagnostics[6], "tempint1 m(2) m(3) xdistance");
  // The columns are ten characters wide, so these are steps -1, 0 and 1. The likelihood relative
  // to its peak at a quarter of a standard deviation is exp(-0.25² / 2) = 0.969.
  EXPECT_EQ(diagnostics[1].substr(70, 30), "     0.969         1     0.969");
  EXPECT_EQ(numbers_in(diagnostics[16]), std::vector<double>(17, 10));  // √(1 + 10²) to three digits
}

TEST(LinearNormalProfile, EachQuantityIsSummarisedOverItsOwnSteps) {
  using counts = std::tuple<const char*, std::size_t, std::size_t>;
  // N steps on each side and the estimate make 2N + 1 points, so 5 gives 11 and 8 gives 17. A
  // count of 0 takes that of the other quantity: "0 6" gives 13 twice.
  for (const auto& [steps, first, second] :
       {counts{"5 8", 11, 17}, {"8 5", 17, 11}, {"0 6", 13, 13}, {"5 0", 11, 11}}) {
    SCOPED_TRACE(steps);
    EXPECT_EQ(profile("profiled_line", std::string("-steps ") + steps), "");
    EXPECT_EQ(objectives_of(0).size(), first);
    EXPECT_EQ(objectives_of(1).size(), second);
    const std::vector<std::string> diagnostics = lines_of(read_file("diags"));
    EXPECT_EQ(numbers_in(diagnostics.at(3)).size(), first);
    EXPECT_EQ(numbers_in(diagnostics.at(12)).size(), second);
    expect_normal_limits(slope);
    expect_normal_limits(height);
  }
}

TEST(LinearNormalProfile, StepsBeyondARiseOf40AreFilledInOnEachSide) {
  EXPECT_EQ(profile("profiled_line", "-size 1"), "");
  // The second quantity inherits the size. At 11 standard deviations the rise is 60.5.
  for (const int quantity : {0, 1}) {
    const std::vector<double> objectives = objectives_of(quantity);
    for (const int side : {-1, 1}) {
      // At 8.5 standard deviations the rise is 36.125, still under 40, so this step is computed.
      // The next one passes 40, and the last is then set 2 above it, at 60.5 + 2.
      EXPECT_NEAR(objectives.at(8 + 6 * side), line_minimum + 0.5 * 8.5 * 8.5, 1e-3);
      EXPECT_NEAR(objectives.at(8 + 7 * side), line_minimum + 60.5, 1e-3);
      EXPECT_NEAR(objectives.at(8 + 8 * side), line_minimum + 62.5, 1e-3);
    }
  }
}

TEST(ProfileFiles, LabelsThatStartAlikeAreUsedWhole) {
  // Both labels begin with "abundanc", so cut to eight characters they would name the same file
  // and one plot would overwrite the other.
  profile("profiled_line", "-labels abundance_young abundance_old");
  expect_normal_limits({"abundance_young.plt", slope.estimate, slope.sd});
  expect_normal_limits({"abundance_old.plt", height.estimate, height.sd});
  EXPECT_FALSE(support::file_exists("abundanc.plt"));

  // These differ in their eighth character, so the short names are already distinct.
  profile("profiled_line", "-labels abundanX_young abundanY_old");
  EXPECT_TRUE(support::file_exists("abundanX.plt") && support::file_exists("abundanY.plt"));
}

TEST(ProfileFiles, AResultThatCannotBeWrittenIsNamed) {
  // The second quantity's plot is the last file written, so the run has stopped when it is missing.
  const char* const last = "height_a.plt";
  for (const std::string file : {"./profiled_line.prf", "slope.plt", "slope.pvl"}) {
    std::filesystem::remove(file);
    std::filesystem::remove(last);
    // A directory under the file's name makes opening it fail. The link to /dev/full made further
    // down can be opened, but what is written to it is refused, which tests the other message.
    std::filesystem::create_directory(file);
    EXPECT_EQ(profile("profiled_line", "-prsave"), "Error trying to open file " + file + "\n");
    EXPECT_FALSE(support::file_exists(last)) << file;
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/full", file);
    EXPECT_EQ(profile("profiled_line", "-prsave"), "Error trying to write file " + file + "\n");
    // The report is found short when it is closed, after the plots.
    EXPECT_EQ(support::file_exists(last), file == "./profiled_line.prf") << file;
    // This removes the link and not the device it points to, and frees the name for the next
    // round.
    std::filesystem::remove(file);
  }
}

TEST(ProfileFiles, NoProfileIsMadeUnasked) {
  // Without -lprof the program ends with status 0, unlike the runs made through profile.
  EXPECT_EQ(support::run_program("profiled_line").status, 0);
  EXPECT_FALSE(support::file_exists("profiled_line.prf"));
}

void expect_no_width(const std::string& file, double estimate) {
  for (const char* heading : {"Profile likelihood", "Normal approximation"}) {
    const plotted plot(file, heading);
    // No table rows at all: the limits follow the heading directly, and each of them equals the
    // estimate.
    EXPECT_TRUE(plot.x.empty());
    for (const auto& limits : {plot.lower, plot.upper, plot.above, plot.below}) {
      for (const double limit : limits) EXPECT_NEAR(limit, estimate, 1e-3) << heading;
    }
  }
}

TEST(DoubtfulProfile, WithoutStandardDeviationsItSaysSoAndStaysAtTheEstimate) {
  // Without a Hessian the fit still reaches 2. With -noest the slope keeps its starting value, the
  // middle of its bounds, (-10 + 20) / 2 = 5.
  for (const auto& [options, estimate] : {std::pair{"-nohess", 2.0}, {"-noest -base 1e5", 5.0}}) {
    const std::string err = profile("profiled_line", options);
    for (const char* message : {"Error opening file varofit.hes in unrestricted_hess_determinant\n",
                                "error standard dev of likeporf parameter is 0\n",
                                "Error standard dev of likeprof parameter is 0\n", "limits are too narrow\n"}) {
      EXPECT_TRUE(contains(err, message));
    }
    expect_no_width("slope.plt", estimate);
  }
}

TEST(DoubtfulProfile, AConstantQuantityIsReportedAndSparesTheOthers) {
  const std::string err = profile("profiled_line", "-flat");
  // A constant has a zero gradient and so a zero standard deviation. Quantities are numbered from
  // 0, so the 1 in xdist is the height, and -8 is its outermost step.
  EXPECT_TRUE(contains(err, "error standard dev of likeporf parameter is 0\n xdist(1,-8) too small\n"));
  expect_no_width(height.file, 21);
  expect_normal_limits(slope);
}

TEST(DoubtfulProfile, ABoundWithinReachIsReportedAndHoldsTheLimits) {
  // Step 3 lies at 1.5 standard deviations, 2 + 1.5 · 0.3162 = 2.474, which the bound of 2.4 cuts
  // off.
  EXPECT_TRUE(contains(profile("profiled_line", "-most 2.4"),
                       "Warning -- step 3 of the profile of slope stopped at 2.4, short of 2.474"));
  const plotted plot("slope.plt");
  EXPECT_LE(plot.upper[2], 2.4 + 1e-5);
  EXPECT_LE(plot.below[2], 2.4 + 1e-5);
  // The limit must still move out towards the bound, so a profile that merely collapsed onto the
  // estimate would fail here.
  EXPECT_GT(plot.upper[2], 2.25);
}

TEST(DoubtfulProfile, TooFewStepsOrEvaluationsAreReported) {
  EXPECT_EQ(profile("profiled_line", "-steps 3 8"),
            "Warning -- the profile of slope ends where its density is still high, so its confidence limits are too "
            "narrow\n");
  // With no steps for either quantity there is no count to take over, and only the estimate
  // remains; each limit falls on it exactly.
  profile("profiled_line", "-steps 0 0");
  const plotted point("slope.plt");
  EXPECT_EQ(point.lower, std::vector<double>(3, 2));
  EXPECT_EQ(point.below, std::vector<double>(3, 2));

  // The .bar file has to exist already, so this run must follow another run of the program.
  EXPECT_TRUE(contains(profile("profiled_line", "-binp profiled_line.bar -maxfn 0"),
                       "Warning -- step 1 of the profile of slope ran out of function evaluations"));
}

/// The profiled objective of the two counts, whose best rate is 26 / (1 + ratio).
double ratio_profile(double ratio) { return 26 - 26 * std::log(26 / (1 + ratio)) - 6 * std::log(ratio); }

TEST(SkewedProfile, MatchesItsClosedFormAfterAnyKindOfFit) {
  // The ratio of the counts is 6 / 20. The variance of its log is the sum of the reciprocal
  // counts, and multiplying by the estimate carries the standard deviation over to the ratio
  // itself.
  const double estimate = 0.3, log_sd = std::sqrt(1 / 6.0 + 1 / 20.0), sd = estimate * log_sd;
  // The third entry reads profiled_ratio.bar and so cannot come first.
  for (const char* options : {"", "-lmn 5", "-binp profiled_ratio.bar -phase 2", "-hbf"}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(profile("profiled_ratio", options), "");
    const std::vector<double> plain = objectives_of(0), logarithmic = objectives_of(1);
    for (std::size_t j = 0; j < distances.size(); ++j) {
      const double ratio = estimate + distances[j] * sd, other = estimate * std::exp(distances[j] * log_sd);
      // Steps from -2.5 standard deviations down would need a negative ratio, 0.3 - 2.5 · 0.14 =
      // -0.05, which the bounds of r exclude, so the closed form does not apply there.
      if (ratio > 0) {
        EXPECT_NEAR(plain.at(j), ratio_profile(ratio), 1e-3) << j;
      }
      // The bound 5 lies about 6.04 log standard deviations above the estimate, so only the last
      // step, at 6.75, is left out.
      if (other < 5) {
        EXPECT_NEAR(logarithmic.at(j), ratio_profile(other), 1e-3) << j;
      }
    }

    const plotted plot("ratio.plt"), normal("ratio.plt", "Normal approximation"), logs("logratio.plt");
    // The long upper tail must show: the upper arm of the interval is over one and a half times
    // the lower, where a normal approximation would make them equal.
    EXPECT_GT(plot.upper[1] - estimate, 1.5 * (estimate - plot.lower[1]));
    EXPECT_GT(plot.lower[1], normal.lower[1]);
    EXPECT_GT(plot.upper[1], normal.upper[1]);

    // Divided by the gradient's length, both profiles give one law: ratio / (1 + ratio) is Beta(7, 19). In R,
    // q <- qbeta(c(0.05, 0.95), 7, 19); q / (1 - q)
    constexpr double low = 0.1621, high = 0.7227;
    EXPECT_NEAR(plot.above[1], low, 0.25 * sd);
    EXPECT_NEAR(plot.below[1], high, 0.25 * sd);
    // The same law on the log scale puts these limits at the logs of the two above, about -1.82
    // and -0.325.
    EXPECT_NEAR(logs.above[1], std::log(low), 0.35 * log_sd);
    EXPECT_NEAR(logs.below[1], std::log(high), 0.35 * log_sd);
  }
}

}  // namespace
