// Turns the steps of each profile into densities of the quantity, and writes them with their confidence limits.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "base/result_file.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "uncertainty/profile/confidence_limits.hpp"

namespace {

// The rows of a table of densities.
constexpr int profile_row = 2;
constexpr int normal_row = 3;

constexpr int cells_per_step = 7;
constexpr double tiny = 1e-50;

/// The label cut to eight characters, or whole where another quantity would get the same name.
std::string plot_file_name(const likeprof_params& quantity) {
  const auto cut = [](const likeprof_params* q) { return std::string(q->label()).substr(0, 8); };
  const auto* const all = likeprof_params::likeprofptr;
  const auto namesakes = std::count_if(all, all + likeprof_params::num_likeprof_params,
                                       [&](const likeprof_params* other) { return cut(other) == cut(&quantity); });
  return (namesakes > 1 ? quantity.label() : cut(&quantity)) + ".plt";
}

/// Likelihoods relative to that at the global minimum. Only their ratios matter, so where that minimum is far from what
/// the profile found, and they might all underflow or some overflow, they are relative to the best step.
dvector relative_likelihoods(const dvector& objectives, double global_min) {
  const double lowest = min(objectives);
  return exp((std::fabs(global_min - lowest) < 40 ? global_min : lowest) - objectives);
}

/// Interpolates linearly between the steps.
dvector refined(const dvector& at_steps) {
  const int n = at_steps.indexmax();
  dvector fine(-cells_per_step * n, cells_per_step * n);
  for (int j = -n; j < n; ++j) {
    for (int k = 0; k < cells_per_step; ++k) {
      fine(cells_per_step * j + k) = at_steps(j) + k / double{cells_per_step} * (at_steps(j + 1) - at_steps(j));
    }
  }
  fine(cells_per_step * n) = at_steps(n);
  return fine;
}

/// The two densities of one quantity at the steps -n to n, not normalised.
class step_densities {
 public:
  step_densities(int index, const dvector& values, const dvector& likelihoods, const dvector& gradient_lengths)
      : index_(index),
        quantity_(*likeprof_params::likeprofptr[index]),
        n_(values.indexmax()),
        likelihoods_(likelihoods),
        gradient_lengths_(gradient_lengths),
        rows_(profile_row, normal_row, -n_, n_) {
    for (int j = -n_; j <= n_; ++j) {
      rows_(profile_row, j) = profile_density(j);
      rows_(normal_row, j) = normal_density(values(j) - values(0));
      if (!std::isfinite(values(j) + rows_(profile_row, j))) {
        varo::fatal(1, "Error -- the profile of ", quantity_.label(), " is not finite at step ", j, "\n");
      }
    }
  }

  /// The limits treat the steps as the whole range of the quantity.
  void warn_if_cut_short() const {
    const dvector& density = rows_(profile_row);
    if (std::max(density(-n_), density(n_)) < 0.01 * max(density)) return;
    std::cerr << "Warning -- the profile of " << quantity_.label()
              << " ends where its density is still high, so its confidence limits are too narrow\n";
  }

  void write_diagnostics(std::ostream& out) const {
    out << std::setprecision(3) << "tempint1 \n" << std::setw(9) << likelihoods_ << "\n";
    for (const int r : {profile_row, normal_row}) out << "m(" << r << ") \n" << std::setw(9) << rows_(r) << "\n";
    out << "xdistance\n" << gradient_lengths_ << "\n" << std::endl;
  }

  /// Both densities on the fine grid, each with a mass of 1 unless the grid has no width.
  dmatrix normalised_on(const dvector& grid) const {
    dmatrix fine(profile_row, normal_row, grid.indexmin(), grid.indexmax());
    for (const int r : {profile_row, normal_row}) {
      const dvector positive(-n_, n_);
      std::replace_copy_if(
          rows_(r).begin(), rows_(r).end(), positive.begin(), [](double m) { return !(m > 0); }, tiny);
      fine(r) = refined(positive);
      double mass = 0;
      for (int k = grid.indexmin(); k < grid.indexmax(); ++k) mass += (grid(k + 1) - grid(k)) * fine(r, k);
      if (mass != 0) fine(r) /= mass;
    }
    return fine;
  }

