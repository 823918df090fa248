/*
 * Checks the readers of covariance and Hessian files, then two summaries of MCMC draws. The
 * fixture holds a two by two matrix, a scale and the bytes of a well-formed file; tests write
 * those bytes whole, cut short or with a wrong count, and compare the result or the message with
 * which the run stops. Other tests give the reader numbers small enough to invert by hand, to show
 * how it weakens correlations and shrinks a diagonal.
 */
#include "uncertainty/mcmc/covariance_files.hpp"

#include "framework/ad_comm.hpp"
#include "uncertainty/mcmc/chains.hpp"
#include "uncertainty/mcmc/draw_summaries.hpp"

namespace {

using chains::bytes_of;
using chains::numbers;
using support::write_file;

class CovarianceFiles : public testing::Test {
 protected:
  CovarianceFiles() { ad_comm::adprogram_name = "model"; }
  // The flag is global to the program, so a test that sets it must not pass it on to the next.
  ~CovarianceFiles() override { ad_comm::wd_flag = 0; }

  void expect_matrix(const numbers& expected) const {
    // The elements go row by row: k = 2 is row 2, column 1.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(matrix(1 + k / 2, 1 + k % 2), expected[k], 1e-12) << k;
  }

  void read_covariance() { read_covariance_matrix(matrix, 2, flag, scale); }

