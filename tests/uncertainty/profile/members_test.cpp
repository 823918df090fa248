// The members of function_minimizer that a profile is made of, one at a time.

#include <cmath>
#include <cstdio>
#include <sstream>

#include "framework/driver/plane_model.hpp"
#include "uncertainty/matrix_file.hpp"

namespace {

using support::stderr_of;
using support::stdout_of;

/// The objective (u² + v²) / 2, with the profile quantity u + v.
class Profile : public PlaneModel {
 protected:
  Profile() {
    total.allocate("total");
    compute = [this](auto& u, auto& v) {
      objective = 0.5 * (square(u) + square(v));
      total = u + v;
    };
  }

  // These counters and the flag are static, so they outlive the fixture. Without the reset, the
  // next test would start with this one's quantity still counted, or in the separable mode.
  ~Profile() override {
    likeprof_params::num_likeprof_params = 0;
    stddev_params::num_stddev_params = stddev_params::num_stddev_number_params = 0;
    initial_df1b2params::separable_flag = 0;
  }

  // The size is given apart from the two rows, so that a test can announce one the rows do not
  // have.
  static void store_hessian(int size, const char* first_row, const char* second_row) {
    varo::matrix_file_writer file("varofit.hes", size);
    file.write_row(dvector(first_row));
    file.write_row(dvector(second_row));
  }

  /// Both streams, standard output first.
  static std::string messages_of(const std::function<void()>& action) {
    // The captures are nested, so the text is grouped by stream and not by time: a message on
    // standard error comes last even if it was written first.
    std::string err;
    const std::string out = stdout_of([&] { err = stderr_of(action); });
    return out + err;
  }

