#pragma once

#include <type_traits>

#include "engine/dvariable.hpp"

// Scalar operations return their results in the slots of a ring. A result lasts until RETURN_ARRAYS_SIZE more have been
// made in the same ring, so one that is to be kept is copied into a dvariable.

/// The bracket around the work of a function that makes many results. Inside it they come from a fresh ring, and so
/// cannot overwrite those that its caller is still holding. Unbalanced calls stop the run with status 24.
void RETURN_ARRAYS_INCREMENT();
void RETURN_ARRAYS_DECREMENT();

namespace varo {

/// That bracket, around a scope.
class return_bracket {
 public:
  return_bracket() { RETURN_ARRAYS_INCREMENT(); }
  return_bracket(const return_bracket&) = delete;
  return_bracket& operator=(const return_bracket&) = delete;
  ~return_bracket() { RETURN_ARRAYS_DECREMENT(); }
};

/// The argument itself or, if it is a function, what it returns.
template <class Argument>
[[gnu::always_inline]] inline auto evaluated(Argument argument) {
  if constexpr (std::is_invocable_v<Argument>) {
    return argument();
  } else {
    return argument;
  }
}

/// Takes the next slot, stores the value in it and records the entry, whose arguments are those of grad_stack::append.
/// A multiplier given as a function is computed only while recording.
template <class... Arguments>
[[gnu::always_inline]] inline prevariable& record_result(double value, adjoint_function f, Arguments... arguments) {
  dvariable* slot = gradient_structure::RETURN_PTR + 1;
  if (slot > gradient_structure::MAX_RETURN) slot = gradient_structure::MIN_RETURN;
  gradient_structure::RETURN_PTR = slot;
  slot->xval() = value;
  if (recording()) grad_stack::append(f, slot->xadr(), evaluated(arguments)...);
  return *slot;
}

/// The same for a function of the one variable x.
template <class Slope>
[[gnu::always_inline]] inline prevariable& record_unary(const prevariable& x, double value, Slope slope) {
  return record_result(value, default_evaluation, address(x), slope, nullptr, 0.0);
}

}  // namespace varo
