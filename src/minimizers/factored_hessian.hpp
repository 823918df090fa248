#pragma once

#include "arrays/dvector.hpp"
#include "minimizers/dfsdmat.hpp"

namespace varo {

/// A positive definite matrix B = L·D·Lᵀ: D on the diagonal of the store, the unit triangle L below it.
/// Vectors are indexed from 1.
class factored_hessian {
 public:
  dfsdmat& store() { return h; }

  void set_identity();

  /// Solves B·p = −g.
  void newton_direction(const dvector& g, const dvector& p) const;

  /// Adds sigma·v·vᵀ to B, using up v. An element of D that would not stay positive becomes the smallest so far.
  void add_rank_one(double sigma, const dvector& v);

 private:
  /// The solution t of L·t = v.
  dvector solve_lower(const dvector& v) const;

  dfsdmat h;
  double dmin = 1;
};

}  // namespace varo
