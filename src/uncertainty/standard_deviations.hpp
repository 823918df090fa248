#pragma once

#include "framework/parameters/caller_storage.hpp"

/// A caller's matrix, or null. Where it has the room, row i receives the standard deviation of reported quantity i and
/// then its correlations with the quantities 1 to i; the rest is zeroed.
inline const dmatrix* GAUSS_varcovariance_matrix = nullptr;

/// Each makes m that matrix. It must last until the standard deviations have been reported.
inline void set_covariance_matrix(const dmatrix& m) { GAUSS_varcovariance_matrix = &m; }
inline void set_gauss_covariance_matrix(const dmatrix& m) { set_covariance_matrix(m); }
inline void set_covariance_matrix(const dll_data_matrix& m) { GAUSS_varcovariance_matrix = &m; }
inline void set_gauss_covariance_matrix(const dll_data_matrix& m) { set_covariance_matrix(m); }
