#pragma once

#include <cmath>

#include "arrays/dvector.hpp"

// Arithmetic of constant vectors. A vector result is new and has the operand's bounds; two vector operands with
// different bounds stop the run.

inline double square(double x) { return x * x; }
inline double cube(double x) { return x * (x * x); }
inline double fourth(double x) { return (x * x) * (x * x); }
inline double avg(double a, double b) { return (b + a) * 0.5; }
inline int max(int a, int b) { return a > b ? a : b; }
inline double max(double a, double b) { return a > b ? a : b; }
inline int min(int a, int b) { return a < b ? a : b; }
// Beside the int form, so that two doubles are not cut to ints.
inline double min(double a, double b) { return a < b ? a : b; }

/// The dot product, summed in extended precision.
double operator*(const dvector& a, const dvector& b);

dvector operator+(const dvector& a, const dvector& b);
dvector operator-(const dvector& a, const dvector& b);
dvector elem_prod(const dvector& a, const dvector& b);
dvector elem_div(const dvector& a, const dvector& b);

dvector operator+(double d, const dvector& a);
dvector operator+(const dvector& a, double d);
dvector operator-(double d, const dvector& a);
dvector operator-(const dvector& a, double d);
dvector operator*(double d, const dvector& a);
dvector operator*(const dvector& a, double d);
dvector operator/(double d, const dvector& a);
dvector operator/(const dvector& a, double d);

dvector sin(const dvector& v);
dvector cos(const dvector& v);
dvector tan(const dvector& v);
dvector sinh(const dvector& v);
dvector cosh(const dvector& v);
dvector tanh(const dvector& v);
dvector asin(const dvector& v);
dvector acos(const dvector& v);
dvector atan(const dvector& v);
dvector exp(const dvector& v);
dvector log(const dvector& v);
dvector log10(const dvector& v);
dvector fabs(const dvector& v);
dvector sqrt(const dvector& v);

/// The square root, not the square.
dvector sqr(const dvector& v);
dvector square(const dvector& v);
dvector cube(const dvector& v);

dvector pow(const dvector& v, double exponent);
dvector pow(const dvector& v, int exponent);
dvector pow(double base, const dvector& v);
dvector pow(const dvector& bases, const dvector& exponents);

double sum(const dvector& v);
double mean(const dvector& v);
double norm2(const dvector& v);
double norm(const dvector& v);

/// Each stops the run for an empty vector.
double max(const dvector& v);
double min(const dvector& v);

/// Of the population: the divisor is the number of elements.
double var(const dvector& v);
double std_dev(const dvector& v);
