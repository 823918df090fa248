/*
 * Evaluates the objective with derivatives recorded and writes the gradients of the reported
 * values to a text file, from which read_gradient_file fills a matrix. The counts come first
 * because the reader checks the number of variables before it takes any derivative. The reader
 * stops after the last gradient and leaves the labels unread.
 */
#include "uncertainty/gradient_file.hpp"

#include <cstdlib>
#include <string>

#include "arrays/walk.hpp"
#include "base/result_file.hpp"
#include "engine/sweep.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "framework/parameters/initial_params.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "text/cifstream.hpp"
#include "variables/dvar_vector.hpp"

void function_minimizer::depvars_routine() {
  reset_gradient_stack();
  gradient_structure::set_YES_DERIVATIVES();
  initial_params::restore_start_phase();
  const int nvar = initial_params::nvarcalc();
  const independent_variables x(1, nvar);
  initial_params::xinit(x);
  varo::result_file<> file(ad_comm::stage_file(".dep"));

  if (lapprox) lapprox->omit_function_component = 1;
  // The returned value is dropped; the call is made for the derivative record that jacobcalc
  // needs.
  penalised_objective(dvar_vector(x));
  file << nvar << "  " << stddev_params::num_stddev_calc() << "\n";
  // This has to come before jacobcalc. The loop that writes the labels visits the objects in the
  // same order.
  for (int k = 0; k < stddev_params::num_stddev_params; ++k) stddev_params::stddevptr[k]->set_dependent_variables();
  gradient_structure::jacobcalc(nvar, file);
  for (int k = 0; k < stddev_params::num_stddev_params; ++k) {
    file << stddev_params::stddevptr[k]->label() << "  " << stddev_params::stddevptr[k]->size_count() << "\n";
  }
  if (lapprox) lapprox->omit_function_component = 0;
  gradient_structure::set_NO_DERIVATIVES();
}

dmatrix varo::read_gradient_file(int reported_values, int nvar) {
  const std::string name = ad_comm::stage_file(".dep");
  cifstream in(name.c_str());
  // A file that cannot be opened leaves the -1 in place, and the test below then stops the run.
  int variables_in_file = -1, values_in_file = 0;
  in >> variables_in_file >> values_in_file;
  if (variables_in_file != nvar) fatal(1, " tmp_nvar != nvar1 in file ", name, "\n");

  // A derivative may be too small for the stream's own conversion, or not finite.
  const dmatrix gradients(1, reported_values, 1, nvar);
  const adstring field;
  for_each_element(gradients, [&](double& derivative) {
    in >> field;
    char* end = nullptr;
    // For 1e-400 the stream's extraction to double would fail, whereas strtod gives 0 and moves
    // end past the number.
    derivative = std::strtod(field, &end);
    // The end of the file yields an empty field, so a file cut short among the gradients also
    // stops here.
    if (end == field.c_str()) fatal(1, "Error reading from file ", name, "\n");
  });
  return gradients;
}
