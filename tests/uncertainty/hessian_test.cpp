/*
 * Runs the stationary_point program on a quadratic form of two parameters and checks the Hessian,
 * its inverse and the eigenvalue report that it leaves in files. The form "a,b,c" stands for the
 * Hessian {a, b; b, c}, so the expected numbers can be worked out by hand. Other tests feed the
 * program a saddle point, a parameter without effect or a stored Hessian, and look at its exit
 * status and messages.
 */
#include <cmath>

#include "arrays/io.hpp"
#include "support/support.hpp"

using namespace support;

namespace {

constexpr const char* not_positive_definite = "\nHessian does not appear to be positive definite\n";

outcome run_form(const std::string& form, const std::string& options = "") {
  write_file("stationary_point.dat", "");
  return run_program("stationary_point", "-form '{" + form + "}' " + options);
}

void expect_near(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-8) << k;
}

void expect_matrix_file(const char* name, const std::vector<double>& matrix, int flag) {
  // A count and a flag of four bytes each, four matrix elements and two scales make 56 bytes, so
  // nothing else may be in the file.
  EXPECT_EQ(read_file(name).size(), 8u + 8 * 4 + 8 * 2);
  uistream in(name);
  int count_in_file = 0, flag_in_file = -1;
  const dvector elements(1, 4), scale(1, 2);
  in >> count_in_file >> elements >> flag_in_file >> scale;
  EXPECT_EQ(count_in_file, 2);
  expect_near({elements.begin(), elements.end()}, matrix);
  EXPECT_EQ(flag_in_file, flag);
  expect_near({scale.begin(), scale.end()}, {1, 1});
}

}  // namespace

TEST(Hessian, AndItsInverseAreWrittenWithTheTransformAndTheScale) {
  const outcome run = run_form("2,1,2", "-hbf");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.out, "Estimating row 1 out of 2 for hessian\nEstimating row 2 out of 2 for hessian\n"));
  expect_matrix_file("varofit.hes", {2, 1, 1, 2}, 1);
  // The determinant is 2·2 - 1·1 = 3, so the inverse has 2/3 on the diagonal and -1/3 beside it.
  expect_matrix_file("varofit.cov", {2. / 3, -1. / 3, -1. / 3, 2. / 3}, 1);
  // The eigenvalues of {2, 1; 1, 2} are 2 - 1 and 2 + 1.
  EXPECT_EQ(read_file("stationary_point.eva"), "    1.000000000    3.000000000\n");
}

TEST(Hessian, EigenvectorsAndTheCorrelationFactorAreReportedOnRequest) {
  ASSERT_EQ(run_form("2,1,2", "-eigvec -cross").status, 0);
  const std::vector<std::string> lines = lines_of(read_file("stationary_point.eva"));
  ASSERT_EQ(lines.size(), 16u);
  for (int k = 0; k < 2; ++k) {
    const double eigenvalue = numbers_in(lines[1]).at(k);
    const std::vector<double> v = numbers_in(lines[2 + k]);
    // Multiplying by the Hessian must scale the vector by its eigenvalue. This holds for either
    // sign of the vector, which is why its elements are not compared directly.
    expect_near({2 * v.at(0) + v.at(1), v[0] + 2 * v[1]}, {eigenvalue * v[0], eigenvalue * v[1]});
    expect_near(numbers_in(lines[4 + k]), {eigenvalue, 1});
  }
  EXPECT_EQ(lines[7], "  e(i)*e(j) ");
  expect_near(numbers_in(lines[8] + lines[9]), {1, 0, 0, 1});
  EXPECT_EQ(lines[10], "choleski decomp of correlation");
  // The correlation is (-1/3) / (2/3) = -0.5, and the second row of its factor has length one:
  // 0.25 + 0.75 = 1.
  expect_near(numbers_in(lines[11] + lines[12]), {1, 0, -0.5, std::sqrt(0.75)});
  EXPECT_EQ(lines[13], "parameterization of choleski decomnp of correlation");
  // The second row is divided by its diagonal element, which turns -0.5 into about -0.577 and the
  // diagonal into 1.
  expect_near(numbers_in(lines[14] + lines[15]), {1, -0.5 / std::sqrt(0.75), 1});
}

TEST(Hessian, ASaddlePointStopsTheRunWithoutACovariance) {
  for (const std::string options : {"", "-eigvec", "-spmin", "-spmin -lmn 3", "-spmin -maxfn 0"}) {
    SCOPED_TRACE(options);
    // The eigenvalues of {1, 2; 2, 1} are 3 and -1, so the point is a minimum in one direction and
    // a maximum in the other.
    const outcome run = run_form("1,2,1", options);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.out, "\nWarning -- Hessian does not appear to be positive definite\n"));
    EXPECT_TRUE(contains(run.out, not_positive_definite));
    EXPECT_EQ(lines_of(read_file("stationary_point.eva")).size(), options.empty() ? 1u : 6u);
    EXPECT_FALSE(file_exists("varofit.cov") || file_exists("stationary_point.std"));
  }
}

TEST(Hessian, OneThatIsNotANumberStopsTheRun) {
  // The form alone has the identity as its Hessian, so the failure comes in through the -edge
  // option.
  const outcome run = run_form("1,0,1", "-edge");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.out, not_positive_definite));
}

TEST(Hessian, AParameterWithoutEffectIsPointedOut) {
  EXPECT_TRUE(contains(run_form("1,0,0").err,
                       " Hessian is 0 in row 2\n This means that the derivative if probably identically 0  for this "
                       "parameter\n"));
}

TEST(Hessian, AStoredOneIsSymmetrisedAndMustFitTheModel) {
  const auto run_with = [](int count, const char* numbers) {
    // The temporary stream closes at the end of this statement, before the program opens the file.
    uostream("varofit.hes") << count << dvector(numbers);
    return run_form("1,0,1", "-sdonly");
  };
  // The unequal elements 0 and 2 are averaged to 1, which gives {2, 1; 1, 2} and the eigenvalues 1
  // and 3. The file ends before the scale; that is reported but does not stop the run.
  outcome run = run_with(2, "{2,0,2,2}");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Error reading sscale in routine hess_inv()\n");
  expect_near(numbers_in(read_file("stationary_point.eva")), {1, 3});

  // Three numbers fill the first row and only half of the second.
  run = run_with(2, "{2,0,2}");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error reading line 2 of the hessian in routine hess_inv()\n");

  run = run_with(3, "{2,0,0,2,2,0,0,0,2}");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Number of active variables in file mod_hess.rpt is wrong\n");
}

TEST(Hessian, IsLeftOutOnRequest) {
  for (const char* options : {"-est", "-nohess", "-noest"}) {
    SCOPED_TRACE(options);
    // The form is positive definite and gives a Hessian in the first test, so a file absent here
    // is absent because of the option.
    EXPECT_EQ(run_form("2,1,2", options).status, 0);
    EXPECT_FALSE(file_exists("varofit.hes") || file_exists("stationary_point.std"));
  }
}
