/*
 * Assigns vectors and matrices while declaring their elements dependent: a matrix passes its rows
 * to the vector operator, and a vector passes its elements to the scalar one.
 */
#include "variables/dependents.hpp"

namespace {

template <class Array>
const Array& declare_parts(const Array& dep, const Array& x, const char* mismatch) {
  // Tested first, so a mismatch at this level declares no part.
  varo::require_same_range(dep, x, 21, mismatch);
  for (int i = dep.indexmin(); i <= dep.indexmax(); ++i) dep[i] << x[i];
  return dep;
}

}  // namespace

const dvar_vector& operator<<(const dvar_vector& dep, const dvar_vector& x) {
  return declare_parts(
      dep, x, " Incompatible bounds in dvar_vector& operator << (BOR_CONST dvar_vector& v1,_CONST dvar_vector& v2)\n");
}

const dvar_matrix& operator<<(const dvar_matrix& dep, const dvar_matrix& x) {
  return declare_parts(
      dep, x, " Incompatible bounds in dvar_matrix& operator << (BOR_CONST dvar_matrix& v1,_CONST dvar_matrix& v2)\n");
}
