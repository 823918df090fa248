#pragma once

#include "rwriter/values.hpp"

namespace varo::rwriter {
inline constexpr int no_shift = -999999;
}

/// A data frame has the rows start to stop, which may not be equal; with -1 for both, those of its first vector column.
/// writerow chooses their names: 0 R's own, 1 the row numbers, 2 to be supplied by wrt_r_namevector.
void open_r_df(const char* name, int start, int stop, int writerow);
void close_r_df();

/// A column of the numbers from start in steps of inc, NA beyond stop. With isna, na_vector is indexed by row number
/// and is not 0 where NA is wanted.
void wrt_r_df_col(const char* name, int start, int stop, int inc, bool isna = false, const int* na_vector = nullptr);

/// A column from an ivector, dvector or dvar_vector: element i goes to row i or, with a shift, the first element to the
/// row of that number. Other rows are NA, and with isna so are those where na_vector holds 1.
void wrt_r_df_col(const char* name, const varo::rwriter::vector_values& xx, int shift = varo::rwriter::no_shift,
                  bool isna = false, const int* na_vector = nullptr);

/// The same two; the mask applies if the latest isna was true.
void do_df_col_wrt_num(const char* name, int start, int stop, int inc, const int* na_vector);
void do_df_col_wrt_vec(const char* name, const varo::rwriter::vector_values& xx, int shift, const int* na_vector);
