#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"
#include "arrays/ivector.hpp"

// A matrix is square here when its rows have the index range of its first row. Any other stops the run in inv, det
// and ln_det.

/// The inverse. A row of zeros is reported and a pivot of 0 counts as 1e-20, so that a singular matrix goes through.
dmatrix inv(const dmatrix& m);

/// The same, also giving the logarithm of the determinant's magnitude and its sign.
dmatrix inv(const dmatrix& m, double& log_determinant, int& sign);

/// The determinant: 0 when there is a row of zeros; otherwise a pivot of 0 counts as 1e-50.
double det(const dmatrix& m);

/// The logarithm of the magnitude of det(m), safe from overflow; sign becomes 1, -1 or 0.
double ln_det(const dmatrix& m, int& sign);

/// Replaces a by the factors of its row-permuted self: U on and above the diagonal, the unit-diagonal L below it.
/// Row j changed places with row pivots(j); parity is the sign of the permutation. Treats a singular a as inv does.
void ludcmp(const dmatrix& a, const ivector& pivots, double& parity);

/// The same, treating a singular a as det does: a row of zeros silently makes the parity 0.
void ludcmp_det(const dmatrix& a, const ivector& pivots, double& parity);

/// As ludcmp, but rows(i) becomes the former number of the row now at i, and a pivot of 0 counts as 1e-50.
void ludcmp_index(const dmatrix& a, const ivector& rows, double& parity);

/// Replaces b by the solution of A·x = b, given what ludcmp made of A.
void lubksb(const dmatrix& factors, const ivector& pivots, const dvector& b);

namespace varo {

/// As inv, but a row of zeros stops the run.
dmatrix inverse_or_stop(const dmatrix& m);

}  // namespace varo
