#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "arrays/dvector.hpp"
#include "minimizers/fmm.hpp"

namespace problems {

/// Returns the value at x and puts the gradient into g.
using function = std::function<double(const dvector& x, const dvector& g)>;

/// Rosenbrock's valley in each pair of variables; the minimum is 0 where all are 1.
inline double rosenbrock(const dvector& x, const dvector& g) {
  double f = 0;
  for (int i = 1; i < x.indexmax(); i += 2) {
    const double across = x(i + 1) - x(i) * x(i), along = 1 - x(i);
    f += 100 * across * across + along * along;
    g(i) = -400 * x(i) * across - 2 * along;
    g(i + 1) = 200 * across;
  }
  return f;
}

/// Near the classical (-1.2, 1), but different in each pair so that they do not move as one.
inline std::vector<double> rosenbrock_start(int n) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(i % 2 ? 1 : -1.2 + 0.01 * i);
  return x;
}

/// The sum of i·x(i)².
inline double bowl(const dvector& x, const dvector& g) {
  double f = 0;
  for (int i = 1; i <= x.indexmax(); ++i) {
    f += i * x(i) * x(i);
    g(i) = 2 * i * x(i);
  }
  return f;
}

/// Not a number below 0; the minimum is 1 at 1.
inline double x_minus_log(const dvector& x, const dvector& g) {
  g(1) = 1 - 1 / x(1);
  return x(1) - std::log(x(1));
}

/// x_minus_log, and functions like it that below 0 lure a minimiser with a low value or a gradient of 0.
inline std::vector<function> undefined_below_zero() {
  std::vector<function> all{x_minus_log};
  for (const auto& [value, slope] : {std::pair<double, double>{-INFINITY, 0}, {INFINITY, 1}, {NAN, 0}, {-5, NAN}}) {
    all.push_back([value = value, slope = slope](const dvector& x, const dvector& g) {
      g(1) = slope;
      return x(1) > 0 ? x_minus_log(x, g) : value;
    });
  }
  return all;
}

inline dvector vector_of(const std::vector<double>& values) {
  dvector v(1, static_cast<int>(values.size()));
  for (int i = 1; i <= v.indexmax(); ++i) v(i) = values[i - 1];
  return v;
}

/// A quasi-Newton minimiser, silent at first, with its caller's variables.
struct fit : fmm {
  explicit fit(const std::vector<double>& start, int disk_save = 0)
      : fmm(static_cast<int>(start.size()), disk_save), x(vector_of(start)), g(1, n) {
    g.initialize();
    iprint = 0;
  }

  void run(const function& evaluate) {
    while (ireturn >= 0) {
      fmin(f, x, g);
      if (ireturn <= 0) continue;
      visited.push_back(x(1));
      f = evaluate(x, g);
    }
  }

  double f = 0;
  dvector x, g;
  std::vector<double> visited;  ///< The first variable at each evaluation.
};

}  // namespace problems
