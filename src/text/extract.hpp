#pragma once

#include <istream>

namespace varo {

/// The standard extraction, except that a failure leaves the target as it was.
template <class T>
std::istream& extract(std::istream& in, T& target) {
  T value{};
  if (in >> value) target = value;
  return in;
}

}  // namespace varo
