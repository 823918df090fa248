/*
 * Holds the storage for a Laplace approximation and writes the importance-sampling diagnostics.
 * The report centres the sampled values on their mean, then sorts them twice through one helper,
 * once tagged with their positions and once with their weights.
 */
#include "framework/driver/laplace_calculator.hpp"

#include <fstream>
#include <iomanip>

#include "arrays/io.hpp"
#include "arrays/vector_math.hpp"
#include "numerics/products.hpp"
#include "numerics/sort.hpp"

namespace {

/// A row for each value, holding its tag and the value, in the order of the values.
dmatrix ordered_by_value(const dvector& tags, const dvector& values) {
  // Tag and value share a row, so sorting on column 2 moves them together.
  const dmatrix table(values.indexmin(), values.indexmax(), 1, 2);
  table.colfill(1, tags);
  table.colfill(2, values);
  return sort(table, 2, 60);
}

}  // namespace

// The owner is kept as a plain pointer and is not deleted here. Both work vectors are numbered
// from 1.
laplace_approximation_calculator::laplace_approximation_calculator(int fixed_effects, int random_effects, int, int,
                                                                   function_minimizer* owner)
    : driver(owner),
      fixed_count(fixed_effects),
      random_count(random_effects),
      inner_minimizer(random_effects),
      outer_minimizer(fixed_effects),
      fixed_work(1, fixed_effects),
      random_work(1, random_effects) {}

dvector laplace_approximation_calculator::operator()(const dvector&, const double&, function_minimizer*) {
  dvector gradient(1, 1);
  gradient.initialize();
  return gradient;
}

void print_is_diagnostics(const laplace_approximation_calculator* calculator) {
  const varo::importance_sampling& sampling = calculator->sampling;
  if (!sampling.diagnostics_flag || !sampling.values) return;
  const dvector& values = *sampling.values;
  // Only shifted, not scaled: values 5, 3 and 10 have mean 6 and become -1, -3 and 4.
  const dvector normalized = values - mean(values);
  const dvector positions(values.indexmin(), values.indexmax());
  // Positions count from 1 whatever the lower bound of the values.
  positions.fill_seqadd(1, 1);

  std::ofstream out("is_diagnostics");
  out << "number of importance samples " << sampling.samples << "\n";
  out << "importance_sampling_values\n" << values << "\n\n";
  out << "normalized importance_sampling_values\n" << normalized << "\n\n";
  out << "sorted normalized importance_sampling_values\n";
  // Transposed, the two columns print as two lines, positions above values.
  out << std::setw(9) << trans(ordered_by_value(positions, normalized)) << "\n\n";
  out << "epsilon(1).indexmax()  " << sampling.epsilon(1).indexmax() << "\n" << sampling.epsilon << "\n";
  out << " weight   value \n" << std::setw(9) << ordered_by_value(*sampling.weights, normalized) << "\n";
}
