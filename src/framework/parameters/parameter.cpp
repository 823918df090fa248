/*
 * Moves the values of a parameter, whatever the rank of its container, between that container and
 * flat vectors, estimate files and streams. Enrolling registers the object and then gives it
 * starting values. A flat-vector operation takes the transform in force, if it needs one, and
 * passes an action to walk(), which pairs elements with entries, one by one or by the groups that
 * setshare() has recorded. Operations that change elements visit every member of a group, and
 * those that fill a vector visit the first. Reading and writing files bypasses walk() and handles
 * each element, shared or not.
 */
#include "framework/parameters/parameter.hpp"

#include <algorithm>
#include <iomanip>
#include <iostream>

#include "engine/scalar_io.hpp"
#include "framework/ad_comm.hpp"
#include "framework/parameters/displacement.hpp"
#include "framework/parameters/shareinfo.hpp"
#include "text/cifstream.hpp"
#include "text/unformatted_streams.hpp"
#include "variables/io.hpp"

namespace varo {
namespace {

/// Which of the elements that share an independent variable a walk visits: the first, to read the variable, or all, to
/// change it.
enum members { first_member, every_member };

/// Calls action(member) for what the group number at a place stands for: scalars, or rows of a three-dimensional array.
template <class Array, class Action>
void for_each_member_at(const Array& array, shareinfo::place place, int dimension, Action action) {
  // A vector has one group number for each element. With two dimensions the number belongs to
  // [row][column], a scalar in a matrix but a whole row in a three-dimensional array. With one
  // dimension it covers everything under the first index, so each part there is a member of its
  // own.
  if constexpr (Array::rank == 1) {
    action(array[place.row]);
  } else if (dimension == 2) {
    action(array[place.row][place.column]);
  } else {
    for (int j = array[place.row].indexmin(); j <= array[place.row].indexmax(); ++j) action(array[place.row][j]);
  }
}

// Gives all members of a group the same entries. If a vector's elements 1 and 3 form a group and
// ii is 4, every_member calls the action for both with entry 4, first_member for element 1 alone,
// and ii becomes 5 either way. Groups not active in the current phase take no entries.
template <class Array, class Action>
void walk_groups(const Array& array, shareinfo& record, members visited, int& ii, Action action) {
  for (const shareinfo::group& group : record.active_groups(initial_params::current_phase)) {
    // -1 means that no member has been visited yet, which differs from 0, a visited member without
    // elements.
    int length = -1;
    const auto visit = [&](const auto& member) {
      if (length >= 0 && visited == first_member) return;
      // Members must be equally long, because entry ii + k serves element k, counted from 0, of
      // each of them.
      if (length >= 0 && element_count(member) != length) refuse_share_flags();
      length = 0;
      for_each_element(member, [&](const prevariable& v) { action(v, ii + length++); });
    };
    for (const shareinfo::place& place : group) for_each_member_at(array, place, record.get_dimension(), visit);
    // The advance comes after the whole group, so that each member starts from the same ii. A
    // group without visited members advances by nothing.
    ii += std::max(length, 0);
  }
}

/// Calls action(element, entry) with the entry that each element has in the flat vectors, where the object starts at
/// ii, and moves ii past the object. Every operation on a flat vector goes through here, so that they all agree.
template <class Container, class Action>
void walk(const parameter<Container>& object, members visited, int& ii, Action action) {
  const Container& values = object;
  // The test is made at compile time because a scalar cannot be indexed by place, so walk_groups()
  // would not compile for it.
  if constexpr (rank_of<Container> != 0) {
    if (object.share_flags) return walk_groups(values, *object.share_flags, visited, ii, action);
  }
  for_each_element(values, [&](const prevariable& v) { action(v, ii++); });
}

// Failure is tested once, after the last element, since a failed stream stays failed. The test is
// fail() because a last number that ends exactly at the end of the file is still a good read.
template <class Stream, class Values>
bool read_values(Stream& in, const Values& values) {
  for_each_element(values, [&in](const prevariable& v) { in >> v; });
  return !in.fail();
}

template <class Values>
bool is_unallocated(const Values& values) {
  if constexpr (rank_of<Values> == 0) {
    return false;
  } else {
    return !values;
  }
}

// Two empty ranges match whatever their bounds, such as 1 to 0 and 5 to 2.
template <class Array>
void require_indices_of(const Array& array, const index_type& flags) {
  const bool both_empty = array.indexmax() < array.indexmin() && flags.indexmax() < flags.indexmin();
  if (!both_empty && !same_range(array, flags)) refuse_share_flags();
}

}  // namespace

template <class Container>
void parameter<Container>::enrol(int phase) {
  // An empty vector or matrix must not add phases to the run.
  initial_params::allocate(rank_of<Container> < 3 && is_unallocated(values()) ? -1 : phase);
  // The object is registered even with phase -1, and its starting values are taken whether or not
  // it will be estimated.
  take_starting_values();
}

// An open binary file takes precedence over a text file, and a chosen number serves when neither
// is open. Each object reads on from where the one before it stopped, so objects must be enrolled
// in the order in which the file holds their values.
template <class Container>
void parameter<Container>::take_starting_values() {
  if (uistream* const file = ad_comm::global_bparfile) {
    if (!read_values(*file, values())) fatal(1, "error reading parameters from binary file \n");
  } else if (cifstream* const text = ad_comm::global_parfile) {
    if (!read_values(*text, values())) fatal(1, "error reading parameters from file ", text->get_file_name(), "\n");
  } else {
    const double start = choose_starting_value();
    for_each_element(values(), [start](const prevariable& v) { v = start; });
  }
}

// Each member of a group is assigned separately, so a bounded variable shared by three elements
// adds its penalty three times.
template <class Container>
void parameter<Container>::set_value(const dvar_vector& x, int& ii, const prevariable& pen) {
  const transform t = transform_in_force();
  walk(*this, every_member, ii, [&](const prevariable& v, int i) { t.assign(v, x(i), pen); });
}

// The first member speaks for its group, since set_value() gives all members the same value.
template <class Container>
void parameter<Container>::set_value_inv(const dvector& x, int& ii) const {
  const transform t = transform_in_force();
  walk(*this, first_member, ii, [&](const prevariable& v, int i) { x(i) = t.inverse(value(v)); });
}

template <class Container>
void parameter<Container>::copy_value_to_vector(const dvector& x, int& ii) const {
  walk(*this, first_member, ii, [&](const prevariable& v, int i) { x(i) = value(v); });
}

// The entries are external values already, so neither transform nor penalty applies.
template <class Container>
void parameter<Container>::restore_value_from_vector(const dvector& x, int& ii) {
  walk(*this, every_member, ii, [&](const prevariable& v, int i) { v = x(i); });
}

// The elements themselves are ignored; the walk serves to find the entries. The slope is taken at
// x, not at the object's present value.
template <class Container>
void parameter<Container>::sd_scale(const dvector& d, const dvector& x, int& ii) const {
  const transform t = transform_in_force();
  walk(*this, first_member, ii, [&](const prevariable&, int i) { d(i) = t.slope(x(i)); });
}

template <class Container>
void parameter<Container>::sd_vscale(const dvar_vector& d, const dvar_vector& x, int& ii) const {
  const transform t = transform_in_force();
  walk(*this, first_member, ii, [&](const prevariable&, int i) { d(i) = t.slope(x(i)); });
}

template <class Container>
void parameter<Container>::curv_scale(const dvector& d, const dvector& x, int& ii) const {
  const transform t = transform_in_force();
  walk(*this, first_member, ii, [&](const prevariable&, int i) { d(i) = t.curvature(x(i)); });
}

template <class Container>
void parameter<Container>::set_simulation_bounds(const dmatrix& bounds, int& ii) const {
  const transform t = transform_in_force();
  // The limits are distances from the present value: 2 within bounds 0 and 5 may move from -2 to
  // 3. Unbounded values get limits so wide that they do not bind.
  walk(*this, first_member, ii, [&](const prevariable& v, int i) {
    bounds(1, i) = t.is_bounded() ? t.min - value(v) : -1e90;
    bounds(2, i) = t.is_bounded() ? t.max - value(v) : 1e90;
  });
}

template <class Container>
void parameter<Container>::add_value(const dvector& y, int& ii) {
  walk(*this, every_member, ii, [&](const prevariable& v, int i) { value(v) += y(i); });
}

template <class Container>
void parameter<Container>::add_value(const dvector& jac, const dvector& y, int& ii, double, const dvector& w) {
  const transform t = transform_in_force();
  // An unbounded value of 3 with y = 0.5 and w = 0.2 becomes 3.1, and its entry in jac is left as
  // it was.
  walk(*this, every_member, ii, [&](const prevariable& v, int i) {
    value(v) = t.is_bounded() ? new_value_mc(jac(i), value(v), t.min, t.max, y(i), w(i)) : value(v) + y(i) * w(i);
  });
}

template <class Container>
void parameter<Container>::get_jacobian(const dvector&, const dvector& jac, int& ii) {
  add_value(jac, ii);
}

template <class Container>
void parameter<Container>::mc_scale(const dvector& d, const dvector& x, int& ii) const {
  const transform t = transform_in_force();
  // The two transforms have different internal values for one external value. So u is first turned
  // into the external value, and boundpin() turns that into the ordinary internal value at which
  // the lower slope is taken.
  const auto slope_ratio = [&](const prevariable& v, int i) {
    // A scalar goes by its own value, whatever x holds.
    const double u = rank_of<Container> == 0 ? set_value_inv_mc(v, t.min, t.max) : x(i);
    const double external = rank_of<Container> == 0 ? value(v) : set_value_mc(u, t.min, t.max);
    return ndfboundp_mc(u, t.min, t.max) / ndfboundp(boundpin(external, t.min, t.max), t.min, t.max);
  };
  // Coinciding bounds map every internal value to the same point, which leaves no inverse to
  // evaluate, so the entry is 1 as for an unbounded value.
  const bool has_slopes = t.is_bounded() && t.min != t.max;
  walk(*this, first_member, ii, [&](const prevariable& v, int i) { d(i) = has_slopes ? slope_ratio(v, i) : 1; });
}

template <class Container>
void parameter<Container>::save_value() const {
  // An unallocated container leaves no trace in the text file, not even its label.
  if (is_unallocated(values())) return;
  std::ostream& out = *ad_comm::global_savefile;
  // The precision stays in force for the containers that follow.
  if (rank_of<Container> == 0) out.precision(12);
  out << label_class(label()) << values() << "\n";
}

// Neither label nor size is written, so a reader must already know the order and shape of the
// objects.
template <class Container>
void parameter<Container>::bsave_value() const {
  for_each_element(values(), [](const prevariable& v) { *ad_comm::global_bsavefile << v; });
}

template <class Container>
void parameter<Container>::save_value(std::ostream& out, int precision) const {
  // setprecision() does not use up the width, which is therefore still set when the values are
  // written. A precision of 8 gives a width of 14.
  if (rank_of<Container> != 0) out.width(precision + 6);
  out << std::setprecision(precision) << values() << std::endl;
}

template <class Container>
void parameter<Container>::restore_value(std::istream& in) {
  read_values(in, values());
}

template <class Container>
void shareable<Container>::setshare(const index_type& groups, const index_type& phases) {
  const int dimension = groups.dimension();
  if constexpr (Container::rank == 1) {
    if (dimension > 1) fatal_on_stdout(1, " Error dim too high\n");
  } else if (dimension == 2) {
    std::cout << dimension << " " << phases.dimension() << std::endl;
    require_indices_of(*this, groups);
    require_indices_of(*this, phases);
    for (int i = this->indexmin(); i <= this->indexmax(); ++i) require_indices_of((*this)[i], groups(i));
  } else if (dimension != 1) {
    fatal(1, "Error\n");
  }
  // With one dimension a matrix or a larger array needs one group number for each value of its
  // first index.
  if (dimension == 1) require_indices_of(*this, groups);

  this->share_flags = std::make_unique<shareinfo>(groups, phases);
  // walk_groups() reads the dimension back from the record to interpret each place, so it must be
  // stored before the first walk.
  this->share_flags->get_dimension() = dimension;
  this->share_flags->active_groups(initial_params::current_phase);
  // A group may start later than any phase registered so far: if the maximum is 2 and last_phase()
  // gives 4, the run gets 4 phases. The maximum is never lowered here.
  initial_params::max_number_phases = std::max(initial_params::max_number_phases, this->share_flags->last_phase());
}

// Walking from 0 with an empty action leaves in count the number of entries passed. Using the same
// walk as the other operations keeps the size in step with the entries that they use.
template <class Container>
int shareable<Container>::shared_size_count() const {
  int count = 0;
  walk(*this, first_member, count, [](const prevariable&, int) {});
  return count;
}

// The member templates are defined in this file, so a container type used elsewhere has to be
// instantiated here, or its members will be missing at link time.
template class parameter<dvariable>;
template class parameter<dvar_vector>;
template class parameter<dvar_matrix>;
template class parameter<dvar3_array>;
template class shareable<dvar_vector>;
template class shareable<dvar_matrix>;
template class shareable<dvar3_array>;

}  // namespace varo
