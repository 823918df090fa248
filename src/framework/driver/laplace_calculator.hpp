#pragma once

#include <memory>
#include <vector>

#include "arrays/dmatrix.hpp"
#include "arrays/multi_index.hpp"
#include "minimizers/fmm.hpp"
#include "variables/dvar_matrix.hpp"

// The interface of the Laplace approximation for random effects. It has the storage that the driver and the
// uncertainty stage use, and computes nothing.

class function_minimizer;

namespace varo {

/// The objective before each separable call (a row) at each quadrature point (a column), and what the call added.
struct gauss_hermite_values {
  /// That of the current point.
  int column() const { return point ? point->get_offset() + 1 : fixed_column; }

  dvar_matrix before;
  dvar_matrix added;
  std::unique_ptr<multi_index> point;
  int fixed_column = 1;
};

struct importance_sampling {
  int samples = 0;  ///< 0 switches the sampling off.
  int current = 1;
  int mode = 0;  ///< In mode 2 the separable calls keep their components.
  int diagnostics_flag = 0;

  std::unique_ptr<dvar_matrix> components;  ///< A row for each separable call, a column for each sample.
  std::unique_ptr<dvector> values;
  std::unique_ptr<dvector> weights;
  dmatrix epsilon;  ///< The draws.
};

/// One block of a block-diagonal Hessian of the random effects. The indices tell where its effects stand among all
/// variables, of which the fixed effects come first.
struct hessian_block {
  dmatrix hessian;
  dmatrix cross_derivatives;  ///< A row for each of its random effects, a column for each of its fixed effects.
  ivector random_indices;
  ivector fixed_indices;
};

}  // namespace varo

class laplace_approximation_calculator {
 public:
  /// The third and fourth arguments are not kept.
  laplace_approximation_calculator(int fixed_effects, int random_effects, int, int, function_minimizer* owner);

  /// Stands for the marginal objective and its gradient: leaves f as it is and returns one element, 0.
  dvector operator()(const dvector& x, const double& f, function_minimizer*);

  // These do nothing.
  void check_hessian_type(function_minimizer*) {}
  void check_hessian_type2(function_minimizer*) {}
  void get_hessian_components_banded_lme(function_minimizer*) {}
  void build_up_nested_shape() {}

  /// The Hessian type 2, whose objective is a sum of separable calls.
  bool is_block_diagonal() const { return hessian_type == 2; }

  /// Whether "-mm" has turned the sign of the random effects' objective.
  static bool is_minimax() { return saddlepointflag == 2; }

  function_minimizer* driver;
  int fixed_count;
  int random_count;
  fmm inner_minimizer;
  fmm outer_minimizer;
  dvector fixed_work;
  dvector random_work;

  int hessian_type = 0;
  std::vector<varo::hessian_block> blocks;  ///< Empty until the Hessian's structure is known.
  int omit_function_component = 0;          ///< While set, separable calls leave the objective's value alone.

  int current_call = 0;      ///< The number of the separable call under way, from 1.
  int call_count = 0;        ///< The separable calls of the last evaluation.
  dvector separable_values;  ///< What each of them added to the objective.
  int depth = 0;             ///< How deeply the calls are nested at present.
  /// For each depth, outermost first: all calls so far, and those within the enclosing call.
  std::vector<int> calls_at_depth;
  std::vector<int> index_at_depth;

  std::unique_ptr<varo::gauss_hermite_values> gauss_hermite;
  varo::importance_sampling sampling;

  static inline int sparse_hessian_flag = 0;                     ///< Set by "-shess".
  static inline int print_importance_sampling_weights_flag = 0;  ///< Set by "-pis".
  static inline int saddlepointflag = 0;                         ///< 1 with "-sp", 2 with "-mm".
  static inline dvar_vector* variance_components_vector = nullptr;
};

/// Set by "-lapqd".
inline int ADqd_flag = 0;

/// Writes "is_diagnostics" when the calculator asks for that and has importance-sampling values, which must come with
/// their weights and draws.
void print_is_diagnostics(const laplace_approximation_calculator* calculator);

// The second kind of differentiable variable, which the approximation would use. None of it does anything.

struct adpool {
  void deallocate() {}
};

struct init_df1b2vector {};
struct nested_calls_shape {};

struct initial_df1b2params {
  static void save_varsptr() {}
  static void restore_varsptr() {}
  static void reset_all(const dvector&) {}

  static inline int separable_flag = 0;
};

struct re_objective_function_value {
  static inline re_objective_function_value* pobjfun = nullptr;
};
