#pragma once

#include "framework/parameters/parameter.hpp"

class cifstream;

// The kinds of estimated parameter that a model declares. For example:
//   rate.allocate(0, 1, "rate");                       a bounded number, estimated from phase 1
//   effects.allocate(1, years, -5, 5, 2, "effects");   a bounded vector, estimated from phase 2

using param_init_number = varo::parameter<dvariable>;

class param_init_bounded_number : public varo::bounded<param_init_number> {
 public:
  using bounded::operator=;

  /// During MCMC this gives the slope of the arctangent transform.
  void sd_scale(const dvector& d, const dvector& x, int& ii) const override;
};

class param_init_vector : public varo::shareable<dvar_vector> {
 public:
  using shareable::operator=;

  /// A shared vector writes nothing here; see shared_set_value_inv().
  void set_value_inv(const dvector& x, int& ii) const override;
};

/// During MCMC it uses the arctangent transform, unscaled.
class param_init_bounded_vector : public varo::bounded<varo::parameter<dvar_vector>> {
 public:
  using bounded::operator=;

  void get_jacobian(const dvector& y, const dvector& jac, int& ii) override;
  virtual param_init_bounded_vector* parent_this() { return this; }

 protected:
  varo::transform transform_in_force() const override;
};

/// Deviations that sum to 0: their mean is penalised and, except during MCMC, taken out of them.
class param_init_bounded_dev_vector : public param_init_bounded_vector {
 public:
  using param_init_bounded_vector::operator=;

  void set_value(const dvar_vector& x, int& ii, const prevariable& pen) override;
  void dev_correction(const dmatrix& h, int& ii) const override;
};

using param_init_matrix = varo::shareable<dvar_matrix>;
using param_init_bounded_matrix = varo::bounded<param_init_matrix>;

/// It ignores a scale factor.
class param_init_d3array : public varo::shareable<dvar3_array> {
 public:
  using shareable::operator=;

  void hess_scale(const dvector& d, const dvector& x, int& ii) const override { curv_scale(d, x, ii); }

  /// Ends the process.
  void get_jacobian(const dvector& y, const dvector& jac, int& ii) override;

 protected:
  varo::transform transform_in_force() const override { return {}; }
};

/// Reads a vector parameter, naming on standard error each element after which the stream has failed. The other kinds
/// are read as their containers are.
cifstream& operator>>(cifstream& in, const varo::parameter<dvar_vector>& parameter);

inline int adkdelta(int i, int j) { return i == j; }

namespace varo {

/// A view of parameter objects index_min..index_max that are held elsewhere. No access tests its indices.
template <class Kind>
struct parameter_array {
  int indexmin() const { return index_min; }
  int indexmax() const { return index_max; }
  int allocated() const { return v != nullptr; }

  Kind& operator[](int i) const { return v[i]; }
  Kind& operator()(int i) const { return v[i]; }

  /// A row or an element of object i.
  template <class... Inner>
  decltype(auto) operator()(int i, int j, const Inner&... inner) const {
    return v[i](j, inner...);
  }

  Kind* v = nullptr;  ///< Biased, so that v[i] is object i.
  int index_min = 1;
  int index_max = 0;
  double_index_type* it = nullptr;
};

}  // namespace varo

using param_init_number_vector = varo::parameter_array<param_init_number>;
using param_init_bounded_number_vector = varo::parameter_array<param_init_bounded_number>;
using param_init_vector_vector = varo::parameter_array<param_init_vector>;
using param_init_bounded_vector_vector = varo::parameter_array<param_init_bounded_vector>;
using param_init_matrix_vector = varo::parameter_array<param_init_matrix>;
using param_init_bounded_matrix_vector = varo::parameter_array<param_init_bounded_matrix>;
