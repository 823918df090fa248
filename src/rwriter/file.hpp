#pragma once

// The R results file: one list, which R reads with dget(). Open the file, write objects, close the file.
//
// The writer never stops the program. An error closes the file, is logged in varo2r.log with a hint on standard output,
// and switches the writer off for the rest of the process.

class imatrix;
class ivector;

/// What to pass for an NA mask or a vector of names that is not used.
extern ivector dum_vector;
extern imatrix dum_matrix;

/// A positive numdigits selects scientific notation with that many decimals, for this file and later ones.
void open_r_file(const char* fname, int numdigits);

/// The same; elements of vectors, matrices and data frames that equal ismissing are written as NA.
void open_r_file(const char* fname, int numdigits, double ismissing);

/// The same, keeping the treatment of missing values as it is.
void do_open_r_file(const char* fname, int numdigits);

/// Every object must be closed, and there must be at least one.
void close_r_file();

/// A list holds the objects written until it is closed: at least one, each closed by then. Lists may nest.
void open_r_list(const char* name);
void close_r_list();

void wrt_r_comment(const char* text);

/// Enters an object in the current list; false when it may not be written. The description goes into messages.
bool reg_Rnames(const char* name, const char* description);

/// Each adds a name to those being gathered for the current object.
void add_colname(const char* name);
void add_rowname(const char* name);

/// Rewrites varo2r.log with all errors so far; when there are any, says so on standard output.
void write_errmsg();

namespace varo {

/// Whether the writer has met a file that it could not open or write.
bool r_file_failed();

}  // namespace varo
