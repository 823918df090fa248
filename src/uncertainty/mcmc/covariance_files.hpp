#pragma once

#include "arrays/dmatrix.hpp"

class adstring;

// The files from which a chain takes the covariance of its proposals. Each reader fills a matrix that has the rows and
// columns 1..n, and stops the run with status 1 when its file is missing, short or for another number of parameters.

/// Reads the covariance file, with the transform flag and the n slopes that belong to its coordinates.
void read_covariance_matrix(const dmatrix& covariance, int n, int& hybrid_bounded_flag, const dvector& scale);

/// The slopes alone, however many the covariance file has; n receives their number.
dvector read_old_scale(int& n);

/// The inverse of the Hessian file's matrix, or with from_joint_file the matrix of the ".bgs" file, with its strong
/// correlations weakened: the more, the smaller the factor, which outside (0, 1) counts as 0.5. Logs to "corrtest".
void read_hessian_matrix_and_scale1(int n, const dmatrix& covariance, double factor, int from_joint_file);

/// The inverse of the Hessian after its diagonal is divided by the powers of 10 whose positive exponents the ".bvs"
/// file lists. Stops the run when that leaves a negative eigenvalue.
void read_hessian_matrix_and_scale(int n, const dmatrix& covariance, const dvector& unused);

/// The ".ecm" file holds the covariance of a chain's states. It is named after the program, whatever name is passed.
void read_empirical_covariance_matrix(int n, const dmatrix& covariance, const adstring& program_name);
void write_empirical_covariance_matrix(int draws, const dvector& sum_of_states, const dmatrix& sum_of_outer_products,
                                       const adstring& program_name);

namespace varo {

/// The slopes that belong to the coordinates of the Hessian file.
void read_hessian_slopes(const dvector& slopes);

/// Reads the ".bgs" file: the joint covariance of the parameters and the random effects.
void read_joint_covariance(int n, const dmatrix& covariance);

/// Writes the eigenvalues in ascending order as a line of standard output.
void print_eigenvalues(const dmatrix& covariance);

}  // namespace varo
