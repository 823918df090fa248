#pragma once

#include <vector>

#include "engine/saved_data.hpp"

/// Where the recording stood when each of its dependent variables was declared.
class dependent_variables_information {
 public:
  struct position {
    long entries;
    DF_FILE::position saved_data;
  };

  explicit dependent_variables_information(int capacity) : max_num_dependent_variables(capacity) {}

  int depvar_count() const { return static_cast<int>(positions.size()); }

  const int max_num_dependent_variables;
  std::vector<position> positions;
};

/// Assigns x to dep and declares it the next dependent variable, for jacobcalc.
const prevariable& operator<<(const prevariable& dep, const prevariable& x);
