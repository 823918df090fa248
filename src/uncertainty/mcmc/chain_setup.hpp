#pragma once

#include "arrays/dmatrix.hpp"

class independent_variables;

/// After an interrupt, waits for a character of standard input and returns 1 when that is a q of either case. Else 0.
int user_stop();

// What the two samplers have in common.
namespace varo {

/// Whether the model has a report quantity, as sampling demands. Says so when it has none.
bool model_can_be_sampled();

/// The number asked for, or the default when that is 0 or less.
inline int number_of_draws(int requested) { return requested > 0 ? requested : 100000; }

/// The parameters of a chain. Its state holds the external values of all of them, while random effects are sampled only
/// on request.
class chain_parameters {
 public:
  /// Counts the parameters, and leaves the sampled ones active.
  explicit chain_parameters(bool with_random_effects);

  int state_length() const { return state_length_; }
  int sampled_count() const { return sampled_count_; }

  /// The internal values of the sampled parameters, under the transforms that are in force.
  independent_variables point() const;

  /// Passes the parameters through the transforms of the estimation, which report a value outside its bounds and move
  /// it inside. Returns the slopes of those transforms there, and switches to the transforms of a chain.
  dvector settle() const;

  /// Copy the parameters' values to a state, and back.
  void store(const dvector& state) const;
  void restore(const dvector& state) const;

  /// Gives every parameter its own phase again, and switches off random effects that are not sampled.
  void activate_sampled() const;

 private:
  bool with_random_effects_;
  int state_length_;
  int sampled_count_;
};

/// The covariance that shapes a chain's moves, from the first source that applies: "-mcdiag", "-mcec", "-mcrb", the
/// ".bgs" file when joint is set, the covariance file.
struct proposal_covariance {
  enum class source { diagonal, empirical, weakened_hessian, joint_file, covariance_file };

  proposal_covariance(int n, double diagonal_entry, bool joint);

  /// Whether the matrix is that of internal values. Otherwise it is that of the external ones.
  bool is_internal() const { return origin != source::diagonal && origin != source::empirical; }

  source origin;
  dmatrix matrix;
  dvector stored_slopes;  ///< Those of the covariance file when that is the source, else ones.
};

}  // namespace varo
