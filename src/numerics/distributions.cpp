/*
 * Computes probabilities, quantiles and log densities of the normal, a scaled Cauchy, mixtures of
 * the two, and the double exponential. Closed forms serve where they exist, and fitted rational
 * functions or series elsewhere. Most approximations cover one tail only, and symmetry supplies
 * the other. The functions that work with logarithms reach tails too small for a plain
 * probability. The normal quantiles report an illegal probability and return 0, while the log
 * tails stop the run when x is too near the centre.
 */
#include "numerics/distributions.hpp"

#include <array>
#include <cmath>
#include <iostream>
#include <numeric>

#include "base/fatal.hpp"

namespace {

// Seeded results depend on these short values.
constexpr double short_pi = 3.1415927;
// The square root of 2, so that the square of x / cauchy_scale is the 0.5 * x * x of the
// densities.
constexpr double cauchy_scale = 1.4142135623730951;
constexpr double cauchy_normaliser = 4.442883003792311;  // short_pi · cauchy_scale
constexpr double normal_peak = 0.3989422804;

/// Coefficients from the constant term upward.
template <std::size_t Terms>
using polynomial = std::array<double, Terms>;

template <std::size_t Terms>
double evaluate(const polynomial<Terms>& coefficients, double x) {
  // Horner's rule from the highest coefficient down: {1, 2, 3} at 2 gives 3, then 2 + 2 * 3 = 8,
  // then 1 + 2 * 8 = 17.
  return std::accumulate(coefficients.rbegin() + 1, coefficients.rend(), coefficients.back(),
                         [x](double higher, double coefficient) { return coefficient + x * higher; });
}

/// The point beyond which the normal tail has the given logarithm: Abramowitz and Stegun 26.2.23.
double normal_tail_point(double log_tail) {
  // Takes the logarithm so that the tail itself may be too small for a double. It must not be
  // positive, or the root fails. A tail of 0.025 gives t = 2.716 and a result of about 1.96.
  const double t = std::sqrt(-2 * log_tail);
  const double numerator = 2.515517 + 0.802853 * t + 0.010328 * t * t;
  const double denominator = 1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t;
  return t - numerator / denominator;
}

double illegal_probability(double argument) {
  std::cerr << "Illegal argument to inv_cumd_norm = " << argument << std::endl;
  return 0;
}

/// A quantile function fitted as a rational multiple of the Cauchy one, in a power of -log 2p.
struct quantile_fit {
  double at(double p) const {
    // Needs p of at most 0.5, which keeps the base of the power from being negative. At 0.5 c is
    // 0, both polynomials are 1, and the Cauchy quantile 0 remains.
    const double c = std::pow(-std::log(2 * p), power);
    return inv_cumd_cauchy(p) * evaluate(numerator, c) / evaluate(denominator, c);
  }

  double power;
  polynomial<5> numerator;
  polynomial<5> denominator;
};

/// The lower half of a mixture's quantile function in three pieces; in the far tail only the Cauchy part counts.
struct mixture_quantile {
  double at(double p) const {
    // By symmetry 0.975 becomes minus the value at 0.025, which the shoulder piece handles.
    if (p > 0.5) return -at(1 - p);
    if (p > 0.030328178) return centre.at(p);
    // Here p is nearly the Cauchy share times the Cauchy probability, so with a share of 0.05 a p
    // of 0.001 asks for the Cauchy quantile at 0.02.
    if (p <= 0.002235963385) return inv_cumd_cauchy(inverse_cauchy_share * p);
    return shoulder.at(p);
  }

  quantile_fit centre;
  quantile_fit shoulder;
  double inverse_cauchy_share;
};

constexpr mixture_quantile five_percent_cauchy{{0.2000006361,
                                                {1, -1.20100758, 0.705759703, -0.3969207118, 0.1013877547},
                                                {1, 0.4064582431, -1.313226944, -0.4745760236, 0.8704844718}},
                                               {1.391943399,
                                                {1, -0.3960836641, 0.06458378977, -0.005347047973, 0.0001938683488},
                                                {1, 0.1252881802, 0.01855936157, -0.01768441436, 0.001537604957}},
                                               20};

constexpr mixture_quantile two_percent_cauchy{{0.20000048,
                                               {1, -2.1053015, 2.4746767, -1.7449831, 0.49304616},
                                               {1, -0.27804868, -1.391687, 1.0477872, -0.09850461}},
                                              {1.2392131,
                                               {1, -0.42498166, 0.07016042, -0.0053910956, 0.0001646762},
                                               {1, 0.18071484, 0.00029307283, -0.014820049, 0.0013084549}},
                                              50};

double log_mixture_density(double x, double normal_height, double cauchy_height) {
  const double half_square = 0.5 * x * x;
  // The Cauchy term keeps the logarithm finite where the exponential has already underflowed to 0.
  return std::log(normal_height * std::exp(-half_square) + cauchy_height / (1 + half_square));
}

}  // namespace

