#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <vector>

#include "arrays/dvector.hpp"
#include "engine/array_memory.hpp"
#include "engine/independents.hpp"
#include "engine/scalar_functions.hpp"
#include "engine/sweep.hpp"
#include "support/support.hpp"

namespace engine_test {

using numbers = std::vector<double>;

/// Independent variables in the array memory, numbered from 0.
class point {
 public:
  explicit point(const numbers& values) : piece_(varo::take_piece(values.size())) {
    for (std::size_t k = 0; k < values.size(); ++k) piece_->cells()[k].x = values[k];
    varo::register_independents(piece_->cells(), values.size());
  }
  point(const point&) = delete;
  ~point() { varo::release_piece(piece_); }

  prevariable operator[](int k) const { return prevariable(piece_->cells() + k); }

 private:
  arr_link* piece_;
};

/// Sweeps, and returns the derivatives with respect to all the registered variables.
inline numbers gradient() {
  const int nvar = static_cast<int>(gradient_structure::NVAR);
  const dvector g(3, nvar + 2);
  gradcalc(nvar, g);
  return numbers(&g(3), &g(3) + nvar);
}

inline long tape_size() { return gradient_structure::GRAD_STACK1->size(); }

/// While it exists, a write that would make any file longer than the limit comes up short.
class file_size_limit {
 public:
  explicit file_size_limit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &usual_);
    const rlimit lowered{bytes, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~file_size_limit() { setrlimit(RLIMIT_FSIZE, &usual_); }

 private:
  rlimit usual_;
};

/// Puts the engine's static settings back after each test.
class fixture : public testing::Test {
 protected:
  using engine = gradient_structure;

  ~fixture() override {
    structure.reset();
    engine::no_derivatives = engine::save_var_flag = 0;
    engine::NUM_RETURN_ARRAYS = rings_;
    engine::RETURN_ARRAYS_SIZE = slots_;
    engine::CMPDIF_BUFFER_SIZE = saved_bytes_;
    engine::GRADSTACK_BUFFER_SIZE = entries_;
    engine::MAX_NVAR_OFFSET = independents_;
    engine::MAX_DLINKS = cells_;
    engine::NUM_DEPENDENT_VARIABLES = dependents_;
  }

  /// Builds a new structure with buffers of these sizes.
  void start(long tape_entries, long saved_data_bytes) {
    structure.reset();
    engine::set_GRADSTACK_BUFFER_SIZE(tape_entries);
    engine::set_CMPDIF_BUFFER_SIZE(saved_data_bytes);
    structure.emplace();
  }
  void start() { start(entries_, saved_bytes_); }

  std::optional<gradient_structure> structure;

 private:
  const int rings_ = engine::NUM_RETURN_ARRAYS;
  const int slots_ = engine::RETURN_ARRAYS_SIZE;
  const long saved_bytes_ = engine::CMPDIF_BUFFER_SIZE;
  const long entries_ = engine::GRADSTACK_BUFFER_SIZE;
  const unsigned independents_ = engine::MAX_NVAR_OFFSET;
  const int cells_ = engine::MAX_DLINKS;
  const int dependents_ = engine::NUM_DEPENDENT_VARIABLES;
};

/// The same with a structure of the default sizes.
class running_fixture : public fixture {
 protected:
  running_fixture() { start(); }
};

}  // namespace engine_test
