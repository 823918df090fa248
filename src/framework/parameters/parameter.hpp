#pragma once

#include <cstddef>
#include <tuple>

#include "base/fatal.hpp"
#include "framework/data/named.hpp"
#include "framework/parameters/bounding.hpp"
#include "framework/parameters/initial_params.hpp"

// The templates from which the parameter kinds are made.
//
// Every kind is allocated as allocate(indices..., [minb, maxb,] [phase,] name): a lower and an upper index for each
// dimension, the two bounds of a bounded kind, the phase unless it is 1, and the name. So the forms are
//   param_init_number              ([phase,] name)
//   param_init_bounded_number      (minb, maxb, [phase,] name)
//   param_init_vector              (lo, hi, [phase,] name)
//   param_init_bounded_vector      (lo, hi, minb, maxb, [phase,] name)
//   param_init_bounded_dev_vector  (lo, hi, minb, maxb, [phase,] name)
//   param_init_matrix              (rlo, rhi, clo, chi, [phase,] name)
//   param_init_bounded_matrix      (rlo, rhi, clo, chi, minb, maxb, [phase,] name)
//   param_init_d3array             (slo, shi, rlo, rhi, clo, chi, [phase,] name)
// For ragged shapes, the column bounds of a matrix may be index_type, one per row, and the row and column bounds of an
// array one per slice.
namespace varo {

/// A named differentiable scalar or container that is estimated. Kinds differ in their transform_in_force().
template <class Container>
class parameter : public initial_params, public named<Container> {
 public:
  /// Takes the arguments of the kind's forms, listed above. Registers the object and gives it its starting values:
  /// those of the starting-value file or, without one, the initial value.
  template <class... Arguments>
  void allocate(const Arguments&... arguments) {
    allocate_from<phase_after_indices>(std::tie(arguments...));
  }

  /// An assignment changes the values and nothing else.
  using named<Container>::operator=;
  parameter& operator=(const parameter& source) {
    named<Container>::operator=(source);
    return *this;
  }

  const char* label() const override { return model_name_tag::label(); }
  int size_count() const override { return element_count(values()); }

  void set_value(const dvar_vector& x, int& ii, const prevariable& pen) override;
  void set_value_inv(const dvector& x, int& ii) const override;
  void copy_value_to_vector(const dvector& x, int& ii) const override;
  void restore_value_from_vector(const dvector& x, int& ii) override;

  void sd_scale(const dvector& d, const dvector& x, int& ii) const override;
  void sd_vscale(const dvar_vector& d, const dvar_vector& x, int& ii) const override;
  void curv_scale(const dvector& d, const dvector& x, int& ii) const override;
  void hess_scale(const dvector&, const dvector&, int&) const override {}
  void dev_correction(const dmatrix&, int& ii) const override { ii += variable_count(); }

  void set_simulation_bounds(const dmatrix& bounds, int& ii) const override;
  void add_value(const dvector& y, int& ii) override;
  void add_value(const dvector& jac, const dvector& y, int& ii, double s, const dvector& w) override;
  void get_jacobian(const dvector& y, const dvector& jac, int& ii) override;
  void mc_scale(const dvector& d, const dvector& x, int& ii) const override;

  void save_value() const override;
  void bsave_value() const override;
  void save_value(std::ostream& out, int precision) const override;
  void restore_value(std::istream& in) override;

 protected:
  // Where the arguments of an allocation form stand: the indices from 0, then the phase, if any, of an unbounded kind.
  static constexpr std::size_t index_count = 2 * rank_of<Container>;
  static constexpr std::size_t phase_after_indices = index_count;

  const Container& values() const { return *this; }

  virtual transform transform_in_force() const { return {transform::shape::identity, 0, 0, scale_in_force()}; }
  double scale_in_force() const { return share_flags ? 0 : scalefactor; }

  /// What every element starts at in the absence of a starting-value file.
  virtual double choose_starting_value() { return initial_value; }

  /// The arguments of a form, whose phase, if it has one, stands at PhaseAt, just before the name.
  template <std::size_t PhaseAt, class Tuple>
  void allocate_from(const Tuple& arguments) {
    constexpr std::size_t count = std::tuple_size_v<Tuple>;
    constexpr bool has_phase = count == PhaseAt + 2;
    static_assert(has_phase || count == PhaseAt + 1, "wrong number of arguments for this parameter kind");
    this->template allocate_and_name<index_count>(arguments);
    if constexpr (has_phase) {
      enrol(std::get<PhaseAt>(arguments));
    } else {
      enrol(1);
    }
  }

 private:
  void enrol(int phase);
  void take_starting_values();
};

/// Lets the elements of a vector or a matrix, or the rows of a three-dimensional array, share independent variables.
template <class Container>
class shareable : public parameter<Container> {
 public:
  using parameter<Container>::operator=;

  /// A vector of group numbers for a matrix or an array puts everything under an outer index into one group. The run is
  /// given as many phases as the groups need.
  void setshare(const index_type& groups, const index_type& phases) override;
  int shared_size_count() const override;

  void shared_set_value(const dvar_vector& x, int& ii, const prevariable& pen) override { this->set_value(x, ii, pen); }
  void shared_set_value_inv(const dvector& x, int& ii) const override { parameter<Container>::set_value_inv(x, ii); }
};

/// Keeps the values of a parameter kind between two bounds.
template <class Kind>
class bounded : public Kind {
 public:
  /// Takes the arguments of the kind's forms, listed above: those of the unbounded kind, with the lower and the upper
  /// bound after the indices. An initial value counts only when it lies strictly between them; otherwise the elements
  /// start at the midpoint.
  template <class... Arguments>
  void allocate(const Arguments&... arguments) {
    const auto tuple = std::tie(arguments...);
    minb = std::get<minb_at>(tuple);
    maxb = std::get<maxb_at>(tuple);
    if (is_scalar && minb > maxb) {
      fatal(1, "Error allocating init_bounded_number \n minb = ", minb, " maxb = ", maxb, "\n");
    }
    this->template allocate_from<phase_after_bounds>(tuple);
  }

  using Kind::operator=;
  bounded& operator=(const bounded& source) {
    Kind::operator=(source);
    return *this;
  }

  void set_minb(double bound) { minb = bound; }
  double get_minb() const { return minb; }

  double minb = 0;
  double maxb = 0;

 protected:
  transform transform_in_force() const override {
    if (is_scalar) return transform::of_scalar(minb, maxb, this->scale_in_force());
    return {transform::shape::ordinary, minb, maxb, this->scale_in_force()};
  }

  double choose_starting_value() override {
    if (this->initial_value_flag && minb < this->initial_value && this->initial_value < maxb) {
      return this->initial_value;
    }
    const double midpoint = (minb + maxb) / 2;
    if (!is_scalar) this->initial_value = midpoint;
    return midpoint;
  }

 private:
  static constexpr bool is_scalar = Kind::index_count == 0;
  // Where the bounds and the phase, if any, stand in an allocation form.
  static constexpr std::size_t minb_at = Kind::index_count;
  static constexpr std::size_t maxb_at = minb_at + 1;
  static constexpr std::size_t phase_after_bounds = maxb_at + 1;
};

}  // namespace varo
