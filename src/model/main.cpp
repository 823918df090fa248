/*
 * Runs the fit in a fixed order: construction reads the data, starting values follow, the library
 * minimises, and a lost report fails the run only at the end.
 */
#include <cstdlib>

#include "model/ursm2.hpp"

extern "C" void ad_boundf(int status) { std::exit(status); }

int main(int argc, char** argv) {
  ad_set_new_handler();
  ad_exit = ad_boundf;
  gradient_structure::set_NO_DERIVATIVES();
  gradient_structure::set_YES_SAVE_VARIABLES_VALUES();
  if (arrmblsize == 0) arrmblsize = 150000;

  model_parameters model(static_cast<int>(arrmblsize), argc, argv);
  model.iprint = 10;
  model.preliminary_calculations();
  model.computations(argc, argv);
  model.require_saved_report();
  return 0;
}
