#pragma once

#include "framework/data/named.hpp"

/// The scalar that the minimisers drive down. A model declares exactly one.
class objective_function_value : public named_dvariable {
 public:
  objective_function_value() { pobjfun = this; }
  using named_dvariable::operator=;

  /// The objective constructed last.
  static inline objective_function_value* pobjfun = nullptr;

  /// The size of the largest gradient component at the end of the last minimisation.
  static inline double gmax = 0;

  static inline double fun_without_pen = 0;  ///< For a model's own use.
};
