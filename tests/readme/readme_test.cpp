/*
 * Runs the example data and code printed in the README, so that a passage that no longer works
 * fails a test. The text between two marks goes into a file in the test's directory, a program or
 * Rscript runs on it, and the exit status and the files left behind decide.
 */
#include "support/support.hpp"

using namespace support;

namespace {

/// What stands in the README between the two marks.
std::string readme_text(const std::string& before, const std::string& after) {
  const std::string readme = read_file(project_file("README.md"));
  // The search for the closing mark starts behind the opening one, so the quote that ends `echo "`
  // cannot end the text at once.
  const std::size_t start = readme.find(before) + before.size();
  return readme.substr(start, readme.find(after, start) - start);
}

}  // namespace

TEST(Readme, ItsModelGivesTheLeastSquaresLine) {
  write_file("line.dat", readme_text("echo \"", "\""));
  ASSERT_EQ(run_program("line").status, 0);
  // The data are a count, five x and five y. R's variances divide the residual sum of squares by 5
  // - 2 = 3, the model's by 5, hence the factor 3 / 5 and its square root for standard errors.
  const outcome check = run_command(R"(Rscript -e '
    d <- scan("line.dat"); x <- d[2:6]; y <- d[7:11]; m <- lm(y ~ x)
    p <- predict(m, data.frame(x = 10), se.fit = TRUE); s <- sqrt(mean(resid(m)^2))
    t <- read.table("line.std", skip = 1)
    stopifnot(abs(t$V3 / c(coef(m), s, p$fit) - 1) < 1e-3,
              abs(t$V4 / c(sqrt(diag(vcov(m)) * 3 / 5), s / sqrt(10), p$se.fit * sqrt(3 / 5)) - 1) < 1e-3)')");
  EXPECT_EQ(check.status, 0) << check.err;

  EXPECT_EQ(run_program("line", "-lprof").status, 1);
  EXPECT_TRUE(file_exists("y_at_10.plt"));
  EXPECT_EQ(run_program("line", "-mcmc 1000 -mcsave 10").status, 0);
  EXPECT_TRUE(file_exists("line.psv") && file_exists("line.hst"));
}

TEST(Readme, ItsRCodeReadsTheResults) {
  write_file("ursm2.dat", read_file(project_file("example/ursm2.dat")));
  ASSERT_EQ(run_command("'" + program_path("ursm2") + "' -wd .").status, 0);
  write_file("read.R", readme_text("```r\n", "```"));
  const outcome run = run_command("Rscript read.R");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "Ninit_female_devs"));
}
