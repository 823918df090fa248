/*
 * Finds confidence limits in a density given at grid points, and prints them. Both searches divide
 * each cell by a total that they sum themselves, so the density need not be normalised. The
 * shortest interval gathers cells outward from the mode, the one-sided limits gather them inward
 * from the ends, and either search stops at the cell that completes its probability. Levels and
 * limits are indexed from 1, but the profile quantity from 0.
 */
#include "uncertainty/profile/confidence_limits.hpp"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <string>

#include "arrays/dmatrix.hpp"
#include "framework/parameters/report_quantities.hpp"

namespace {

struct interval {
  double lower;
  double upper;
};

/// A density m at the points x(first) to x(last). Stored results depend on where each search places its limit, which is
/// not always within the cell that completes the probability.
class gridded_density {
 public:
  gridded_density(const dvector& m, const dvector& x) : m_(m), x_(x), first_(m.indexmin()), last_(m.indexmax()) {}

  double total_mass() const { return mass_from(first_ + 1); }

  /// Grows from the mode, cell by cell, on the side where the density is higher.
  interval shortest_interval(double probability) const {
    // A single point has no cell, and hi would start beyond the grid.
    if (last_ == first_) return {x_(first_), x_(last_)};
    const double total = total_mass();
    const int mode = first_ + static_cast<int>(std::max_element(m_.begin(), m_.end()) - m_.begin());
    // lo and hi are the next points to take on either side. A mode at point 5 gives lo = 4 and hi
    // = 5; a mode at the first point gives that point and the one above it.
    int lo = std::max(mode - 1, first_), hi = lo + 1;

    for (double held = 0; lo >= first_ || hi < last_;) {
      // Ties go down, and so does every step once hi has reached the last point. When lo has run
      // out, the loop condition ensures that hi is still below the last point.
      const bool upward = lo < first_ || (hi < last_ && m_(lo) < m_(hi));
      const int k = upward ? hi : lo;
      // The first point has no cell below it, so it borrows the width of the one above.
      const double width = width_below(std::max(k, first_ + 1));
      const double cell = m_(k) * width / total;
      if (cell >= probability - held) {
        // Only the needed share of the last cell counts: with 0.9 wanted, 0.8 held and a cell of
        // 0.2, reach is half the width.
        const double reach = width * (probability - held) / cell;
        if (upward) return {x_(std::max(lo, first_)), x_(hi) + reach};
        return {lo > first_ ? x_(lo) - reach : x_(first_), x_(hi)};
      }
      held += cell;
      upward ? ++hi : --lo;
    }
    return {x_(first_), x_(last_)};
  }

  /// Gathers the tail from each end of the grid.
  interval one_sided_limits(double probability) const {
    // The total leaves out the first cell because the upward search starts at the third point.
    // With fewer than three points it is 0, but then neither search has a cell to divide.
    const double total = mass_from(first_ + 2);
    const auto limit = [&](int start, int step, double end_of_grid) {
      double held = 0;
      for (int cells = last_ - first_ - 1, k = start; cells > 0; --cells, k += step) {
        // Going up, a point stands for the cell below it; going down, for the cell above it.
        const double width = width_below(step > 0 ? k : k + 1);
        const double cell = width * m_(k) / total;
        // The tail to gather is what the level leaves over: for 0.95 with 0.03 held, 0.02 is
        // missing.
        const double missing = 1 - probability - held;
        if (missing <= cell) return x_(k) + width * missing / cell;
        held += cell;
      }
      return end_of_grid;
    };
    return {limit(first_ + 2, 1, x_(first_)), limit(last_ - 1, -1, x_(last_))};
  }

 private:
  double width_below(int k) const { return x_(k) - x_(k - 1); }

  double mass_from(int start) const {
    double mass = 0;
    // Each cell takes the density at its upper point, so start must lie above first_. Points 0, 1,
    // 3 with densities 5, 2, 1 have a total of 1·2 + 2·1 = 4.
    for (int k = start; k <= last_; ++k) mass += width_below(k) * m_(k);
    return mass;
  }

  // Both vectors are held by reference and must outlive this object.
  const dvector& m_;
  const dvector& x_;
  const int first_;
  const int last_;
};

}  // namespace

void get_confidence_interval(const dvector& lower, const dvector& upper, const dmatrix& densities, const dvector& grid,
                             const dvector& levels, int l, int row) {
  const gridded_density density(densities(row), grid);
  std::cout << density.total_mass() << std::endl;
  const interval limits = density.shortest_interval(levels(l));
  lower(l) = limits.lower;
  upper(l) = limits.upper;
}

void get_onesided_intervals(const dvector& lower, const dvector& upper, const dmatrix& densities, const dvector& grid,
                            const dvector& levels, int l, int row) {
  const interval limits = gridded_density(densities(row), grid).one_sided_limits(levels(l));
  lower(l) = limits.lower;
  upper(l) = limits.upper;
}

void report_confidence_limits(std::ostream& out, int count, const dvector& levels, const dvector& lower,
                              const dvector& upper) {
  out << "Minimum width confidence limits:\n significance level  lower bound  upper bound\n";
  for (int l = 1; l <= count; ++l) {
    // setw holds for one item, so only the level is padded and the bounds do not line up in
    // columns.
    out << std::string(17, ' ') << std::setw(12) << levels(l) << std::string(13, ' ') << lower(l) << std::string(5, ' ')
        << upper(l) << "\n";
  }
  out << "\n";
}

void report_onesided_confidence_limits(std::ostream& out, int count, const dvector& levels, const dvector& lower,
                                       const dvector& upper, int quantity) {
  const auto write_sentences = [&](const char* relation, const dvector& limits) {
    for (int l = 1; l <= count; ++l) {
      out << "The probability is " << std::setw(7) << levels(l) << " that "
          << likeprof_params::likeprofptr[quantity]->label() << relation << limits(l) << "\n";
    }
    out << "\n";
  };
  write_sentences(" is greater than ", lower);
  write_sentences(" is less than ", upper);
}
