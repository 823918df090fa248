#pragma once

#include <iosfwd>
#include <type_traits>
#include <utility>

#include "arrays/basic_vector.hpp"
#include "arrays/walk.hpp"

namespace varo {

struct ivector_traits : array_traits<int> {
  static constexpr const char* name = "ivector";
  static constexpr int empty_max = -1;
  static constexpr const char* no_memory = " Error trying to allocate memory for ivector\n";
};

/// Lets a template take whole numbers and objects that convert to one, where an int parameter would truncate a double.
template <class Number>
using if_whole = std::enable_if_t<std::is_integral_v<decltype(+std::declval<Number>())>, int>;

}  // namespace varo

using preivector = varo::subrange<ivector>;

/// A vector of ints with any index range. While unallocated its bounds are 1..-1, and so its size is -1.
class ivector : public varo::value_vector<ivector, varo::ivector_traits> {
 public:
  using value_vector::value_vector;
  ivector() = default;
  ivector(const ivector&) = default;
  ivector(ivector&&) = default;

  /// Truncates toward zero.
  ivector(const dvector& values);

  /// The values of a C array, numbered from 0.
  ivector(unsigned count, const long* values) { convert(count, values); }

  /// An unallocated vector comes to share the source's elements; an allocated one needs equal bounds and copies values.
  ivector& operator=(const ivector& source);
  ivector& operator=(int value);

  // Friends are found only through an ivector operand. A dvector converts to an ivector, so as free functions these
  // would compete with its own arithmetic.
  template <class Int, varo::if_whole<Int> = 0>
  friend ivector operator+(const ivector& u, const Int& k) {
    return varo::mapped(u, [&k](int x) { return x + k; });
  }
  template <class Int, varo::if_whole<Int> = 0>
  friend ivector operator+(const Int& k, const ivector& u) {
    return u + k;
  }
  template <class Int, varo::if_whole<Int> = 0>
  friend ivector operator-(const ivector& u, const Int& k) {
    return varo::mapped(u, [&k](int x) { return x - k; });
  }
  template <class Int, varo::if_whole<Int> = 0>
  friend ivector operator-(const Int& k, const ivector& u) {
    return varo::mapped(u, [&k](int x) { return k - x; });
  }

  /// Over the range of a, which b must cover.
  friend ivector operator+(const ivector& a, const ivector& b);
  friend ivector operator-(const ivector& a, const ivector& b);

  /// For adjoint code: push the position record, and the values, on the saved data.
  void save_ivector_position() const;
  void save_ivector_value() const;

  void write_on(std::ostream& out) const;
  void read_from(std::istream& in) const;
};

/// The sum of squares, wrapping at 32 bits.
int norm2(const ivector& u);

/// Zeroes the elements above the index level.
void clean(const ivector& u, int level);

/// 1 unless the bounds are exactly lb..ub.
int ivector_check(const ivector& u, int lb, int ub);
