#pragma once

#include <string>

class ivector;

// Names for the rows or columns of the open matrix, or the rows of the open data frame. Their number must fit. A data
// frame that takes its rows from its first column is given its names after that column.

/// The elements start to stop of the vector. A stop of 0 means the last; 0 for both means all.
void wrt_r_namevector(const ivector& rowvec, int start, int stop);
void do_wrt_r_namevector(const ivector& rowvec, int start, int stop);

/// The numbers from start to at most stop, in positive steps of inc.
void wrt_r_namevector(int start, int stop, int inc);
void do_wrt_r_numvector(int start, int stop, int inc);

/// What such numbers would name: "row" or "col"; or "error", which has then been recorded.
std::string check_rownames(int start, int stop, int inc);
