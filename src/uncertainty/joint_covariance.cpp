// The joint covariance of fixed and random effects, for a model whose Laplace calculator supplies the latter's Hessian.

#include <string>

#include "arrays/io.hpp"
#include "arrays/matrix_math.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/driver/laplace_calculator.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "uncertainty/gradient_file.hpp"
#include "uncertainty/matrix_file.hpp"

namespace {

// What describes the random effects given the fixed ones, with rows 1..count. The initial zeros
// matter, because from_blocks() fills in just the elements that its blocks cover.
struct random_effects {
  random_effects(int count, int nvar) : inverse_hessian(1, count, 1, count), sensitivity(1, count, 1, nvar) {
    inverse_hessian.initialize();
    sensitivity.initialize();
  }

  dmatrix inverse_hessian;
  dmatrix sensitivity;  ///< Of the random effects to the fixed ones.
};

random_effects from_blocks(const laplace_approximation_calculator& calculator, int count, int nvar,
                           const dvector& scale) {
  if (calculator.fixed_count != nvar || calculator.random_count != count) varo::fatal(1, "error in sizes in mod_sd\n");
  random_effects effects(count, nvar);
  for (const varo::hessian_block& block : calculator.blocks) {
    // The rows of a block without a Hessian stay at zero.
    if (!block.hessian) continue;
    const dmatrix inverse = inv(block.hessian);
    const dmatrix response = inverse * block.cross_derivatives;
    // A block numbers its random effects after the nvar fixed ones: with nvar = 2, index 4 becomes
    // row 2.
    const ivector rows = block.random_indices - nvar;
    for (int j = inverse.rowmin(); j <= inverse.rowmax(); ++j) {
      for (int l = inverse.colmin(); l <= inverse.colmax(); ++l)
        effects.inverse_hessian(rows(j), rows(l)) += inverse(j, l);
      for (int k = response.colmin(); k <= response.colmax(); ++k) {
        const int column = block.fixed_indices(k);
        // The column takes the factor of its fixed effect, so a response of 3 with a scale of 0.5
        // gives 1.5. from_file() applies no such factor.
        effects.sensitivity(rows(j), column) = response(j, k) * scale(column);
      }
    }
  }
  return effects;
}

// The file holds the two counts, random effects first, then the inverse Hessian and the cross
// derivatives. The reads must keep that order.
random_effects from_file(int count, int nvar) {
  const std::string name = ad_comm::program_file(".luu");
  const auto require = [&name](bool was_read) {
    if (!was_read) varo::fatal(1, "Error reading from file ", name, "\n");
  };
  uistream in(name.c_str());
  int count_in_file = 0, nvar_in_file = 0;
  // Checked before the counts are compared, so that a failed read is not reported as a wrong size.
  require(!(in >> count_in_file >> nvar_in_file).fail());
  if (count_in_file != count || nvar_in_file != nvar) varo::fatal(1, "size error in file ", name, "\n");

  random_effects effects(count, nvar);
  const dmatrix cross_derivatives(1, count, 1, nvar);
  require(varo::first_unread_row(in, effects.inverse_hessian) == 0);
  require(varo::first_unread_row(in, cross_derivatives) == 0);
  effects.sensitivity = effects.inverse_hessian * cross_derivatives;
  return effects;
}

void place(const dmatrix& block, const dmatrix& whole, int rows_before, int columns_before) {
  for (int i = 1; i <= block.rowmax(); ++i) {
    for (int j = 1; j <= block.colmax(); ++j) whole(rows_before + i, columns_before + j) = block(i, j);
  }
}

}  // namespace

void function_minimizer::get_bigS(int, int nvar1, int nvar, const dmatrix& S, const dmatrix& BS, const dvector& scale) {
  varo::read_gradient_file(0, nvar1);
  const int count = nvar1 - nvar;
  const random_effects effects =
      lapprox && lapprox->is_block_diagonal() ? from_blocks(*lapprox, count, nvar, scale) : from_file(count, nvar);

  const dmatrix with_fixed = effects.sensitivity * S;
  const double sign = laplace_approximation_calculator::is_minimax() ? -1 : 1;
  place(S, BS, 0, 0);
  place(with_fixed, BS, nvar, 0);
  place(trans(with_fixed), BS, 0, nvar);
  place(with_fixed * trans(effects.sensitivity) + sign * effects.inverse_hessian, BS, nvar, nvar);
  scale(nvar + 1, nvar1) = 1;
}
