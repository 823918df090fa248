#pragma once

#include "rwriter/file.hpp"
#include "rwriter/values.hpp"

/// Writes an ivector, dvector or dvar_vector as an object. With isna, the elements whose counterparts in na_vector are
/// not 0 are NA. The mask, and the names if any, must be as long as the vector; their index ranges do not matter.
void wrt_r_complete_vector(const char* name, const varo::rwriter::vector_values& xvec, bool isna = false,
                           const ivector& na_vector = dum_vector);
void wrt_r_complete_vector(const char* name, const varo::rwriter::vector_values& xvec, const ivector& namevec,
                           bool isna = false, const ivector& na_vector = dum_vector);

/// The three steps of the above. The names apply unless name_flag is 0; the mask does if the latest isna was true.
void open_r_complete_vector(const char* name);
void do_wrt_r_complete_vector(const varo::rwriter::vector_values& xvec, int name_flag, const ivector& name_vector,
                              const ivector& na_vector);
void close_r_complete_vector();
