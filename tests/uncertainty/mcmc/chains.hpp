/*
 * Runs the posteriors program with an empty data file and turns its output into plain vectors of
 * doubles that tests can compare. The binary draws are split into one series for each parameter,
 * the text report is cut into sections by heading, and small statistics functions summarise the
 * series.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/support.hpp"

// Running the models of programs/posteriors.cpp, and reading what they write without the library's help.
namespace chains {

using numbers = std::vector<double>;

inline support::outcome run(const std::string& options, const std::string& input = "") {
  support::write_file("posteriors.dat", "");
  return support::run_program("posteriors", options, input);
}

/// A run that must succeed.
inline support::outcome sample(const std::string& options, const std::string& input = "") {
  const support::outcome result = run(options, input);
  // An expectation does not end the function, so the caller still gets the outcome after a failed
  // run.
  EXPECT_EQ(result.status, 0) << options << '\n' << result.err;
  return result;
}

inline void expect_failure(const std::string& options, const std::string& message) {
  const support::outcome result = run(options);
  EXPECT_EQ(result.status, 1) << options;
  EXPECT_TRUE(support::contains(result.err, message)) << options;
}

// The count is copied as four bytes in the machine's own order.
inline std::string bytes_of(std::int32_t count) { return {reinterpret_cast<const char*>(&count), sizeof count}; }

inline std::string bytes_of(const numbers& values) {
  return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double)};
}

inline numbers doubles_in(const std::string& bytes) {
  numbers values(bytes.size() / sizeof(double));
  // Copying bytes avoids any demand on the string's alignment, and the check keeps a null pointer
  // of an empty vector away from memcpy.
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
  return values;
}

/// For each parameter, its values in the ".psv" file, whose states must have the given length.
inline std::vector<numbers> saved_draws(int length) {
  const std::string bytes = support::read_file("posteriors.psv");
  // The file starts with the state length as a four-byte integer, followed by the states one after
  // another. A file shorter than four bytes makes the later substr throw.
  EXPECT_EQ(bytes.substr(0, 4), bytes_of(length));
  EXPECT_EQ((bytes.size() - 4) % (length * sizeof(double)), 0u);
  const numbers values = doubles_in(bytes.substr(4));
  std::vector<numbers> draws(length);
  // With a length of 2, the values a0 b0 a1 b1 become the series {a0, a1} and {b0, b1}.
  for (std::size_t i = 0; i < values.size(); ++i) draws[i % length].push_back(values[i]);
  return draws;
}

inline double mean_of(const numbers& x) { return std::accumulate(x.begin(), x.end(), 0.0) / x.size(); }

inline double covariance_of(const numbers& x, const numbers& y) {
  const double x_mean = mean_of(x), y_mean = mean_of(y);
  double total = 0;
  for (std::size_t i = 0; i < x.size(); ++i) total += (x[i] - x_mean) * (y[i] - y_mean);
  // The total is divided by the number of values, not by one less. The second series must be at
  // least as long as the first.
  return total / x.size();
}

inline double deviation_of(const numbers& x) { return std::sqrt(covariance_of(x, x)); }

/// The numbers between the heading and the next one in the ".hst" file.
inline numbers hst_section(const std::string& heading) {
  const std::string text = support::read_file("posteriors.hst");
  // The line break keeps a heading from matching a longer one that merely begins with it.
  const std::size_t start = text.find(heading + "\n");
  if (start == std::string::npos) throw std::runtime_error("no heading " + heading);
  const std::size_t body = start + heading.size();
  // After the last section find returns npos; the count is then still larger than the rest of the
  // text, and substr stops at its end.
  return support::numbers_in(text.substr(body, text.find('#', body) - body));
}

}  // namespace chains