double cumd_cauchy(double x) { return std::atan(x / cauchy_scale) / short_pi + 0.5; }
double inv_cumd_cauchy(double p) { return std::tan((p - 0.5) * short_pi) * cauchy_scale; }
double density_cauchy(double x) { return 1 / ((1 + 0.5 * x * x) * cauchy_normaliser); }
double log_density_cauchy(double x) { return -std::log((1 + 0.5 * x * x) * cauchy_normaliser); }

double cumd_norm(double x) {
  if (x > 30) return 1;
  if (x < -30) return 0;
  // Abramowitz and Stegun 26.2.17.
  constexpr polynomial<6> tail_per_density{0, 0.31938153, -0.356563782, 1.781477937, -1.821255978, 1.330274429};
  const double density = normal_peak * std::exp(-0.5 * x * x);
  // Uses the distance from 0, so this is the tail on the side of x. At 0 the polynomial is about
  // 1.2533, which times the peak gives 0.5.
  const double tail = density * evaluate(tail_per_density, 1 / (1 + 0.2316419 * std::fabs(x)));
  return x >= 0 ? 1 - tail : tail;
}

double inv_cumd_norm(double p) {
  if (p <= 0 || p >= 1) return illegal_probability(p);
  if (p == 0.5) return 0;
  return p < 0.5 ? -normal_tail_point(std::log(p)) : normal_tail_point(std::log(1 - p));
}

double inv_cumd_norm_ln(double log_p) {
  if (log_p >= 0) return illegal_probability(log_p);
  if (log_p < std::log(0.5)) return -normal_tail_point(log_p);
  if (log_p < -1e-10) return normal_tail_point(std::log(1 - std::exp(log_p)));
  // So near to 1 the difference 1 - p would cancel, and its series takes over.
  return normal_tail_point(std::log(-log_p) + std::log(1 + log_p * (0.5 + log_p * 0.1666666666667)));
}

double ln_normal_tail_right(double x) {
  if (x < 2) varo::fatal_without_hook("arugument of ln_normal_tail_right must be > 2.0 you have ", x, '\n');
  // Abramowitz and Stegun 26.2.13.
  const double square = x * x;
  double series = 1, denominator = 1, offset = 0;
  for (const double numerator : {-1, 1, -5, 9, -129}) {
    offset += 2;
    // A running product: at x = 2 the denominators are 6, then 6 * 8 = 48, so the series starts 1
    // - 1/6 + 1/48.
    denominator *= square + offset;
    series += numerator / denominator;
  }
  // Adding logarithms avoids forming exp(-x * x / 2), which would underflow for large x.
  return std::log(normal_peak) - 0.5 * square - std::log(x) + std::log(series);
}

double ln_normal_tail_left(double x) {
  if (x > -2) varo::fatal_without_hook("arugument of ln_normal_tail_left must be < -2.0 you have ", x, '\n');
  return ln_normal_tail_right(-x);
}

// Between -2 and 2, both ends excluded, either branch stops the run.
double ln_normal_tail(double x) { return x < 0 ? ln_normal_tail_left(x) : ln_normal_tail_right(x); }

double cumd_mixture(double x) { return 0.95 * cumd_norm(x) + 0.05 * cumd_cauchy(x); }
double inv_cumd_mixture(double p) { return five_percent_cauchy.at(p); }
double log_likelihood_mixture(double x) { return log_mixture_density(x, 0.379, 0.01254); }

double cumd_mixture_02(double x) { return 0.98 * cumd_norm(x) + 0.02 * cumd_cauchy(x); }
double inv_cumd_mixture_02(double p) { return two_percent_cauchy.at(p); }
double log_likelihood_mixture_02(double x) { return log_mixture_density(x, 0.391, 0.004502); }

double cumd_exp(double x) { return x > 0 ? 1 - 0.5 * std::exp(-x) : 0.5 * std::exp(x); }
// Each side of 0 holds half the probability: 0.25 gives log 0.5, about -0.69, and 0.75 gives 0.69.
double inv_cumd_exp(double p) { return p <= 0.5 ? std::log(2 * p) : -std::log(2 * (1 - p)); }
