#pragma once

#include "engine/dependents.hpp"
#include "framework/data/named.hpp"
#include "framework/parameters/packing.hpp"

/// The base of the quantities that are reported with their standard deviations, and the registry of them all. They
/// register for good as they are constructed; their values are numbered from 1 in that order.
class stddev_params {
 public:
  stddev_params() = default;
  stddev_params(const stddev_params&) = delete;
  stddev_params& operator=(const stddev_params&) = delete;
  virtual ~stddev_params() = default;

  virtual const char* label() const = 0;
  virtual int size_count() const = 0;

  /// Declares each value a dependent variable of the recording.
  virtual void set_dependent_variables() = 0;

  /// Writes the values into x from entry ii, and leaves ii just past them.
  virtual void copy_value_to_vector(const dvector& x, int& ii) const = 0;

  /// Takes the standard deviations from the entries of x after ii, and leaves ii at the last of them.
  virtual void get_sd_values(const dvector& x, int& ii) = 0;

  /// A scalar keeps its number among all reported values.
  virtual void setindex(int) {}
  virtual int getindex() const { return 0; }

  /// Append the object to stddevptr and to stddev_number_ptr. A full list ends the process.
  virtual void add_to_list();
  virtual void add_to_gui_list();
  void allocate() {}

  /// The number of reported values, and of the scalar quantities.
  static int num_stddev_calc();
  static int num_stddev_number_calc() { return num_stddev_number_params; }

  /// Gives each scalar its number; the second returns those.
  static void get_stddev_number_offset();
  static ivector copy_all_number_offsets();

  /// copy_value_to_vector() of every quantity, the same of the scalars alone, and get_sd_values() of every quantity.
  static void copy_all_values(const dvector& x, int& ii);
  static void copy_all_number_values(const dvector& x, int& ii);
  static void get_all_sd_values(const dvector& x, int& ii);
  static void copy_all_values(const dvector& x, int&& ii) { copy_all_values(x, ii); }
  static void get_all_sd_values(const dvector& x, int&& ii) { get_all_sd_values(x, ii); }

  static constexpr int max_num_stddev_params = 150;
  static inline stddev_params* stddevptr[max_num_stddev_params] = {};
  static inline int num_stddev_params = 0;
  static inline stddev_params* stddev_number_ptr[max_num_stddev_params] = {};  ///< The scalars among them.
  static inline int num_stddev_number_params = 0;
};

/// The base of the quantities whose likelihood can be profiled, and the registry of them all.
class likeprof_params {
 public:
  likeprof_params() = default;
  likeprof_params(const likeprof_params&) = delete;
  likeprof_params& operator=(const likeprof_params&) = delete;
  virtual ~likeprof_params() = default;

  virtual const char* label() const = 0;
  virtual double get_value() const = 0;

  /// A recorded copy of the quantity.
  virtual dvariable variable() const = 0;

  /// The standard deviation, which is the unit of the profile's steps. It is 0 until the report has been written.
  virtual double& get_sigma() = 0;

  /// The length of a step and the number of steps to each side. A value that is not positive is reported and ignored.
  void set_stepsize(double x);
  void set_stepnumber(int n);
  double get_stepsize() const { return stepsize; }
  int get_stepnumber() const { return stepnumber; }

  /// Appends the object to likeprofptr and returns the new count. A full list stops the run.
  virtual int add_to_list();
  void allocate() {}

  static constexpr int max_num_likeprof_params = 50;
  static inline likeprof_params* likeprofptr[max_num_likeprof_params] = {};
  static inline int num_likeprof_params = 0;

  double stepsize = 0.5;
  int stepnumber = 8;
};

namespace varo {

/// A named differentiable scalar or container that is reported, with constant standard deviations of the same shape.
template <class Container, class Deviations>
class reported : public stddev_params, public named<Container> {
 public:
  reported() { stddev_params::add_to_list(); }

  /// Takes the bounds, then the name.
  template <class... Arguments>
  void allocate(const Arguments&... arguments) {
    named<Container>::allocate(arguments...);
    shape_deviations();
  }

  /// An assignment changes the values and nothing else.
  using named<Container>::operator=;
  reported& operator=(const reported& source) {
    named<Container>::operator=(source);
    return *this;
  }

  const char* label() const override { return model_name_tag::label(); }
  int size_count() const override { return element_count(values()); }
  void copy_value_to_vector(const dvector& x, int& ii) const override { ::copy_value_to_vector(values(), x, ii); }

  void get_sd_values(const dvector& x, int& ii) override {
    // Elements gained since allocate() must take their entries too, or later quantities would get the wrong ones.
    if (element_count(sd) != size_count()) shape_deviations();
    copy_value_from_vector(sd, x, ii);
  }

  void set_dependent_variables() override {
    for_each_element(values(), [](const prevariable& element) { dvariable() << element; });
  }

  Deviations sd{};

 private:
  const Container& values() const { return *this; }

  void shape_deviations() {
    if constexpr (rank_of<Container> != 0) {
      sd.allocate(values());
      sd.initialize();
    }
  }
};

}  // namespace varo

using param_stddev_vector = varo::reported<dvar_vector, dvector>;
using param_stddev_matrix = varo::reported<dvar_matrix, dmatrix>;

class param_stddev_number : public varo::reported<dvariable, double> {
 public:
  param_stddev_number() { stddev_params::add_to_gui_list(); }

  using reported::operator=;
  param_stddev_number& operator=(const param_stddev_number& source) {
    reported::operator=(source);
    return *this;
  }

  void setindex(int i) override { index = i; }
  int getindex() const override { return index; }

  int index = 0;
};

/// A scalar that is both reported and profiled.
class param_likeprof_number : public param_stddev_number, public likeprof_params {
 public:
  param_likeprof_number() { likeprof_params::add_to_list(); }

  using param_stddev_number::allocate;
  using param_stddev_number::operator=;
  param_likeprof_number& operator=(const param_likeprof_number& source) {
    param_stddev_number::operator=(source);
    return *this;
  }

  const char* label() const override { return model_name_tag::label(); }
  double get_value() const override { return value(*this); }
  dvariable variable() const override { return *this; }
  double& get_sigma() override { return sigma; }

  double sigma = 0;
};
