#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"

// Bounded random steps factor·z as in proposal_draws.hpp, for callers that weigh draws instead of running a chain.
// The log densities are sums of those of get_bounded_normal and its kin, and lack the same constants.

/// Each adds a draw to step and takes it off lower and upper, which are the caller's working copies.
void generate_actual_multivariate(int n, const dvector& lower, const dvector& upper, const dmatrix& factor, long& seed,
                                  double& log_density, const dvector& step);
void generate_actual_multivariate_cauchy(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                         long& seed, double& log_density, const dvector& step);
void generate_actual_multivariate_mixture(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                          long& seed, double& log_density, const dvector& step);

/// What generate_actual_multivariate does to the bounds and the log density when it draws z.
void generate_virtual_multivariate(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                   double& log_density, const dvector& z);

/// A step with Cauchy coordinates. log_total is the log density plus n/2; flag becomes 0.
dvector bounded_multivariate_cauchy(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                    long& seed, double& log_density, double& log_total, int& flag);

/// A step with coordinates from the law of cumd_mixture; flag becomes 0.
dvector bounded_multivariate_mixture(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                     long& seed, double& log_density, int& flag);

/// A normal step, through wide_factor with probability wide_share. The weight is the product of the normal masses
/// of the coordinates' intervals.
dvector bounded_robust_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                           const dmatrix& wide_factor, double wide_share, long& seed, double& weight);

/// The same mixture for wide_factor = 3·factor, given both inverses. Gives the log density of either component, in
/// the units of factor, and as log_total that of the mixture plus n/2; flag is 1 when the wide component drew.
dvector bounded_robust_multivariate_normal(int n, const dvector& lower, const dvector& upper, const dmatrix& factor,
                                           const dmatrix& wide_factor, const dmatrix& inverse,
                                           const dmatrix& wide_inverse, double wide_share, long& seed,
                                           double& log_density, double& wide_log_density, double& log_total, int& flag);
