/*
 * Builds a vector from a text that either lists numbers in braces or names a file of them. Both
 * ways split their input at white space into fields and decode each field with strtod, and a
 * faulty field stops the run with its element number. The vector is allocated only after the whole
 * input has been decoded, because its upper bound is the count of numbers.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "arrays/dvector.hpp"

namespace {

using varo::fatal;

constexpr int longest_field = 500;
constexpr const char* file_constructor = "dvector::dvector(char * filename)";

std::vector<std::string> fields_of(std::istream& in) {
  std::vector<std::string> fields;
  // The width goes back to 0 after each string is read, so it is set anew every time. A run of
  // more than 500 characters is split into several fields.
  for (std::string field; in >> std::setw(longest_field) >> field;) fields.push_back(field);
  return fields;
}

/// The number that a field starts with. What follows it is ignored unless it is a letter.
struct decoded_field {
  explicit decoded_field(const std::string& field) {
    char* end = nullptr;
    // strtod sets errno on an error but does not clear it on success, so an old ERANGE would look
    // like an overflow.
    errno = 0;
    value = std::strtod(field.c_str(), &end);
    // ERANGE can also mean underflow, hence the test for infinity. A field that spells out "inf"
    // sets no ERANGE and is accepted.
    overflowed = errno == ERANGE && std::isinf(value);
    rest = end;
    faulty = overflowed || field.empty() || std::isalpha(static_cast<unsigned char>(*end));
  }

  double value;
  bool overflowed;
  bool faulty;
  std::string rest;
};

[[noreturn]] void stop_at_field(const decoded_field& number, const std::string& file, const char* constructor,
                                std::size_t element, const std::string& offending) {
  fatal(1, number.overflowed ? "Overflow " : "", "Error decoding field ", file, " in ", constructor,
        " \nError occurred at element ", element, "\nOffending characters start with ", offending, "\n");
}

std::vector<double> numbers_in_braces(std::string text) {
  const std::size_t count = std::count(text.begin(), text.end(), ',') + 1;
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '{' || c == '}' || c == ','; }, ' ');
  std::istringstream in(text);
  std::vector<std::string> fields = fields_of(in);
  // The commas decide the length: "{1,,}" has two, so the single field 1 is repeated to give 1, 1,
  // 1, while "{1 2 3}" has none and keeps only the 1. "{}" leaves one empty field, which is faulty
  // and stops the run.
  fields.resize(count, fields.empty() ? "" : std::string(fields.back()));

  std::vector<double> numbers;
  for (const std::string& field : fields) {
    const decoded_field number(field);
    if (number.faulty) {
      stop_at_field(number, "", number.overflowed ? "dvector::dvector(char * )" : file_constructor, numbers.size() + 1,
                    field);
    }
    numbers.push_back(number.value);
  }
  return numbers;
}

std::vector<double> numbers_in_file(const std::string& name) {
  std::ifstream in(name);
  if (!in) fatal(1, "Error opening file ", name, " in dvector constructor ", file_constructor, "\n");
  const std::vector<std::string> fields = fields_of(in);
  // The loop in fields_of ends at the first failed read. Only the end of the file is a normal
  // reason for that.
  if (!in.eof()) {
    fatal(1, "Error reading file ", name, " in dvector constructor ", file_constructor,
          "\nError appears to have occurred at element", fields.size() + 1, "\nStream state is ", in.rdstate(), "\n");
  }

  std::vector<double> numbers;
  for (const std::string& field : fields) {
    const decoded_field number(field);
    if (number.faulty) stop_at_field(number, name, file_constructor, numbers.size() + 1, number.rest.substr(0, 4));
    numbers.push_back(number.value);
  }
  return numbers;
}

std::vector<double> numbers_given_by(const std::string& text) {
  const auto braces = std::count(text.begin(), text.end(), '{');
  if (braces != std::count(text.begin(), text.end(), '}')) {
    fatal(1, "Unbalanced braces in dvector::dvector(const char * s)\n", text, "\n");
  }
  if (braces > 1) fatal(1, "Only one level of braces allowed in dvector::dvector(const char * s)\n", text, "\n");
  return braces == 1 ? numbers_in_braces(text) : numbers_in_file(text);
}

}  // namespace

void dvector::allocate(const char* text) {
  const std::vector<double> numbers = numbers_given_by(text);
  // An empty file gives no numbers, and the range asked for is then 1..0.
  allocate_range(1, static_cast<int>(numbers.size()), /*empty_range_unallocates=*/false);
  std::copy(numbers.begin(), numbers.end(), begin());
}