  // The readers fill matrix and scale although both are const, because const protects the handle
  // and not the elements.
  const dmatrix matrix{1, 2, 1, 2};
  const dvector scale{1, 2};
  int flag = 0;
  int count = 0;
  // The count takes bytes 0 to 3, the matrix runs to byte 36, the flag to 40 and the scale to 56.
  const std::string stored = bytes_of(2) + bytes_of({4, 1, 1, 9}) + bytes_of(1) + bytes_of({0.5, 3});
};

TEST_F(CovarianceFiles, TheCovarianceComesWithItsFlagAndSlopes) {
  // With the flag set, the covariance is looked for in model.cov; otherwise the reader tries
  // varofit.cov.
  ad_comm::wd_flag = 1;
  write_file("model.cov", stored);
  read_covariance();
  expect_matrix({4, 1, 1, 9});
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(numbers(scale.begin(), scale.end()), (numbers{0.5, 3}));
  const dvector alone = read_old_scale(count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(numbers(alone.begin(), alone.end()), (numbers{0.5, 3}));
}

TEST_F(CovarianceFiles, AMissingShortOrMiscountedCovarianceFileStopsTheRun) {
  const std::string unopened = "Error trying to open file varofit.cov  for reading\n";
  const std::string miscounted = "Incorrect number of independent variables in file model.cov\n";
  const std::string no_matrix = "error reading covariance matrix from varofit.cov\n";
  // A file that does not open is reported but does not end the run by itself; the count that
  // cannot be read does.
  EXPECT_STOPS(read_covariance(), 1, unopened + miscounted);
  EXPECT_STOPS(read_old_scale(count), 1, unopened + no_matrix);

  // A negative count and a huge one must both be refused as a wrong count.
  for (const int damaged : {-2, 2000000000}) {
    write_file("varofit.cov", bytes_of(damaged) + stored.substr(4));
    EXPECT_STOPS(read_covariance(), 1, miscounted);
    EXPECT_STOPS(read_old_scale(count), 1, no_matrix);
  }
  // Each size is one byte short of the end of a part, at 36, 40 and 56, so the message must name
  // exactly that part.
  for (const auto& [size, what] :
       {std::pair{35, "covariance matrix"}, {39, "old_hybrid_bounded_flag"}, {55, "sscale"}}) {
    write_file("varofit.cov", stored.substr(0, size));
    EXPECT_STOPS(read_covariance(), 1, std::string("error reading ") + what + " from varofit.cov\n");
  }
}

TEST_F(CovarianceFiles, SoDoesAnyOtherFileOfAMatrix) {
  const auto read_empirical = [&] { read_empirical_covariance_matrix(2, matrix, "model"); };
  EXPECT_STOPS(read_empirical(), 1, "Error opening file model.ecm\n");
  // With 31 bytes the count is intact but the matrix lacks its last element and part of the one
  // before.
  for (const char* name : {"model.ecm", "model.bgs", "varofit.hes"}) write_file(name, stored.substr(0, 31));
  EXPECT_STOPS(read_empirical(), 1, "error reading covariance matrix from model.ecm\n");
  EXPECT_STOPS(varo::read_joint_covariance(2, matrix), 1, "error reading from file model.bgs\n");
  EXPECT_STOPS(read_hessian_matrix_and_scale1(2, matrix, 0.5, 0), 1,
               "error reading covariance matrix from model.cov\n");

  for (const char* name : {"model.bgs", "varofit.hes"}) write_file(name, bytes_of(3) + stored.substr(4));
  EXPECT_STOPS(varo::read_joint_covariance(2, matrix), 1, "size error reading from model.bgs\n");
  EXPECT_STOPS(read_hessian_matrix_and_scale1(2, matrix, 0.5, 0), 1,
               "Incorrect number of independent variables in file varofit.hes\n");
}

TEST_F(CovarianceFiles, OnlyStrongCorrelationsAreWeakened) {
  // A correlation r has the ratio r / √(1 - r²) in its Cholesky factor.
  const auto of_ratio = [](double ratio) { return ratio / std::hypot(1, ratio); };
  // The ratio is raised to the power of the factor and keeps its sign: 16 to the 0.25 is 2, and
  // -16 with 0.75 becomes -8. A factor of 0 or 1 has the effect of 0.5, which gives 4. The ratio
  // 0.9 is left as it is.
  const struct {
    double ratio, factor, weakened;
  } cases[] = {{16, 0.25, 2}, {-16, 0.75, -8}, {16, 1, 4}, {16, 0, 4}, {0.9, 0.25, 0.9}};
  for (const auto& each : cases) {
    // The variances 4 and 9 have the deviations 2 and 3, so a covariance is 6 times the
    // correlation.
    const double before = 6 * of_ratio(each.ratio), after = 6 * of_ratio(each.weakened);
    const double determinant = 36 - before * before;
    write_file("model.bgs", bytes_of(2) + bytes_of({4, before, before, 9}));
    // The Hessian is the inverse of the same covariance, so both sources must lead to the same
    // matrix.
    write_file("varofit.hes", bytes_of(2) + bytes_of({9 / determinant, -before / determinant, -before / determinant,
                                                      4 / determinant}));
    for (const int from_joint_file : {0, 1}) {
      // Clearing the matrix keeps the result of the previous pass from hiding a reader that writes
      // nothing.
      matrix.initialize();
      read_hessian_matrix_and_scale1(2, matrix, each.factor, from_joint_file);
      expect_matrix({4, after, after, 9});
    }
  }

  const std::vector<std::string> log = support::lines_of(support::read_file("corrtest"));
  // Seven headings with two rows each make 21, so the log holds just the last of the ten calls.
  ASSERT_EQ(log.size(), 21u);
  std::string headings;
  for (int i = 0; i < 21; i += 3) headings += log[i] + "|";
  EXPECT_EQ(headings,
            "corr matrix|choleski decomp of corr matrix|tmp|T-S|modified corr matrix|modified S|S* modified S|");
}

TEST_F(CovarianceFiles, PositiveExponentsShrinkTheHessiansDiagonal) {
  write_file("varofit.hes", bytes_of(2) + bytes_of({200, 1, 1, 1}));
  const auto read = [&] { read_hessian_matrix_and_scale(2, matrix, scale); };
  EXPECT_STOPS(support::stdout_of(read), 1, "error reading exponents from model.bvs\n");
  write_file("model.bvs", "# exponents\n2 -1\n");
  EXPECT_TRUE(support::contains(support::stdout_of(read), "Smallest eigenvalue = 0.99497"));
  // The exponent 2 divides 200 by 10² and the negative one changes nothing. That leaves {2, 1; 1,
  // 1}, whose determinant is 1 and whose inverse is this matrix. The eigenvalue reported before is
  // that of the Hessian as stored.
  expect_matrix({1, -1, -1, 2});
  write_file("model.bvs", "3 0");
  // The exponent 3 turns 200 into 0.2, and {0.2, 1; 1, 1} has the eigenvalue (1.2 - √4.64) / 2 =
  // -0.477, so the run stops.
  EXPECT_STOPS_ON_STDOUT(read(), 1, "Smallest eigenvalue = -0.477");
}

TEST(DrawSummaries, TheBayesFactorWithoutPriorWeightIsTheHarmonicMean) {
  const std::vector<std::string> lines =
      support::lines_of(support::stdout_of([] { newton_raftery_bayes_estimate_new(7, 2, dvector("{-1, -3}"), 0); }));
  const std::string heading = "initial log bayes factor";
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], heading + "7");
  // The likelihoods e^-1 and e^-3 have the harmonic mean 2 / (e + e³), about 0.088, whose
  // logarithm is about -2.43.
  EXPECT_NEAR(std::stod(lines[1].substr(heading.size())), std::log(2 / (std::exp(1) + std::exp(3))), 1e-5);
}

TEST(DrawSummaries, TheBufferOfDrawsStartsOverWhenFull) {
  const dmatrix store(1, 1, 1, 2);
  int column = 1, wrapped = 0;
  // The index list selects the second element of each draw. The store has two columns, so 30
  // replaces 10, and only this third call sets wrapped and leaves column at 2.
  for (const char* draw : {"{0, 10}", "{0, 20}", "{0, 30}"}) {
    EXPECT_EQ(wrapped, 0);
    save_mcmc_for_gui1(dvector(draw), store, column, wrapped, ivector(dvector("{2}")));
  }
  EXPECT_EQ(numbers(store(1).begin(), store(1).end()), (numbers{30, 20}));
  EXPECT_EQ(std::make_pair(column, wrapped), std::make_pair(2, 1));
}

}  // namespace
