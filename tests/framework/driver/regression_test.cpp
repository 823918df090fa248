/*
 * Fits random data with the program regression_fit and compares its binary estimates with a direct
 * solution of the same least-squares problem. The fixture writes the data file before each test, a
 * test runs the program, and the estimate files are read back as plain doubles. Each file is
 * expected to hold all 12 parameters, including those not yet freed. The order of columns in the
 * design must therefore match the order in which the program declares its parameters.
 */
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "arrays/io.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "numerics/random.hpp"
#include "support/support.hpp"

using support::contains;
using support::read_file;
using support::run_program;

namespace {

class Regression : public testing::Test {
 protected:
  static constexpr int n = 30;

  Regression() {
    // A fixed seed gives every test, and every run, the same data.
    const random_number_generator generator(7);
    x.fill_randn(generator);
    y.fill_randn(generator);
    for (int i = 1; i <= n; ++i) {
      // The groups go 2, 3, 1, 1 and repeat, so they are of unequal size.
      group(i) = i % 4 % 3 + 1;
      // This makes the first two columns correlated, so their coefficients can't be estimated one
      // at a time.
      x(i, 2) += x(i, 1);
      y(i) += 2 + x(i, 1) - 3 * x(i, 4) + group(i);
    }
    std::ostringstream data;
    // The program reads in exactly this order, and 17 digits make it see the same doubles as the
    // closed form.
    data << std::setprecision(17) << n << "\n" << x << "\n" << group << "\n" << y << "\n";
    support::write_file("regression_fit.dat", data.str());
  }

  /// The solution of the normal equations for the first count of the 12 parameters, with 0 for the rest.
  std::vector<double> least_squares(int count) const {
    // The three group effects sum to zero, so 12 parameters have only 11 free columns. A twelfth
    // would make the matrix below singular.
    const dmatrix design(1, n, 1, std::min(count, 11));
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= design.colmax(); ++j) {
        // The third group's effect is minus the sum of the others.
        design(i, j) = j == 1 ? 1 : j <= 9 ? x(i, j - 1) : (group(i) == j - 9) - (group(i) == 3);
      }
    }
    const dvector solution = inv(trans(design) * design) * (y * design);
    std::vector<double> estimates(solution.begin(), solution.end());
    // Padding stands for parameters still at 0: a count of 5 gives five estimates and seven zeros.
    // The last effect is then derived from the two before it.
    estimates.resize(12);
    estimates[11] = -estimates[9] - estimates[10];
    return estimates;
  }

  static std::vector<double> doubles_in(const std::string& name) {
    const std::string bytes = read_file(name);
    std::vector<double> values(bytes.size() / sizeof(double));
    // Copying the bytes avoids reading doubles through a character pointer that may not be aligned
    // for them.
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
  }

  static void expect_estimates(const std::string& name, const std::vector<double>& expected, double tolerance) {
    const std::vector<double> found = doubles_in(name);
    // A difference in length ends this helper at once, before the loop could index past the
    // shorter vector.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k], expected[k], tolerance) << name << " " << k;
  }

  dmatrix x{1, n, 1, 8};
  ivector group{1, n};
  dvector y{1, n};
};

TEST_F(Regression, EveryMinimiserReachesTheClosedFormOfEachPhase) {
  for (const std::string options : {"", "-lmn 5", "-simplex", "-hbf", "-gbs 400 -cbs 300"}) {
    SCOPED_TRACE(options);
    ASSERT_EQ(run_program("regression_fit", "-est " + options).status, 0);
    // The counts 2, 5 and 12 are the parameters active in phases 1, 2 and 3.
    expect_estimates("regression_fit.b01", least_squares(2), 1e-5);
    expect_estimates("regression_fit.b02", least_squares(5), 1e-5);
    expect_estimates("regression_fit.bar", least_squares(12), 1e-5);
  }
}

TEST_F(Regression, EitherEstimateFileRestartsTheFitWhereItEnded) {
  for (const auto& [written, read] : {std::pair{".par", ".pin"}, {".bar", ".bin"}}) {
    ASSERT_EQ(run_program("regression_fit", "-est").status, 0);
    const std::vector<double> estimates = doubles_in("regression_fit.bar");
    std::filesystem::rename(std::string("regression_fit") + written, std::string("regression_fit") + read);

    // The first fit met the model's criterion of 1e-6, so under the looser 1e-4 the restart should
    // have nothing left to do and keep its estimates to 1e-10.
    const auto restart = run_program("regression_fit", "-est -phase 3 -crit 1e-4");
    EXPECT_TRUE(contains(restart.out, "12 variables; iteration 0; function evaluation 0\n"));
    EXPECT_TRUE(contains(restart.out, "Exit code = 0;"));
    expect_estimates("regression_fit.bar", estimates, 1e-10);
    // Otherwise the next pair would find this starting file as well as its own.
    std::filesystem::remove(std::string("regression_fit") + read);
  }
}

TEST_F(Regression, AProgramInAnotherDirectoryKeepsItsFilesBesideIt) {
  namespace fs = std::filesystem;
  fs::create_directories("My.Dir");
  fs::create_directories("work");
  // The link's name, not that of the program behind it, must decide the file names, in lower case
  // and without .exe.
  fs::create_symlink(support::program_path("regression_fit"), "My.Dir/Fit.exe");
  fs::rename("regression_fit.dat", "My.Dir/fit.dat");
  ASSERT_EQ(support::run_command("cd work && ../My.Dir/Fit.exe -est").status, 0);
  expect_estimates("My.Dir/fit.bar", least_squares(12), 1e-5);

  std::vector<std::string> left;
  for (const auto& file : fs::directory_iterator("work")) {
    left.push_back(file.path().filename());
    EXPECT_EQ(file.file_size(), 0u);
  }
  // A directory is listed in no particular order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"eigv.rpt", "fmin.log", "variance"}));
}

}  // namespace