 private:
  double profile_density(int j) const {
    if (!(gradient_lengths_(j) < tiny)) return likelihoods_(j) / gradient_lengths_(j);
    std::cerr << " xdist(" << index_ << "," << j << ") too small\n";
    std::cin.get();
    return 1e20;
  }

  double normal_density(double distance) const {
    constexpr double root_of_two = 1.414;
    return distance == 0 ? 1 : std::exp(-square(distance / (root_of_two * quantity_.get_sigma())));
  }

  const int index_;
  likeprof_params& quantity_;
  const int n_;
  const dvector likelihoods_;
  const dvector& gradient_lengths_;
  const dmatrix rows_;
};

/// The plot file of one quantity: for each density a table and its limits.
class plot {
 public:
  plot(int index, const dvector& grid, const dmatrix& densities, const dvector& levels)
      : index_(index), grid_(grid), densities_(densities), levels_(levels) {}

  void write() const {
    const likeprof_params& quantity = *likeprof_params::likeprofptr[index_];
    varo::result_file<> out(plot_file_name(quantity));
    out << quantity.label() << ":\nProfile likelihood\n";
    write_table(out, profile_row);
    write_limits(out, profile_row, "profile likelihood");
    out << "Normal approximation\n";
    write_table(out, normal_row);
    write_limits(out, normal_row, "Normal approximation");
  }

 private:
  /// Leaves out the tails in which both densities are negligible.
  void write_table(std::ostream& out, int row) const {
    const double negligible = 0.001 / likeprof_params::likeprofptr[index_]->get_sigma();
    const auto height = [this](int k) { return std::max(densities_(profile_row, k), densities_(normal_row, k)); };
    int first = grid_.indexmin(), last = 0;
    while (first <= 0 && height(first) <= negligible) ++first;
    while (last < grid_.indexmax() && height(last) >= negligible) ++last;
    for (int k = first; k <= last; ++k) out << " " << grid_(k) << " " << densities_(row, k) << "\n";
  }

  void write_limits(std::ostream& out, int row, const char* name) const {
    const int count = levels_.indexmax();
    const dvector lower(1, count), upper(1, count);
    for (int l = 1; l <= count; ++l) get_confidence_interval(lower, upper, densities_, grid_, levels_, l, row);
    report_confidence_limits(out, count, levels_, lower, upper);

    out << "One sided confidence limits for the " << name << ":\n\n";
    for (int l = 1; l <= count; ++l) get_onesided_intervals(lower, upper, densities_, grid_, levels_, l, row);
    report_onesided_confidence_limits(out, count, levels_, lower, upper, index_);
  }

  const int index_;
  const dvector& grid_;
  const dmatrix& densities_;
  const dvector& levels_;
};

}  // namespace

void function_minimizer::normalize_posterior_distribution(double hessian_term, const dvector& levels,
                                                          std::ostream& profile_report, int most_steps,
                                                          const dvector& value_buffer, const dmatrix& values,
                                                          double global_min, int offset, const dmatrix& objectives,
                                                          const dmatrix&, const dmatrix& gradient_lengths,
                                                          const dmatrix&) {
  std::ofstream diagnostics("diags");
  std::ofstream("dgs2") << "lprof\n" << objectives << "\n";

  for (int i = 0; i < likeprof_params::num_likeprof_params; ++i) {
    likeprof_params& quantity = *likeprof_params::likeprofptr[i];
    profile_report << quantity.label() << ":\n" << quantity.get_sigma() << "\n";
    profile_report << global_min << " " << hessian_term << std::endl;

    const int n = std::min(most_steps, objectives(i).indexmax());
    for (int j = -n; j <= n; ++j) value_buffer(j) = values(i, j - offset);
    const dvector reached = value_buffer(-n, n);
    const step_densities steps(i, reached, relative_likelihoods(objectives(i)(-n, n), global_min), gradient_lengths(i));
    steps.warn_if_cut_short();
    steps.write_diagnostics(diagnostics);

    const dvector grid = refined(reached);
    plot(i, grid, steps.normalised_on(grid), levels).write();
  }
}
