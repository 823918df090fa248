#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/vector_math.hpp"

class d4_array;
class d5_array;
class d6_array;

// Element-wise arithmetic of constant matrices and arrays, and their sums. A container result is new.

/// Each stops the run when the bounds differ.
dmatrix operator+(const dmatrix& a, const dmatrix& b);
dmatrix operator-(const dmatrix& a, const dmatrix& b);

dmatrix operator+(double d, const dmatrix& m);
dmatrix operator+(const dmatrix& m, double d);
dmatrix operator-(double d, const dmatrix& m);
dmatrix operator-(const dmatrix& m, double d);
dmatrix operator*(double d, const dmatrix& m);
dmatrix operator*(const dmatrix& m, double d);
dmatrix operator/(double d, const dmatrix& m);
dmatrix operator/(const dmatrix& m, double d);

dmatrix square(const dmatrix& m);
d3_array square(const d3_array& a);
dmatrix cube(const dmatrix& m);

/// Stops the run for a matrix without rows or with an empty row.
double max(const dmatrix& m);

double sum(const dmatrix& m);
double sum(const d3_array& a);
double sum(const d4_array& a);
double sum(const d5_array& a);
double sum(const d6_array& a);

dvector rowsum(const dmatrix& m);

/// The matrix must be rectangular.
dvector colsum(const dmatrix& m);

/// A copy of one row or column of a rectangular matrix. An index outside the matrix stops the run.
dvector extract_row(const dmatrix& m, int i);
dvector extract_column(const dmatrix& m, int j);
inline dvector row(const dmatrix& m, int i) { return extract_row(m, i); }
inline dvector column(const dmatrix& m, int j) { return extract_column(m, j); }
