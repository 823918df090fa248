#pragma once

#include "variables/dvar_vector.hpp"

// Arithmetic of differentiable vectors. A vector result is new and has the operand's bounds; two vector operands with
// different bounds stop the run. No function checks its domain.

dvar_vector operator+(const dvar_vector& x, const dvar_vector& y);
dvar_vector operator+(const dvector& c, const dvar_vector& x);
dvar_vector operator+(const dvar_vector& x, const dvector& c);
dvar_vector operator-(double k, const dvar_vector& x);
dvar_vector operator-(const dvar_vector& x);

dvar_vector elem_prod(const dvar_vector& x, const dvar_vector& y);
dvar_vector elem_prod(const dvector& c, const dvar_vector& x);
dvar_vector elem_prod(const dvar_vector& x, const dvector& c);

/// Each multiplies by the reciprocal, so a quotient may differ from that of two doubles in its last bit.
dvar_vector elem_div(const dvar_vector& x, const dvar_vector& y);
dvar_vector elem_div(const dvector& c, const dvar_vector& x);
dvar_vector elem_div(const dvar_vector& x, const dvector& c);

dvar_vector sin(const dvar_vector& x);
dvar_vector cos(const dvar_vector& x);
dvar_vector tan(const dvar_vector& x);
dvar_vector atan(const dvar_vector& x);
dvar_vector exp(const dvar_vector& x);
dvar_vector log(const dvar_vector& x);

/// exp(x) below 60. Above, it goes on smoothly towards twice exp(60). Unlike the scalar form it has no lower bound.
dvar_vector mfexp(const dvar_vector& x);

/// Both are the square root. Unlike the scalar forms they do not stop at 0, where the derivative is not finite.
dvar_vector sqrt(const dvar_vector& x);
dvar_vector sqr(const dvar_vector& x);

dvar_vector square(const dvar_vector& x);
dvar_vector cube(const dvar_vector& x);
dvar_vector fourth(const dvar_vector& x);
dvar_vector pow(const dvar_vector& x, double exponent);
dvar_vector pow(const dvar_vector& x, int exponent);
dvar_vector pow(const dvar_vector& x, const prevariable& exponent);
dvar_vector pow(const dvector& c, const prevariable& exponent);

/// The scalar functions, element by element.
dvar_vector fabs(const dvar_vector& x);
dvar_vector sfabs(const dvar_vector& x);

/// The dot product.
dvariable operator*(const dvar_vector& x, const dvar_vector& y);

// Left to the implicit conversion, an independent_variables operand would replace the registered variables.
inline dvariable operator*(const dvector& c, const dvar_vector& x) { return dvar_vector(c) * x; }
inline dvariable operator*(const dvar_vector& x, const dvector& c) { return x * dvar_vector(c); }

dvariable sum(const dvar_vector& x);
dvariable mean(const dvar_vector& x);
dvariable norm2(const dvar_vector& x);
dvariable norm(const dvar_vector& x);

/// Of the population: the divisor is the number of elements. The variance is never below 0; where it is 0, std_dev
/// stops the run as sqrt does.
dvariable var(const dvar_vector& x);
dvariable std_dev(const dvar_vector& x);
