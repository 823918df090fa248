#pragma once

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scalar_io.hpp"

class dmatrix;
class dvar_matrix;
class dvar_vector;
class dvector;
class imatrix;
class ivector;

/// Whether the number lies within 1e-6 of the missing-value code.
bool test_missing(double num);

/// Converts to a number or a string through text, so a double keeps 6 significant digits. A char* result is valid until
/// the next such call.
template <class Target, class Source>
Target convert(const Source& t) {
  std::stringstream text;
  text << t;
  if constexpr (std::is_same_v<Target, char*>) {
    static std::string kept;
    kept = text.str();
    return kept.data();
  } else if constexpr (std::is_class_v<Target>) {
    return text.str().c_str();
  } else {
    Target result{};
    text >> result;
    return result;
  }
}

namespace varo::rwriter {

/// Writes a double in the file's number format, or R's name for it when it is not finite.
void write_number(double x);

/// The values of a vector of any kind. Pass the vector itself wherever this is asked for.
class vector_values {
 public:
  vector_values(const ivector& v);
  vector_values(const dvector& v);
  vector_values(const dvar_vector& v);

  int indexmin() const { return indexmin_; }
  int indexmax() const { return indexmin_ + (size() - 1); }
  int size() const { return static_cast<int>(values_.size()); }

  /// Writes element i, or NA when it is masked, counts as missing or does not exist.
  void write(long i, bool masked) const;

 private:
  template <class Vector>
  vector_values(const Vector& v, bool integers);

  bool counts_as_missing(double x) const;

  int indexmin_;
  bool integers_;
  std::vector<double> values_;
};

/// The same for a matrix.
struct matrix_values {
  matrix_values(const imatrix& m);
  matrix_values(const dmatrix& m);
  matrix_values(const dvar_matrix& m);

  int rowmin;
  std::vector<vector_values> rows;
};

}  // namespace varo::rwriter
