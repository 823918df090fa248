/*
 * Runs the program linear_report as a separate process and compares the files and output it leaves
 * with results computed by hand. Because the reported values are linear in independent standard
 * normal errors, their deviations and correlations follow exactly from a small table of
 * coefficients. The expected text is built from that table and compared character by character, so
 * layout counts as much as numbers. Other tests vary the options, block the files that the program
 * writes, or read its binary Hessian.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "support/support.hpp"

using namespace support;

namespace fs = std::filesystem;

namespace {

/// A quantity of the program linear_report, with its coefficients on the three errors.
struct quantity {
  const char* label;
  double value;
  std::array<double, 3> z;
};

// The order is that of the rows in the reports, parameters first, and tests refer to entries by
// position. A vector has one entry per element under the same label. The total, for example, adds
// a and both b: 1 - 2 + 30 = 29, with 2 + 0.3 = 2.3 on the first error.
const std::vector<quantity> quantities = {{"a", 1, {2, 0, 0}},
                                          {"b", -2, {0.3, 0.4, 0}},
                                          {"b", 30, {0, -1, 1}},
                                          {"total", 29, {2.3, -0.6, 1}},
                                          {"contrasts", 3, {1.7, -0.4, 0}},
                                          {"contrasts", 0.03, {0, -1e-3, 1e-3}},
                                          {"table", 2e4, {-3e3, -4e3, 0}},
                                          {"table", 8, {2, 0, 0}}};

// The errors are independent with variance 1, so the covariance is the dot product of the
// coefficients. For a and b(1) it is 2 · 0.3 = 0.6.
double covariance(const quantity& p, const quantity& q) { return p.z[0] * q.z[0] + p.z[1] * q.z[1] + p.z[2] * q.z[2]; }
double sd(const quantity& q) { return std::sqrt(covariance(q, q)); }

template <class... Values>
std::string printed(const char* format, Values... values) {
  char text[200];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

/// A correlation of 0 comes out with either sign.
std::string with_unsigned_zeros(std::string text) {
  // The blank takes the place of the sign, which keeps the column width and also removes the
  // match, so the loop ends.
  for (std::size_t at; (at = text.find("-0.0000")) != std::string::npos;) text[at] = ' ';
  return text;
}

void expect_closed_form_tables(const std::string& stem) {
  std::string std_text = " index   name       value      std dev   \n";
  // The errors are (a, b) times a triangular matrix with the diagonal 1/2, 1/0.4, 1.
  std::string cor_text = printed(" The logarithm of the determinant of the hessian = %.3f", 2 * std::log(1 / 0.8));
  cor_text += "\n index   name        value      std dev   ";
  for (std::size_t i = 1; i <= quantities.size(); ++i) cor_text += printed(" %4zu   ", i);
  cor_text += "\n";

  for (std::size_t i = 0; i < quantities.size(); ++i) {
    const quantity& q = quantities[i];
    const std::string line = printed("  %4zu   %-10s%11.4e %10.4e", i + 1, q.label, q.value, sd(q));
    std_text += line + "\n";
    cor_text += line + " ";
    for (std::size_t j = 0; j <= i; ++j) {
      cor_text += printed(" %7.4f", covariance(q, quantities[j]) / (sd(q) * sd(quantities[j])));
    }
    cor_text += "\n";
  }
  EXPECT_EQ(read_file(stem + ".std"), std_text);
  std::string cor_file = with_unsigned_zeros(read_file(stem + ".cor"));
  // The expected text has three decimals of the logarithm, so the three characters before the
  // first line break go.
  cor_file.erase(cor_file.find('\n') - 3, 3);  // The last digits of the logarithm.
  EXPECT_EQ(cor_file, cor_text);
}

outcome run_linear(const std::string& options = "") {
  write_file("linear_report.dat", "");
  return run_program("linear_report", options);
}

}  // namespace

TEST(StandardDeviations, MatchTheClosedFormInTheirLayouts) {
  for (const char* options : {"", "-hbf", "-gbs 400 -cbs 100"}) {
    SCOPED_TRACE(options);
    const outcome run = run_linear(options);
    ASSERT_EQ(run.status, 0) << run.err;
    expect_closed_form_tables("linear_report");
    EXPECT_FALSE(file_exists("varofit.tmp"));

    const double total = sd(quantities[3]);
    // The last six numbers are two rows of the matrix handed to the caller: a deviation, then the
    // correlations up to the diagonal. Row 2 is b(1), with deviation 0.5 and correlation 0.6 / (2
    // · 0.5) = 0.6 with a.
    const std::vector<double> expected = {total, total, sd(quantities[4]), sd(quantities[5]), 5000, 2, 1, 0, 0.5,
                                          0.6,   1};
    const std::vector<double> handed_back = numbers_in(run.out.substr(run.out.find("handed back")));
    ASSERT_EQ(handed_back.size(), expected.size());
    // The tolerance is relative, so the expected 0 must be met exactly.
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(handed_back[k], expected[k], 1e-5 * expected[k]) << k;
  }
  const std::vector<std::string> gradients = lines_of(read_file("varofit.dep"));
  ASSERT_EQ(gradients.size(), 9u);
  EXPECT_EQ(gradients[0], "3  5");
  // This is the fifth quantity, a + 7. The scale factor -4 of a makes its derivative 1 / -4 in the
  // scaled variable.
  EXPECT_EQ(gradients[5], " -0.25 0 0");
  EXPECT_EQ(gradients[7], "contrasts  2");
}

TEST(StandardDeviations, GoToTheWorkingDirectoryAndCanBeRedoneFromItsHessian) {
  fs::create_directory("out");
  ASSERT_EQ(run_linear("-wd out").status, 0);
  for (const std::string extension : {".hes", ".cov", ".dep"}) {
    EXPECT_TRUE(file_exists("out/linear_report" + extension));
    EXPECT_FALSE(file_exists("varofit" + extension));
  }
  expect_closed_form_tables("out/linear_report");

  // With the old table gone, the comparison below can pass only if the second run writes a new
  // one.
  fs::remove("out/linear_report.std");
  EXPECT_FALSE(contains(run_linear("-wd out -sdonly").out, "Estimating row"));
  expect_closed_form_tables("out/linear_report");
}

TEST(StandardDeviations, AConstantWarnsAndHasNoCorrelations) {
  const outcome run = run_linear("-constant");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(lines_of(run.err).at(0), "Estimated covariance matrix may not be positive definite");
  // The row holds index 8, value 7, deviation 0 and eight correlations, where even the one with
  // itself is 0 instead of 1.
  EXPECT_EQ(numbers_in(lines_of(read_file("linear_report.cor")).back()),
            (std::vector<double>{8, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StandardDeviations, AVarianceThatIsNotANumberStopsTheRunAndLeavesNoEarlierResults) {
  for (const char* name : {"linear_report.std", "linear_report.cor"}) write_file(name, "an earlier run's results\n");
  const outcome run = run_linear("-undefined");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Estimated covariance matrix may not be positive definite\n");
  EXPECT_EQ(read_file("linear_report.std"), "");
  EXPECT_EQ(read_file("linear_report.cor"), "");
  EXPECT_FALSE(file_exists("varofit.tmp"));
}

TEST(StandardDeviations, AFileThatCannotBeWrittenIsNamed) {
  for (const std::string name : {"varofit.hes", "varofit.dep", "./linear_report.eva", "varofit.cov", "varofit.tmp",
                                 "./linear_report.std", "./linear_report.cor"}) {
    SCOPED_TRACE(name);
    // The message must carry the name exactly as listed, including a leading "./". Removing the
    // obstacle afterwards clears the way for the next one.
    const auto expect_failure = [&](const std::string& action) {
      const outcome run = run_linear();
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "Error trying to " + action + " file " + name + "\n");
      fs::remove(name);
    };
    fs::remove(name);
    // A directory of that name cannot be opened for writing.
    fs::create_directory(name);
    expect_failure("open");
    if (name == "varofit.tmp") continue;  // Never written through a link.
    // This device can be opened, but writing to it fails as on a full disk.
    fs::create_symlink("/dev/full", name);
    expect_failure("write");
  }
}

TEST(ConstrainedHessian, IsWrittenWithoutFlagAndScale) {
  const outcome run = run_linear("-lagrangian");
  EXPECT_TRUE(contains(run.out, "\n 0 0 0\n0 1\nEstimating row 1 out of 3 for hessian\n"));
  const std::string bytes = read_file("varofit.hes");
  ASSERT_EQ(bytes.size(), 4u + 9 * 8);
  // The constraint is linear in a, so the first element is that of the objective: (1/4 + (0.15/0.4)² · 2) / 4².
  double first;
  bytes.copy(reinterpret_cast<char*>(&first), sizeof first, 4);
  // The slope of z1 in a is 1/2, and those of z2 and z3 are both -0.15 / 0.4 = -0.375, which gives
  // the three squares.
  EXPECT_NEAR(first, (0.25 + 2 * 0.375 * 0.375) / 16, 1e-7);
}
