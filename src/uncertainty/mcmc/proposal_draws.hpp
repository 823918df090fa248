#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"

// Random steps factor·z that stay within lower ≤ step ≤ upper, for a lower-triangular factor with a positive
// diagonal. Everything is indexed 1..n, and the uniform deviates come from better_rand(seed).
//
// A draw returns the step and gives the log density of z. Its twin, named _mcmc, gives the log density that the draw
// has at a known z, which must be one that the draw can reach; it draws nothing and ignores the seed.

/// Each coordinate is normal, or Cauchy where its interval has next to no normal mass.
dvector bounded_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                    long& seed, double& log_density);
void bounded_multivariate_normal_mcmc(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                      long seed, double& log_density, const dvector& z);

/// Each coordinate is uniform on what its interval has of [-1, 1]. Where correlation leaves it nothing, the step
/// is 0 and the log density is not finite: such a proposal must be rejected.
dvector bounded_multivariate_uniform(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                     long& seed, double& log_density);
void bounded_multivariate_uniform_mcmc(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                       long seed, double& log_density, const dvector& z);

/// Each coordinate is Cauchy with probability cauchy_share, else as in bounded_multivariate_normal.
dvector probing_bounded_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                            long& seed, double& log_density, double cauchy_share);
void probing_bounded_multivariate_normal_mcmc(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                              long seed, double& log_density, const dvector& z, double cauchy_share);

/// One step in twenty is a probing one, the others are normal.
dvector new_probing_bounded_multivariate_normal(int n, const dvector& lower, const dvector& upper,
                                                const dmatrix& factor, long& seed, double& log_density,
                                                double cauchy_share);
void new_probing_bounded_multivariate_normal_mcmc(int n, const dvector& lower, const dvector& upper,
                                                  const dmatrix& factor, long seed, double& log_density,
                                                  const dvector& z, double cauchy_share);
