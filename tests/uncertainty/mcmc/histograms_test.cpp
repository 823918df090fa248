/*
 * Bins draws of report values into histograms, writes these as densities and reads them back, with
 * each stage checked against numbers worked out by hand. Draws come from direct calls or from
 * model.mcm, gather in the shared counts matrix and end in model.hst. Reading overwrites the
 * fixture's own vectors, so a test can wipe them first and see what the file alone restores.
 */
#include "uncertainty/mcmc/histograms.hpp"

#include <cmath>

#include "arrays/matrix_math.hpp"
#include "engine/gradient_structure.hpp"
#include "framework/ad_comm.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "support/support.hpp"
#include "text/unformatted_streams.hpp"

namespace {

/// Three report values, each with the bins -3..3 of width 0.5 around its mean.
class Histograms : public testing::Test {
 protected:
  // The file titles number the elements of a vector from 1, so the bounds 4 to 5 appear there as
  // pair[1] and pair[2].
  Histograms() {
    ad_comm::adprogram_name = "model";
    single.allocate("single");
    pair.allocate(4, 5, "pair");
    counts.initialize();
  }
  // These counts are static and would otherwise carry over into the next test.
  ~Histograms() override { stddev_params::num_stddev_params = stddev_params::num_stddev_number_params = 0; }

  std::string bin_stored_draws(int draws, int weighted) {
    return support::stderr_of(
        [&] { make_preliminary_hist(spreads, means, draws, centres, counts, widths, 3, 7, weighted); });
  }

  int read() { return read_hist_data(counts, widths, means, spreads, state, seed, step_scale); }

  gradient_structure engine{100000};
  param_stddev_number single;
  param_stddev_vector pair;

  const dvector means{"{0, 10, -10}"};
  const dvector spreads{"{0.5, 0.5, 0.5}"};
  const dvector widths{"{0.5, 0.5, 0.5}"};
  const dvector state{"{1.5, -2}"};
  dmatrix centres;
  dmatrix counts{1, 3, -3, 3};
  long seed = 0;
  double step_scale = 0;
};

/// The draws (0, 10.5, -100), (0, 10.5, 100), (0, 10.5, 100) and (0.5, 10.5, 100).
const std::string four_draws =
    "# samples sizes\n4\n# step size scaling factor\n1.2\n# step sizes\n 0.5 0.5 0.5\n# means\n 0 10 -10\n"
    "# standard devs\n 0.5 0.5 0.5\n# lower bounds\n -1 0 -3\n# upper bounds\n 2 2 3\n#number of parameters\n2\n"
    "#current parameter values for mcmc restart\n 1.5 -2\n#random nmber seed\n77\n"
    "#single\n-0.5 0\n0 1.5\n0.5 0.5\n1 0\n\n"
    "#pair[1]\n10 0\n10.5 2\n11 0\n\n"
    "#pair[2]\n-11.5 0.5\n-11 0\n-10.5 0\n-10 0\n-9.5 0\n-9 0\n-8.5 1.5\n";

// A record is three report values and a log density, 16 bytes as floats.
void store_four_draws() {
  uostream out("model.mcm");
  for (const float x : {0., 10.5, -100., -1., 0., 10.5, 100., -1., 0., 10.5, 100., -1., 0.5, 10.5, 100., -2.}) out << x;
}

TEST_F(Histograms, TiesGoOutwardAndTheOuterBinsTakeAllBeyondThem) {
  // The offset is divided by the width 0.5 and rounded: 0.24 gives 0.48 and bin 0, while 0.25
  // gives the tie 0.5 and bin 1. Not a number lands in the lowest bin.
  const std::pair<double, int> cases[] = {{0.24, 0},  {0.25, 1},    {-0.25, -1},   {-0.75, -2},       {1.25, 3},
                                          {1e300, 3}, {-1e300, -3}, {INFINITY, 3}, {std::nan(""), -3}};
  for (const auto& [offset, bin] : cases) {
    counts.initialize();
    add_hist_values(spreads, means, counts, means + offset, -5, widths, 3, 7, 0);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(counts(j, bin), 1) << offset;
    EXPECT_EQ(sum(counts), 3);
  }
}

TEST_F(Histograms, StoredDrawsAreBinnedAsFarAsTheFileGoes) {
  EXPECT_EQ(bin_stored_draws(4, 0), "Error trying to open file model.mcm");
  EXPECT_EQ(sum(counts), 0);
  EXPECT_EQ(std::make_pair(minnz(counts(1)), maxnz(counts(1))), std::make_pair(-3, 3));

  store_four_draws();
  // These 11 bytes are too few for a fifth record, but the four complete ones still count.
  std::ofstream("model.mcm", std::ios::app) << "part of one";
  EXPECT_EQ(bin_stored_draws(5, 1), "Error trying to read data from file model.mcm");
  // A weighted draw counts as the exponential of its log density. The second value is 10.5 in all
  // four draws, one width above its mean, so bin 1 takes the whole weight.
  EXPECT_DOUBLE_EQ(counts(2, 1), 3 * std::exp(-1) + std::exp(-2));
  EXPECT_DOUBLE_EQ(sum(counts), 3 * counts(2, 1));
}

TEST_F(Histograms, TheFileHoldsDensitiesAndGivesTheCountsBack) {
  store_four_draws();
  widths.initialize();
  EXPECT_EQ(bin_stored_draws(4, 0), "");
  print_hist_data(counts, centres, widths, means, spreads, state, 77, 1.2);
  // Three of four draws in a bin of width 0.5 give the density 3 / (4 * 0.5) = 1.5. The bounds
  // take in one empty bin on either side where -3 and 3 leave room.
  EXPECT_EQ(support::read_file("model.hst"), four_draws);

  // The product has elements of its own; a plain copy would share those of counts and turn to 9
  // with them.
  const dmatrix written = 1.0 * counts;
  counts = 9.0;
  for (const dvector& each : {widths, means, spreads, state}) each.initialize();
  EXPECT_EQ(read(), 1);
  EXPECT_EQ(max(square(counts - written)), 0);
  print_hist_data(counts, centres, widths, means, spreads, state, seed, step_scale);
  EXPECT_EQ(support::read_file("model.hst"), four_draws);
}

TEST_F(Histograms, AFileForAnotherStateIsRefusedAndADamagedOneStopsTheRun) {
  const auto write_with = [](const std::string& old_text, const std::string& new_text) {
    std::string text = four_draws;
    support::write_file("model.hst", text.replace(text.find(old_text), old_text.size(), new_text));
  };
  write_with("parameters\n2", "parameters\n3");
  EXPECT_EQ(support::stderr_of([&] { EXPECT_EQ(read(), 0); }),
            "wrong number of independent variables in filemodel.hst\n");
  EXPECT_EQ(seed, 0);

  // Among these are bounds outside -3 to 3, a block with more rows than its bounds allow and a
  // last row without its density.
  const std::pair<const char*, const char*> damages[] = {
      {" -1 0 -3", " -1 0 -4"}, {" 2 2 3", " 2 2 2000000000"}, {" 2 2 3", " 2 2 2"}, {"-8.5 1.5\n", "-8.5"},
      {"\n1.2\n", "\n0\n"},     {"\n4\n", "\n-4\n"},           {"\n77\n", "\nx\n"},  {"10.5 2", "10.5 -2"}};
  for (const auto& [old_text, new_text] : damages) {
    write_with(old_text, new_text);
    EXPECT_STOPS(read(), 1, "Error trying to read data from file model.hst\n") << new_text;
  }
}

}  // namespace
