/*
 * Saves a chain's histograms and restart values as text, and reads them back. The file holds
 * densities while memory holds counts, so writer and reader convert with the same product of draws
 * and bin width. The reader takes the items in the order in which they are written, relying on
 * cifstream to pass over the headings that start with '#'.
 */
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "base/result_file.hpp"
#include "framework/ad_comm.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "uncertainty/mcmc/histograms.hpp"

namespace {

/// For each report value, its object's label, with its position there when the object has several values.
std::vector<std::string> block_titles() {
  // An object labelled x with three values yields x[1], x[2] and x[3]; one with a single value
  // yields just x. The order is that of the histogram rows.
  std::vector<std::string> titles;
  for (int k = 0; k < stddev_params::num_stddev_params; ++k) {
    stddev_params& object = *stddev_params::stddevptr[k];
    const int size = object.size_count();
    for (int i = 1; i <= size; ++i) titles.push_back(object.label() + (size > 1 ? "[" + std::to_string(i) + "]" : ""));
  }
  return titles;
}

template <class Value>
void write_item(std::ostream& out, const char* heading, const Value& value) {
  out << heading << '\n' << value << '\n';
}

/// The range of the bins that the file lists for each row.
struct listed_bins {
  explicit listed_bins(int rows) : lower(1, rows), upper(1, rows) {}

  ivector lower;
  ivector upper;
};

/// Fills each row with density times draws times width. False when the file is cut short or makes no sense.
bool read_counts(cifstream& in, const dmatrix& counts, const listed_bins& bins, const dvector& widths, long draws) {
  // Bins outside the listed range are absent from the file and have to read as 0.
  counts.initialize();
  for (int j = 1; j <= counts.rowmax(); ++j) {
    const dvector& row = counts(j);
    const int lower = bins.lower(j), upper = bins.upper(j);
    // Tested before the loop, because the limits come from the file and serve as indices into the
    // row.
    if (lower < row.indexmin() || upper > row.indexmax() || lower > upper || widths(j) <= 0) return false;
    for (int k = lower; k <= upper; ++k) {
      double centre = 0, density = 0;
      if (!(in >> centre >> density) || density < 0) return false;
      // Undoes the writer's division: density 0.25 with 1000 draws and width 0.5 gives 125 counts.
      // The centre is read only to get past it.
      row(k) = density * (static_cast<double>(draws) * widths(j));
    }
  }
  // Another number after the last bin means that the file does not match its own header, so this
  // read has to fail.
  double surplus = 0;
  return !in.fail() && !(in >> surplus);
}

}  // namespace

void print_hist_data(const dmatrix& counts, const dmatrix& centres, const dvector& widths, const dvector& means,
                     const dvector& spreads, const dvector& state, long seed, double step_scale) {
  const std::vector<std::string> titles = block_titles();
  const int rows = static_cast<int>(titles.size());
  const listed_bins bins(rows);
  for (int j = 1; j <= rows; ++j) {
    bins.lower(j) = minnz(counts(j));
    bins.upper(j) = maxnz(counts(j));
  }
  // The first row's total stands for the number of draws in all rows; without report values it is
  // 0.
  const double draws = rows > 0 ? std::trunc(sum(counts(1))) : 0;

  varo::result_file<> out(ad_comm::program_file(".hst"));
  write_item(out, "# samples sizes", std::lround(draws));
  write_item(out, "# step size scaling factor", step_scale);
  write_item(out, "# step sizes", widths);
  write_item(out, "# means", means);
  write_item(out, "# standard devs", spreads);
  write_item(out, "# lower bounds", bins.lower);
  write_item(out, "# upper bounds", bins.upper);
  write_item(out, "#number of parameters", state.indexmax());
  write_item(out, "#current parameter values for mcmc restart", state);
  write_item(out, "#random nmber seed", seed);
  for (int j = 1; j <= rows; ++j) {
    out << (j > 1 ? "\n#" : "#") << titles[j - 1] << '\n';
    for (int k = bins.lower(j); k <= bins.upper(j); ++k) {
      // An empty bin is written as 0 without dividing, which avoids 0 / 0 when there are no draws.
      out << centres(j, k) << ' ' << (counts(j, k) == 0 ? 0 : counts(j, k) / (draws * widths(j))) << '\n';
    }
  }
}

int read_hist_data(const dmatrix& counts, const dvector& widths, const dvector& means, const dvector& spreads,
                   const dvector& state, long& seed, double& step_scale) {
  const std::string name = ad_comm::program_file(".hst");
  cifstream in(name.c_str());
  const listed_bins bins(counts.rowsize());
  long draws = 0;
  int state_length = 0;
  in >> draws >> step_scale >> widths >> means >> spreads >> bins.lower >> bins.upper >> state_length;
  // Compared before the state is read, so a file for another number of parameters returns 0
  // instead of stopping the run. The widths, means, spreads and step scale may have been
  // overwritten by then.
  if (state_length != state.indexmax()) {
    std::cerr << "wrong number of independent variables in file" << name << std::endl;
    return 0;
  }

  // The state and seed stand before the densities in the file, so read_counts() must come last.
  if (!(in >> state >> seed) || draws < 0 || step_scale <= 0 || !read_counts(in, counts, bins, widths, draws)) {
    varo::fatal(1, "Error trying to read data from file ", name, "\n");
  }
  return 1;
}
