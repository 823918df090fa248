#pragma once

#include <optional>

#include "arrays/dvector.hpp"

/// Gives value the integer after the option and returns the option's position. Returns -1 when the option is absent,
/// and also, after printing the message, when it has no value.
int get_option_number(const char* option, const char* message, int& value);

// The options that more than one part of the driver reads.
namespace varo {

/// The comma-separated numbers of the text, numbered from 1. Anything else in it stops the run.
dvector decode_list(const char* text);

// "-maxfn" and "-crit" each take such a list, one value per phase. Three places read them, each with its own warnings
// on standard error:
// - read_run_options(), before the estimation: runtime_evaluation_limits_text() and runtime_criteria_text() give the
//   list that replaces the model's per-phase limits, and warn "Wrong number of options to ..." of other than one value;
// - minimize(), at its start: first_evaluation_limit() and criterion_override() take the first value of each, and
//   warn "Usage -maxfn option needs ..." of values that are no usable list, and "Usage -crit option needs ..." of
//   those and of a missing value;
// - limited_memory_quasi_newton(), at each call: warn_of_unusable_criteria() once more.
// The quasi-Newton minimiser reads neither option; configure() gives it the override and the per-phase limits.

/// Such a list after "-maxfn"; nothing unless each of its items is a finite number, 0 or more.
std::optional<dvector> evaluation_limits_option();

/// The same of "-crit", whose numbers must be positive.
std::optional<dvector> criteria_option();

/// The text after "-maxfn" when it is the option's one value and a usable list; null otherwise. Warns when the option
/// is given with other than one value.
const char* runtime_evaluation_limits_text();

/// The same of "-crit".
const char* runtime_criteria_text();

/// The first of the "-maxfn" limits. Warns when the option's value is no usable list.
std::optional<int> first_evaluation_limit();

/// The first of the "-crit" criteria; 0 when there is none. Warns as warn_of_unusable_criteria() does.
double criterion_override();

/// Warns when "-crit" is given without such a list.
void warn_of_unusable_criteria();

/// The value of "-iprint". Warns when the option has none.
std::optional<int> report_interval_option();

/// The element of a list of per-phase limits that holds in the current phase.
double for_current_phase(const dvector& limits);

/// A limit on evaluations, truncated and held to the range of an int.
int evaluation_count(double limit);

}  // namespace varo
