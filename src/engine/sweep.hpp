#pragma once

#include <iosfwd>

class dvector;

/// Sweeps the tape backwards and empties it. g receives, from its first element on, the derivatives of the result
/// recorded last, which must be a scalar, with respect to the independent variables; nvar is their number, or 0.
/// An empty tape sets all of g to 0.
void gradcalc(int nvar, const dvector& g);

/// Writes one line of nvar derivatives for each dependent variable, then discards the recording.
void jacobcalc(int nvar, std::ostream& out);

/// Discards the recording: the tape, the saved data and the declarations of dependent variables.
void reset_gradient_stack();
