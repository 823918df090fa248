#pragma once

// Univariate distributions. "Cauchy" means the Cauchy law of scale √2 throughout.

double cumd_cauchy(double x);
double inv_cumd_cauchy(double p);
double density_cauchy(double x);
double log_density_cauchy(double x);

/// The standard normal distribution function, within 1e-7; exactly 0 or 1 beyond ∓30.
double cumd_norm(double x);

/// The standard normal quantile, within 4.5e-4. A p outside (0, 1) is reported and gives 0.
double inv_cumd_norm(double p);

/// The same from the logarithm of the probability, which reaches far into both tails.
double inv_cumd_norm_ln(double log_p);

/// The logarithm of the normal tail above x ≥ 2, below x ≤ -2, or on x's side. Any other x ends the process.
double ln_normal_tail_right(double x);
double ln_normal_tail_left(double x);
double ln_normal_tail(double x);

/// 95% standard normal with 5% Cauchy. The inverse is a fitted curve, good to about 0.001 in p. The log density
/// weighs the Cauchy part a ninth more than the distribution function does.
double cumd_mixture(double x);
double inv_cumd_mixture(double p);
double log_likelihood_mixture(double x);

/// 98% standard normal with 2% Cauchy. The inverse is a fitted curve, good to about 0.002 in p.
double cumd_mixture_02(double x);
double inv_cumd_mixture_02(double p);
double log_likelihood_mixture_02(double x);

/// The standard Laplace distribution function and its inverse.
double cumd_exp(double x);
double inv_cumd_exp(double p);

/// The larger and the smaller of two numbers; b when they do not compare.
inline double ffmax(double a, double b) { return a >= b ? a : b; }
inline double ffmin(double a, double b) { return b >= a ? a : b; }

/// Does nothing.
inline void bull(double) {}
