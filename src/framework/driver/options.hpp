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

/// Such a list after "-maxfn"; nothing unless each of its items is a finite number, 0 or more.
std::optional<dvector> evaluation_limits_option();

/// The same of "-crit", whose numbers must be positive.
std::optional<dvector> criteria_option();

/// Warns when "-crit" is given without such a list.
void warn_of_unusable_criteria();

/// The value of "-iprint". Warns when the option has none.
std::optional<int> report_interval_option();

/// The element of a list of per-phase limits that holds in the current phase.
double for_current_phase(const dvector& limits);

/// A limit on evaluations, truncated and held to the range of an int.
int evaluation_count(double limit);

}  // namespace varo