  param_likeprof_number total;
  // No call below yields -1 for these, so a value that is still -1 was not written.
  double f = -1, penalty = -1, weight = -1;
};

TEST_F(Profile, IsNotMadeWithoutQuantities) {
  likeprof_params::num_likeprof_params = 0;
  // Runs in the child process of EXPECT_EXIT, which keeps the changed options away from the other
  // tests. Exit code 0 is reached only if computations1 returns.
  const auto run = [this] {
    support::set_options("-lprof -noest");
    computations1(0, nullptr);
    std::exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(Profile, ThePenaltyHoldsTheQuantityAtItsTarget) {
  for (const double sigma : {3.0, 0.0}) {
    point.initialize();
    prof_minimize(0, sigma, 4, f, 0, 0, penalty, weight);
    // Three passes each multiply the weight by 120, to 1728000, and it is scaled by 1/σ²: 192000
    // for σ = 3. A σ of 0 counts as 1 and so does not divide by zero.
    EXPECT_DOUBLE_EQ(weight, 120 * 120 * 120 / (sigma == 0 ? 1.0 : 9.0));
    // q²/4 + w·(4 - q)² is least at q = 16w / (1 + 4w).
    EXPECT_NEAR(f, 16 * weight / (1 + 4 * weight), 1e-8);
    // The quantity misses its target by 4 / (1 + 4w), about 1/w, so the penalty w · (4 - q)² is
    // itself about 1/w.
    EXPECT_NEAR(penalty * weight, 1, 1e-3);
    EXPECT_NEAR(value(point(1)), 2, 1e-4);
  }
}

TEST_F(Profile, ASkippedStepTouchesNothingButItsObjective) {
  prof_minimize(0, 1, 4, f, 1, 7, penalty, weight);
  EXPECT_EQ(f, 27);
  // An empty visited shows that the model was not evaluated at all.
  EXPECT_TRUE(visited.empty() && penalty == -1 && weight == -1);
}

TEST_F(Profile, QuittingEndsAStepWhileNextEndsOnlyItsPass) {
  for (const auto& [answer, passes] : {std::pair{'q', 1}, {'n', 3}}) {
    // The answer is put back on standard input before the run, ready for the prompt that the
    // raised flag brings up.
    std::ungetc(answer, stdin);
    // A copy is needed, since the replacement assigned to compute still calls the old function.
    // The replacement refers to locals of this loop, so compute is restored before they go.
    const auto plain = compute;
    point.initialize();
    visited.clear();
    compute = [&](auto& u, auto& v) {
      if (visited.size() == 2) ctlc_flag = 1;
      plain(u, v);
    };
    prof_minimize(0, 1, 4, f, 0, 0, penalty, weight);
    compute = plain;
    // One pass leaves the weight at 120. Three leave it at 1728000, so after an 'n' the remaining
    // passes still run.
    EXPECT_DOUBLE_EQ(weight, std::pow(120, passes)) << answer;
  }
}

TEST_F(Profile, TheRandomEffectsFormBuildsACalculatorAndLeavesTheObjectiveToIt) {
  initial_df1b2params::separable_flag = 1;
  point(1) = 1;
  EXPECT_EQ(stdout_of([&] { prof_minimize_re(0, 1, 5, f, 0, 0, penalty, weight); }),
            "Hesstype = 0\nHesstype = 0\nHesstype = 0\n");
  ASSERT_TRUE(lapprox);
  EXPECT_EQ(lapprox->fixed_count, 2);
  // The calculator adds nothing, so the point moves straight to the target, from (1, 0) to (3, 2).
  EXPECT_NEAR(f, 6.5, 1e-5);

  // With negdirections set, the target of 0 is not pursued: the quantity stays at the 5 reached
  // above.
  negdirections = std::make_unique<dmatrix>();
  stdout_of([&] { prof_minimize_re(0, 1, 0, f, 0, 0, penalty, weight); });
  EXPECT_NEAR(total.get_value(), 5, 1e-5);
}

TEST_F(Profile, BothGradientsAreTakenAndTheirCosinePrinted) {
  const dvector of_objective(1, 2), of_quantity(1, 2);
  const auto cosine = [&] { return stdout_of([&] { get_particular_grad(0, 2, of_objective, of_quantity); }); };
  // At the origin the gradient of the objective is zero and has no direction; 0 is printed instead
  // of the NaN of 0/0.
  EXPECT_EQ(cosine(), "0\n");
  point(1) = 3;
  // The gradients are (3, 0) and (1, 1), so the cosine is 3 / (3 · √2).
  EXPECT_EQ(cosine(), "0.707107\n");
  EXPECT_EQ(norm(of_objective - dvector("{3, 0}")) + norm(of_quantity - 1.0), 0);
}

TEST_F(Profile, DeterminantsAreThoseOfTheSymmetrisedHessian) {
  // The off-diagonal 0 and 2 average to 1, so the determinant is 4 · 3 - 1 · 1 = 11. Without the
  // averaging it would be 12.
  store_hessian(2, "{4, 0}", "{2, 3}");
  EXPECT_EQ(messages_of([&] { f = unrestricted_hess_determinant(); }), "nvar =2\n");
  EXPECT_NEAR(f, std::log(11), 1e-12);
  // The curvature along (1, -1) / √2.
  EXPECT_NEAR(projected_hess_determinant(dvector("{5, 5}"), 0), std::log(2.5), 1e-12);
  EXPECT_EQ(projected_hess_determinant(dvector("{5, 5}"), 1), -50);

  store_hessian(2, "{4, 0}", "{0, -3}");
  EXPECT_EQ(messages_of([&] { f = unrestricted_hess_determinant(); }),
            "nvar =2\nsgn = -1\nError Hessian is not positive definite\n");
  // The determinant is -12. Its sign goes to the message, and the logarithm is that of its size.
  EXPECT_NEAR(f, std::log(12), 1e-12);
  // Only directions at right angles to the given gradient count. Here that is (0, 1), where the
  // curvature is -3.
  EXPECT_EQ(messages_of([&] { projected_hess_determinant(dvector("{1, 0}"), 0); }),
            "Error restricted Hessian is not positive definite\n");
}

TEST_F(Profile, AnUnusableHessianFileIsReportedAndGivesZero) {
  const std::string faults =
      "the number of independent variables is wrong in varofit.hes\nError reading the hessian from file varofit.hes\n";
  EXPECT_TRUE(support::contains(messages_of([&] { f = projected_hess_determinant(dvector("{1, 0}"), 0); }),
                                "Error opening file varofit.hes\nError reading"));
  EXPECT_EQ(f, 0);
  // One size too large, one negative and one whose square matrix could not be allocated. All must
  // get the same report, so the size has to be checked before it is used.
  for (const int size : {3, -2, 2000000000}) {
    store_hessian(size, "{4, 0}", "{0, 3}");
    EXPECT_EQ(messages_of([&] { f = unrestricted_hess_determinant(); }),
              "nvar =" + std::to_string(size) + "\n" + faults);
    EXPECT_EQ(f, 0);
  }
}

TEST_F(Profile, TheDensityDoesNotDependOnTheGlobalMinimumAndIsNeverNotANumber) {
  total.sigma = 1;
  const auto steps = [](auto at) { return varo::tabulate(0, 0, -4, 4, [&](int, int j) { return at(j); }); };
  const dmatrix values = steps([](int j) { return j; }), lengths = steps([](int) { return 1; });
  // This is half a squared distance on top of 5000, so the density is the standard normal one,
  // with 1 / √(2π) = 0.3989 at its centre.
  const dmatrix objectives = steps([](int j) { return 5000 + 0.5 * j * j; });
  const auto plot_for = [&](double global_min) {
    std::ostringstream report;
    stdout_of([&] {
      normalize_posterior_distribution(0, dvector("{.9}"), report, 4, dvector(-4, 4), values, global_min, 0, objectives,
                                       dmatrix(), lengths, dmatrix());
    });
    return support::read_file("total.plt");
  };

  const std::string expected = plot_for(5000);
  EXPECT_TRUE(support::contains(expected, "\n 0 0.3989"));
  // Taken against the passed minimum, the exponentials would underflow to zero here, as
  // exp(-5000), and overflow in the next line, as exp(5000).
  EXPECT_EQ(plot_for(0), expected);
  EXPECT_EQ(plot_for(10000), expected);

  // plot_for holds lengths by reference and so sees the changed element.
  lengths(0, 2) = NAN;
  EXPECT_STOPS(plot_for(5000), 1, "Error -- the profile of total is not finite at step 2\n");
}

}  // namespace
