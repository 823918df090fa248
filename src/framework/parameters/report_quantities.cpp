/*
 * Keeps the lists in which reported and profiled quantities enter themselves, and walks them in
 * the order of registration. That order alone decides where a quantity's values stand: its place
 * is the sum of the sizes before it. Numbers, values and standard deviations therefore line up
 * only while the sizes stay the same from one call to the next.
 */
#include "framework/parameters/report_quantities.hpp"

#include <iostream>

#include "base/fatal.hpp"

namespace {

void append(stddev_params* quantity, stddev_params** list, int& count) {
  if (count >= stddev_params::max_num_stddev_params) {
    varo::fatal_without_hook("This version of VARO only supports ", stddev_params::num_stddev_params, "\n");
  }
  list[count++] = quantity;
}

}  // namespace

void stddev_params::add_to_list() { append(this, stddevptr, num_stddev_params); }
void stddev_params::add_to_gui_list() { append(this, stddev_number_ptr, num_stddev_number_params); }

int stddev_params::num_stddev_calc() {
  int count = 0;
  for (int i = 0; i < num_stddev_params; ++i) count += stddevptr[i]->size_count();
  return count;
}

// Walks both lists at once. This works because a scalar enters the full list and then the scalar
// list during its own construction, so both hold the scalars in the same relative order. With a
// vector of 3 elements followed by two scalars, position runs 1, 4, 5 and the scalars get 4 and 5.
void stddev_params::get_stddev_number_offset() {
  int position = 1;
  for (int i = 0, scalar = 0; i < num_stddev_params && scalar < num_stddev_number_params; ++i) {
    if (stddevptr[i] == stddev_number_ptr[scalar]) stddev_number_ptr[scalar++]->setindex(position);
    position += stddevptr[i]->size_count();
  }
}

ivector stddev_params::copy_all_number_offsets() {
  ivector offsets(1, num_stddev_number_params);
  // The list counts from 0 and the result from 1. A scalar gives 0 until
  // get_stddev_number_offset() has run.
  for (int i = 0; i < num_stddev_number_params; ++i) offsets(i + 1) = stddev_number_ptr[i]->getindex();
  return offsets;
}

void stddev_params::copy_all_values(const dvector& x, int& ii) {
  for (int i = 0; i < num_stddev_params; ++i) stddevptr[i]->copy_value_to_vector(x, ii);
}

void stddev_params::copy_all_number_values(const dvector& x, int& ii) {
  for (int i = 0; i < num_stddev_number_params; ++i) stddev_number_ptr[i]->copy_value_to_vector(x, ii);
}

void stddev_params::get_all_sd_values(const dvector& x, int& ii) {
  for (int i = 0; i < num_stddev_params; ++i) stddevptr[i]->get_sd_values(x, ii);
}

int likeprof_params::add_to_list() {
  if (num_likeprof_params >= max_num_likeprof_params) {
    varo::fatal(1, "This version of VARO only supports ", max_num_likeprof_params, " likelihood profile quantities\n");
  }
  likeprofptr[num_likeprof_params++] = this;
  return num_likeprof_params;
}

void likeprof_params::set_stepsize(double x) {
  // A NaN fails this test too, so the old step stays in place.
  if (x > 0) {
    stepsize = x;
  } else {
    std::cerr << "Error in likeprof_params::set_stepsize(double x) stepsize must be >0\n";
  }
}

void likeprof_params::set_stepnumber(int n) {
  if (n > 0) {
    stepnumber = n;
  } else {
    std::cerr << "Error in likeprof_params::set_stepnumber(int n) stepnumber must be >0\n";
  }
}
