/*
 * Checks how get_bigS joins the covariance of one fixed effect with that of two random effects.
 * The random effects' part comes either from the file model.luu or from blocks held by a
 * calculator, and the fixture acts as the minimizer that both need.
 */
#include "arrays/contents.hpp"
#include "support/support.hpp"
#include "varofit.hpp"

using namespace support;

namespace {

/// One fixed effect of variance 3, and two random effects.
struct JointCovariance : testing::Test, function_minimizer {
  JointCovariance() {
    ad_comm::adprogram_name = "model";
    write_file("varofit.dep", "3  0\n");
    S = 3;
  }
  // The flag is static and would otherwise carry over into later tests.
  ~JointCovariance() noexcept override { laplace_approximation_calculator::saddlepointflag = 0; }
  void userfunction() override {}

  numbers joint(int nvar1 = 3) {
    get_bigS(0, nvar1, 1, S, BS, scale);
    return elements(BS);
  }

  dmatrix S{1, 1, 1, 1}, BS{1, 3, 1, 3};
  dvector scale = vector_of(1, {2, 0, 0});
};

}  // namespace

TEST_F(JointCovariance, ComesFromTheFileOfTheRandomEffects) {
  EXPECT_STOPS(joint(), 1, "Error reading from file model.luu\n");
  uostream("model.luu") << 3 << 1;
  EXPECT_STOPS(joint(), 1, "size error in file model.luu\n");
  EXPECT_STOPS(joint(4), 1, " tmp_nvar != nvar1 in file varofit.dep\n");

  // The sensitivities are (2, 4).
  uostream("model.luu") << 2 << 1 << vector_of(1, {2, 0, 0, 1, 1, 4});
  // With variance 3 and sensitivities s, a random element is s(i)·3·s(j) plus the stored matrix
  // {2, 0; 0, 1}: 2·3·2 + 2 = 14 and 4·3·4 + 1 = 49.
  EXPECT_EQ(joint(), (numbers{3, 6, 12, 6, 12 + 2, 24, 12, 24, 48 + 1}));
  EXPECT_EQ(elements(scale), (numbers{2, 1, 1}));
}

TEST_F(JointCovariance, ComesFromTheCalculatorsBlocks) {
  lapprox = std::make_unique<laplace_approximation_calculator>(1, 2, 0, 0, this);
  lapprox->hessian_type = 2;
  // The block is the second random effect's, whose scaled sensitivity is 2 · 1 / 0.5.
  lapprox->blocks.push_back({number_elements(dmatrix(1, 1, 1, 1)) / 2, number_elements(dmatrix(1, 1, 1, 1)),
                             vector_of<ivector>(1, {3}), vector_of<ivector>(1, {1})});
  laplace_approximation_calculator::saddlepointflag = 2;
  // The sensitivity is 4, so the mixed element is 3·4 = 12. The last is 4·3·4 less 1 / 0.5, the
  // inverse of the block. The first random effect has no block and stays zero.
  EXPECT_EQ(joint(), (numbers{3, 0, 12, 0, 0, 0, 12, 0, 48 - 2}));

  lapprox->random_count = 5;
  EXPECT_STOPS(joint(), 1, "error in sizes in mod_sd\n");
}
