/*
 * Turns the command line into one request and starts a sampler with it; without a sampling option
 * the entry points do nothing. The first chooses between the hybrid and the random-walk sampler,
 * and the second passes the same kind of request to the master routine.
 */
#include <algorithm>
#include <iostream>

#include "base/command_line.hpp"
#include "engine/gradient_structure.hpp"
#include "framework/driver/function_minimizer.hpp"

namespace {

using varo::option;

/// What the command line asks of either sampler. A number of draws or a seed of 0 leaves the choice to the sampler.
struct chain_request {
  explicit chain_request(const option& sampling) {
    if (sampling.count() > 0) {
      draws = sampling.integer();
      if (draws <= 0) std::cerr << " Invalid option following command line option -mcmc -- \n ignored" << std::endl;
    }
    if (const option given("-mcmult"); given.count() > 0) multiplier = given.real();
    // A multiplier of 0 would reduce the random walk's step covariance to nothing, so 1 takes its
    // place.
    if (multiplier == 0) {
      std::cerr << "Invalid argument to option -mcmult" << std::endl;
      multiplier = 1;
    }
  }

  int draws = 0;
  double multiplier = 1;
  // A negative seed becomes 0, so it too selects the sampler's default.
  int seed = std::max(0, option("-mcseed").integer());
  bool restarts = static_cast<bool>(option("-mcr"));
};

}  // namespace

void function_minimizer::mcmc_computations() {
  const option sampling(option("-mcmc") ? "-mcmc" : "-mcmc2");
  if (!sampling) return;
  const chain_request chain(sampling);
  // A restart goes to mcmc_routine even with -hybrid, because hybrid_mcmc_routine ignores its last
  // argument.
  if (option("-hybrid") && !chain.restarts) {
    gradient_structure::Hybrid_bounded_flag = 1;
    hybrid_mcmc_routine(chain.draws, chain.seed, chain.multiplier, 0);
  } else {
    mcmc_routine(chain.draws, chain.seed, chain.multiplier, chain.restarts);
  }
}

void function_minimizer::pvm_master_mcmc_computations() {
  const option sampling("-mcmc");
  if (!sampling) return;
  const chain_request chain(sampling);
  pvm_master_mcmc_routine(chain.draws, chain.seed, chain.multiplier, chain.restarts);
}
