/*
 * Gives tests of parameters and data items a clean set of the library's global registries, plus
 * helpers that turn those registries into plain lists of numbers. A test may first supply data or
 * starting values, then allocates its objects, which register themselves in order. The flat-vector
 * helpers read them back in that order, on the internal or the external scale. On destruction the
 * fixture resets the globals, since they would otherwise carry over into the next test.
 */
#pragma once

#include "framework/ad_comm.hpp"
#include "framework/data/data_items.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/parameters/kinds.hpp"
#include "framework/parameters/report_quantities.hpp"
#include "variables/variables_fixture.hpp"

namespace objects_test {

using namespace variables_test;

constexpr double pi = 3.14159265358979324;

inline dvector vector_of(const numbers& values) { return constants(1, values); }
inline ivector integers(const numbers& values) { return vector_of(values); }

inline void expect_near(const numbers& actual, const numbers& expected, double tolerance = 1e-12) {
  // A size mismatch returns from this helper before the loop could index past the shorter list,
  // but the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i + 1;
}

/// The contents of an unformatted file of doubles.
inline std::string bytes_of(const numbers& values) {
  return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
}

/// A flat vector for the current phase, whose entries are not numbers until they are written.
inline dvector flat_vector() {
  // The length depends on the current phase. An entry that a call leaves out stays not-a-number
  // and so fails any comparison for equality or nearness.
  dvector x(1, initial_params::nvarcalc());
  return x = std::nan("");
}

inline dvector internal_values() {
  const dvector x = flat_vector();
  initial_params::xinit(x);
  return x;
}

inline numbers external_values() {
  const dvector x = flat_vector();
  initial_params::copy_all_values(x, 1);
  return listed(x);
}

/// A running engine and empty registries, for objects that a test declares without a model around them.
class fixture : public running_fixture {
 protected:
  fixture() {
    engine::set_YES_SAVE_VARIABLES_VALUES();
    ad_comm::adprogram_name = "model";
  }

  ~fixture() override {
    forget_parameters();
    initial_params::mc_phase = initial_params::straight_through_flag = engine::Hybrid_bounded_flag = 0;
    stddev_params::num_stddev_params = stddev_params::num_stddev_number_params = 0;
    likeprof_params::num_likeprof_params = 0;
    // The streams are members and die after this body, so the global pointers to them are cleared
    // here.
    ad_comm::global_datafile = ad_comm::global_parfile = nullptr;
    ad_comm::global_bparfile = nullptr;
  }

  // Lets one test register a second set of objects from position zero. Objects from the first set
  // stay alive but are no longer listed.
  static void forget_parameters() {
    initial_params::num_initial_params = initial_params::varsptr.current = 0;
    initial_params::current_phase = initial_params::max_number_phases = 1;
  }

  void give_data(const std::string& text) { ad_comm::global_datafile = open(data_, "model.dat", text); }
  void give_text_start(const std::string& text) { ad_comm::global_parfile = open(text_start_, "model.pin", text); }
  void give_binary_start(const std::string& bytes) {
    ad_comm::global_bparfile = open(binary_start_, "model.bin", bytes);
  }

 private:
  template <class Stream>
  static Stream* open(std::optional<Stream>& stream, const char* name, const std::string& contents) {
    // The file has to exist with its contents before the stream opens it. A repeated call replaces
    // the earlier stream, and the returned pointer stays valid only until then or until the
    // fixture ends.
    support::write_file(name, contents);
    return &stream.emplace(name);
  }

  std::optional<cifstream> data_, text_start_;
  std::optional<uistream> binary_start_;
};

}  // namespace objects_test
