#pragma once

#include <iosfwd>

class dvector;

/// One step of a console dialogue that compares a gradient with central differences of the function.
///
/// A call with ireturn 3 starts it for the gradient g at x, which it writes to "derivatives", largest component first.
/// It returns with ireturn 4 or 5 to have f evaluated at x and be called again, or with -1 when the user quits.
/// The run ends with status 0 after a check of all derivatives or at a step size of 0, and with status 1 when an answer
/// is missing or not a number.
void derch(double& f, const dvector& x, const dvector& g, int n, int& ireturn);

/// "ders.dat", the table of a check of all derivatives; null until one begins.
extern std::ofstream* pofs;
