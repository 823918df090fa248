#pragma once

#include <cmath>

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"

// Everything here is indexed from 1, except that the argument m may have any one range for its rows and columns.
// Eigenvalues come in the order in which the iteration leaves them, unsorted. One that does not converge stops the run.

/// The eigenvalues of the symmetric part of m.
dvector eigenvalues(const dmatrix& m);

/// The matching unit eigenvectors, as columns.
dmatrix eigenvectors(const dmatrix& m);

/// The same; values, which must have an element for each row, is shifted to start at 1 and gets the eigenvalues.
dmatrix eigenvectors(const dmatrix& m, dvector& values);

/// Reduces the symmetric a to a tridiagonal matrix, whose subdiagonal starts at index 2. Overwrites a.
void tri_dag(const dmatrix& a, const dvector& diagonal, const dvector& subdiagonal);

/// The same, leaving in a the orthogonal Q for which Qᵀ·a·Q is that tridiagonal matrix.
void tri_dagv(const dmatrix& a, const dvector& diagonal, const dvector& subdiagonal);

/// Replaces the diagonal of a tridiagonal matrix by its eigenvalues and overwrites the subdiagonal.
void get_eigen(const dvector& diagonal, const dvector& subdiagonal, const dmatrix& unused);

/// The same, also turning the columns of basis, the Q of tri_dagv, into the eigenvectors.
void get_eigenv(const dvector& diagonal, const dvector& subdiagonal, const dmatrix& basis);

/// As get_eigen; the result shares the storage of diagonal.
dvector get_eigen_values(const dvector& diagonal, const dvector& subdiagonal);

/// As get_eigenv, but returns the eigenvalues and leaves the two vectors alone.
dvector get_eigen_values(const dvector& diagonal, const dvector& subdiagonal, const dmatrix& basis);

/// The magnitude of a, negative when b is.
inline double SIGN(double a, double b) { return b < 0 ? -std::fabs(a) : std::fabs(a); }
inline double SIGNV(double a, double b) { return SIGN(a, b); }
