#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "arrays/higher_arrays.hpp"
#include "arrays/walk.hpp"
#include "engine/dvariable.hpp"
#include "framework/data/name_tag.hpp"
#include "variables/higher_arrays.hpp"

namespace varo {

/// A scalar or a container with a name. All of the container's operations apply.
template <class Container>
class named : public Container, public model_name_tag {
 public:
  named() = default;
  named(const named&) = default;

  /// Takes the arguments of any of the container's own forms of allocate(), then the name. A bound may be a data item.
  template <class... Arguments>
  void allocate(const Arguments&... arguments) {
    if constexpr ((std::is_convertible_v<const Arguments&, const char*> || ...)) {
      allocate_and_name<sizeof...(Arguments) - 1>(std::tie(arguments...));
    } else {
      Container::allocate(plain_bound(arguments)...);
    }
  }

  /// Assigns whatever the container takes. The name stays.
  template <class Source>
  named& operator=(const Source& source) {
    Container::operator=(source);
    return *this;
  }
  named& operator=(const named& source) { return operator=<Container>(source); }

 protected:
  /// The first Count members of the tuple are the bounds, and its last is the name.
  template <std::size_t Count, class Tuple>
  void allocate_and_name(const Tuple& arguments) {
    if constexpr (Count != 0 || rank_of<Container> != 0) {
      allocate_container(arguments, std::make_index_sequence<Count>());
    }
    model_name_tag::allocate(std::get<std::tuple_size_v<Tuple> - 1>(arguments));
  }

 private:
  template <class Tuple, std::size_t... I>
  void allocate_container(const Tuple& arguments, std::index_sequence<I...>) {
    Container::allocate(plain_bound(std::get<I>(arguments))...);
  }

  /// A data item is two conversions away from an index_type, which is one more than a call makes.
  template <class Bound>
  static decltype(auto) plain_bound(const Bound& bound) {
    if constexpr (is_plain_bound<Bound>) {
      return static_cast<int>(bound);
    } else {
      return bound;
    }
  }
};

}  // namespace varo

using named_dvariable = varo::named<dvariable>;
using named_dvar_vector = varo::named<dvar_vector>;
using named_dvar_matrix = varo::named<dvar_matrix>;
using named_dvar3_array = varo::named<dvar3_array>;
using named_dvar4_array = varo::named<dvar4_array>;
using named_dvar5_array = varo::named<dvar5_array>;
using named_dvar6_array = varo::named<dvar6_array>;
using named_dvar7_array = varo::named<dvar7_array>;

using named_dvector = varo::named<dvector>;
using named_dmatrix = varo::named<dmatrix>;
using named_d3_array = varo::named<d3_array>;
using named_d4_array = varo::named<d4_array>;
using named_d5_array = varo::named<d5_array>;
using named_d6_array = varo::named<d6_array>;
using named_d7_array = varo::named<d7_array>;

using named_ivector = varo::named<ivector>;
using named_imatrix = varo::named<imatrix>;
using named_i3_array = varo::named<i3_array>;

using named_adstring = varo::named<adstring>;
