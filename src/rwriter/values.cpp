/*
 * Copies vectors and matrices of several kinds into plain doubles, so that the writers need only
 * one code path, and prints single elements as R numbers or NA. The missing-value code and the
 * output file come from the shared state.
 */
#include "rwriter/values.hpp"

#include <cmath>

#include "arrays/dmatrix.hpp"
#include "arrays/imatrix.hpp"
#include "rwriter/state.hpp"
#include "variables/dvar_matrix.hpp"

bool test_missing(double num) { return std::fabs(num - varo::rwriter::state.missing) < varo::rwriter::epsilon; }

namespace varo::rwriter {
namespace {

double number_in(double x) { return x; }
double number_in(const prevariable& x) { return value(x); }

template <class Matrix>
std::vector<vector_values> rows_of(const Matrix& m) {
  std::vector<vector_values> rows;
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) rows.emplace_back(m(i));
  return rows;
}

}  // namespace

void write_number(double x) {
  if (std::isfinite(x)) {
    state.rfile << x;
  } else {
    // NaN is tested first because it fails x > 0 and would otherwise come out as -Inf.
    state.rfile << (std::isnan(x) ? "NaN" : x > 0 ? "Inf" : "-Inf");
  }
}

template <class Vector>
vector_values::vector_values(const Vector& v, bool integers) : indexmin_(v.indexmin()), integers_(integers) {
  for (int i = v.indexmin(); i <= v.indexmax(); ++i) values_.push_back(number_in(v(i)));
}

vector_values::vector_values(const ivector& v) : vector_values(v, true) {}
vector_values::vector_values(const dvector& v) : vector_values(v, false) {}
vector_values::vector_values(const dvar_vector& v) : vector_values(v, false) {}

bool vector_values::counts_as_missing(double x) const {
  // NaN and infinities keep their own names in the file and do not become NA.
  if (!state.writeNA || !std::isfinite(x)) return false;
  // A double also counts when it rounds to the code; rounding alone would miss a code of more than 6 digits.
  return test_missing(x) || (!integers_ && test_missing(convert<double>(x)));
}

void vector_values::write(long i, bool masked) const {
  // Indices outside the vector give NA, and the range is tested before values_[k] is read. A
  // matrix row shorter than the first is filled up this way.
  const long k = i - indexmin_;
  if (masked || k < 0 || k >= size() || counts_as_missing(values_[k])) {
    state.rfile << "NA";
  } else if (integers_) {
    // As a double at six digits, 1234567 would print as 1.23457e+06; the cast keeps every digit.
    state.rfile << static_cast<int>(values_[k]);
  } else {
    write_number(values_[k]);
  }
}

matrix_values::matrix_values(const imatrix& m) : rowmin(m.rowmin()), rows(rows_of(m)) {}
matrix_values::matrix_values(const dmatrix& m) : rowmin(m.rowmin()), rows(rows_of(m)) {}
matrix_values::matrix_values(const dvar_matrix& m) : rowmin(m.rowmin()), rows(rows_of(m)) {}

}  // namespace varo::rwriter
