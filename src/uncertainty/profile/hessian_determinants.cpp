// Log-determinants of the stored Hessian. A fault of its file is reported and never stops the run.

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "arrays/vector_math.hpp"
#include "framework/ad_comm.hpp"
#include "framework/driver/function_minimizer.hpp"
#include "framework/parameters/initial_params.hpp"
#include "numerics/lu.hpp"
#include "numerics/products.hpp"
#include "text/unformatted_streams.hpp"

namespace {

class hessian_reader {
 public:
  explicit hessian_reader(const std::string& open_failure) : in_(ad_comm::stage_file(".hes").c_str()) {
    if (!in_) std::cerr << open_failure << "\n";
    if (!(in_ >> size_)) size_ = 0;
  }

  int size() const { return size_; }

  /// Symmetrised; unallocated when it cannot be read.
  dmatrix read_matrix() {
    if (size_ != initial_params::nvarcalc()) {
      std::cout << "the number of independent variables is wrong in varofit.hes" << std::endl;
    }
    // The size may be anything, so the memory taken follows what the file really holds.
    std::vector<double> elements;
    const std::uint64_t count = std::int64_t{size_} * size_;
    for (double element = 0; elements.size() < count && in_ >> element;) elements.push_back(element);
    if (!in_ || size_ < 1) {
      std::cerr << "Error reading the hessian from file varofit.hes\n";
      return dmatrix();
    }
    auto next = elements.begin();
    return symmetrize(varo::tabulate(1, size_, 1, size_, [&next](int, int) { return *next++; }));
  }

 private:
  uistream in_;
  int size_ = 0;
};

}  // namespace

double function_minimizer::unrestricted_hess_determinant() {
  hessian_reader file("Error opening file " + ad_comm::stage_file(".hes") + " in unrestricted_hess_determinant");
  std::cout << "nvar =" << file.size() << std::endl;
  const dmatrix hessian = file.read_matrix();
  if (!hessian) return 0;

  int sign = 0;
  const double log_determinant = ln_det(hessian, sign);
  if (sign <= 0) std::cerr << "sgn = " << sign << "\nError Hessian is not positive definite\n";
  return log_determinant;
}

double function_minimizer::projected_hess_determinant(const dvector& g, int skip) {
  if (skip) return -50;
  const dmatrix hessian = hessian_reader("Error opening file varofit.hes").read_matrix();
  const int n = g.size();
  if (hessian.rowsize() != n) return 0;

  // P·H·P has the eigenvalue 0 along u; adding u·uᵀ makes that a 1, which leaves the product of the others.
  const dvector u = g / norm(g);
  const dmatrix projection = varo::tabulate(1, n, 1, n, [&u](int i, int j) { return (i == j) - u(i) * u(j); });
  dmatrix restricted = projection * hessian * projection;
  restricted += outer_prod(u, u);

  int sign = 0;
  const double log_determinant = ln_det(restricted, sign);
  if (sign < 1) std::cerr << "Error restricted Hessian is not positive definite\n";
  return log_determinant;
}
