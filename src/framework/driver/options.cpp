/*
 * Turns the text of command-line options into numbers that the driver can use. A list is first
 * checked item by item and only then decoded, so a bad one becomes an empty optional rather than a
 * stopped run. The functions for "-maxfn" and "-crit" share that path and differ in the numbers
 * they accept and the warnings they print. Nothing is kept between calls, so each call looks the
 * option up again and may repeat its warning.
 */
#include "framework/driver/options.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "base/command_line.hpp"
#include "base/hooks.hpp"
#include "framework/parameters/initial_params.hpp"

namespace {

/// Tested before the list is decoded, which would stop the run at an item that is no number.
template <class Test>
bool is_list_of_numbers(std::string text, Test acceptable) {
  // Commas become blanks, so "100,,200" reads as the two items 100 and 200.
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream items(text);
  bool any = false;
  for (std::string item; items >> item; any = true) {
    char* end = nullptr;
    const double number = std::strtod(item.c_str(), &end);
    // An item must be used up to its end, which refuses "12x". The finite test is needed because
    // strtod also accepts "inf" and "nan".
    if (*end != '\0' || !std::isfinite(number) || !acceptable(number)) return false;
  }
  // A text with no items at all is not a list.
  return any;
}

template <class Test>
std::optional<dvector> list_after(const char* name, Test acceptable) {
  const varo::option option(name);
  if (option.count() == 0 || !is_list_of_numbers(option.word(), acceptable)) return std::nullopt;
  return varo::decode_list(option.word());
}

/// Whether the option is given with one value. Any other number of values draws a warning.
bool has_one_value(const varo::option& given, const char* name_in_warning) {
  if (given && given.count() != 1) {
    std::cerr << "Wrong number of options to " << name_in_warning << " -- must be 1 you have " << given.count() << "\n";
  }
  return given.count() == 1;
}

}  // namespace

int get_option_number(const char* option, const char* message, int& value) {
  int count = 0;
  const int position = option_match(varo::command_argc, varo::command_argv, option, count);
  if (position < 0) return position;
  // value is assigned only in this branch, so a caller's default survives a negative result.
  if (count > 0) {
    value = varo::leading_integer(varo::command_argv[position + 1]);
    return position;
  }
  if (ad_printf) {
    ad_printf("%s\n", message);
  } else {
    std::cerr << message << "\n";
  }
  return -1;
}

namespace varo {

dvector decode_list(const char* text) { return dvector(("{" + std::string(text) + "}").c_str()); }

std::optional<dvector> evaluation_limits_option() {
  return list_after("-maxfn", [](double limit) { return limit >= 0; });
}

std::optional<dvector> criteria_option() {
  return list_after("-crit", [](double criterion) { return criterion > 0; });
}

const char* runtime_evaluation_limits_text() {
  const option given("-maxfn");
  // This spelling is part of the warning's fixed text.
  return has_one_value(given, "-mafxn") && evaluation_limits_option() ? given.word() : nullptr;
}

const char* runtime_criteria_text() {
  const option given("-crit");
  return has_one_value(given, "-crit") && criteria_option() ? given.word() : nullptr;
}

std::optional<int> first_evaluation_limit() {
  if (const auto limits = evaluation_limits_option()) return evaluation_count((*limits)(1));
  if (option("-maxfn").count() > 0) std::cerr << "Usage -maxfn option needs positive integer  -- ignored\n";
  return std::nullopt;
}

// 0 can stand for "none" because criteria_option() accepts only positive numbers; configure()
// relies on this.
double criterion_override() {
  warn_of_unusable_criteria();
  const auto criteria = criteria_option();
  return criteria ? (*criteria)(1) : 0;
}

void warn_of_unusable_criteria() {
  const option given("-crit");
  if (!given || criteria_option()) return;
  std::cerr << "Usage -crit option needs " << (given.count() > 0 ? "positive " : "") << "number  -- ignored\n";
}

std::optional<int> report_interval_option() {
  const option given("-iprint");
  if (given.count() > 0) return given.integer();
  if (given) std::cerr << "Usage -iprint option needs integer  -- ignored\n";
  return std::nullopt;
}

// A list shorter than the phases goes on with its last element: with three elements, phase 5 takes
// the third.
double for_current_phase(const dvector& limits) {
  return limits(std::clamp(initial_params::current_phase, limits.indexmin(), limits.indexmax()));
}

int evaluation_count(double limit) { return limit > 0 ? static_cast<int>(std::min<double>(limit, INT_MAX)) : 0; }

}  // namespace varo
