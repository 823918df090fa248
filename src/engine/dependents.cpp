/*
 * Notes how far the tape and the saved data had come when each dependent variable was declared,
 * and stops the run when there are more than max_num_dependent_variables.
 */
#include "engine/dependents.hpp"

#include "base/fatal.hpp"
#include "engine/dvariable.hpp"

void gradient_structure::save_dependent_variable_position(const prevariable&) {
  if (DEPVARS_INFO->depvar_count() >= DEPVARS_INFO->max_num_dependent_variables) {
    varo::fatal_on_stdout(1, "maximum number of depdendent variables of ", DEPVARS_INFO->max_num_dependent_variables,
                          " exceeded \n", "use gradient_structure::set_NUM_DEPENDENT_VARIABLES(int i);\n",
                          "to increase the number of dependent variables\n");
  }
  DEPVARS_INFO->positions.push_back({GRAD_STACK1->size(), fp->top()});
}

const prevariable& operator<<(const prevariable& dep, const prevariable& x) {
  // The assignment comes first, so that its own entry lies within the position saved.
  gradient_structure::save_dependent_variable_position(dep = x);
  return dep;
}
