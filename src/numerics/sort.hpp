#pragma once

#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"
#include "arrays/ivector.hpp"

// Ascending sorts. Equal keys may change their order, but do so in the same way at every call. The run stops when
// the segments waiting to be sorted, at two entries each, exceed stack_size; the default is enough for any vector.

/// A sorted copy of v, over v's range.
dvector sort(const dvector& v, int stack_size = 60);

/// The same; index, which must be as long as v, is shifted to v's range and tells where in v each element came from.
dvector sort(const dvector& v, ivector& index, int stack_size = 60);

/// A copy of m with its rows in the order of the column.
dmatrix sort(const dmatrix& m, int column, int stack_size = 60);
