#pragma once

#include "base/fatal.hpp"
#include "framework/data/data_items.hpp"
#include "framework/parameters/kinds.hpp"
#include "framework/parameters/packing.hpp"

// Data items, variables and parameters for a model that another program calls with arrays of its own. In those arrays
// the first index varies fastest: a matrix lies column by column.

/// While set, the caller's matrices lie row by row instead. Three-dimensional arrays are not affected.
inline int AD_gaussflag = 0;

namespace varo {

/// An object of the kind that takes its values from the caller's storage when it is allocated, and leaves them there
/// when it is destroyed. The storage must outlive it.
template <class Kind, class Number = double>
class caller_stored : public Kind {
 public:
  caller_stored() = default;
  caller_stored(const caller_stored&) = delete;
  ~caller_stored() {
    for_each_stored([](Number& stored, const auto& element) { stored = static_cast<Number>(plain_value(element)); });
  }

  /// Takes the storage, which may be null, then the arguments of the kind's allocate(). A data item leaves the data
  /// file alone. A parameter passes over its values in a starting-value file, so that the next finds its own.
  template <class... Arguments>
  void allocate(Number* storage, const Arguments&... arguments) {
    allocate_unread(static_cast<Kind&>(*this), arguments...);
    storage_ = storage;
    for_each_stored([](Number stored, auto&& element) { element = stored; });
  }

  /// An assignment changes the values and nothing else.
  using Kind::operator=;
  caller_stored& operator=(const caller_stored& source) {
    Kind::operator=(source);
    return *this;
  }

 private:
  template <class Object, class... Arguments>
  static void allocate_unread(Object& object, const Arguments&... arguments) {
    object.allocate(arguments...);
  }
  template <class Container, class... Arguments>
  static void allocate_unread(data_array<Container>& item, const Arguments&... arguments) {
    item.named<Container>::allocate(arguments...);
  }
  template <class... Arguments>
  static void allocate_unread(data_scalar<Number>& item, const Arguments&... arguments) {
    item.allocate(Number{}, arguments...);
  }

  /// Calls action(stored, element) in the order of the storage, whose shape is that of the first row.
  template <class Action>
  void for_each_stored(Action action) {
    if (!storage_) return;
    Kind& object = *this;
    Number* next = storage_;
    const auto visit = [&](auto... indices) { visit_element(object, *next++, action, indices...); };
    if constexpr (rank_of<Kind> == 0) {
      visit();
    } else if constexpr (Kind::rank == 1) {
      for (int i = object.indexmin(); i <= object.indexmax(); ++i) visit(i);
    } else if constexpr (Kind::rank == 3) {
      for (int column = object.colmin(); column <= object.colmax(); ++column) {
        for (int row = object.rowmin(); row <= object.rowmax(); ++row) {
          for (int slice = object.slicemin(); slice <= object.slicemax(); ++slice) visit(slice, row, column);
        }
      }
    } else if (AD_gaussflag) {
      for (int row = object.rowmin(); row <= object.rowmax(); ++row) {
        for (int column = object.colmin(); column <= object.colmax(); ++column) visit(row, column);
      }
    } else {
      for (int column = object.colmin(); column <= object.colmax(); ++column) {
        for (int row = object.rowmin(); row <= object.rowmax(); ++row) visit(row, column);
      }
    }
  }

  template <class Element, class Action>
  static void visit_element(Element&& element, Number& stored, Action& action) {
    action(stored, element);
  }

  /// A place that a ragged container lacks is passed over.
  template <class Array, class Action, class... Inner>
  static void visit_element(const Array& array, Number& stored, Action& action, int i, Inner... inner) {
    if (withinbound(array.indexmin(), i, array.indexmax())) visit_element(array[i], stored, action, inner...);
  }

  Number* storage_ = nullptr;
};

}  // namespace varo

using dll_data_int = varo::caller_stored<data_int, int>;
using dll_data_number = varo::caller_stored<data_number>;
using dll_data_matrix = varo::caller_stored<data_matrix>;
using dll_data_3array = varo::caller_stored<data_3array>;

class dll_data_vector : public varo::caller_stored<data_vector> {
 public:
  using caller_stored::operator=;

  void allocate(double* storage, int min, int max, const char* s) { caller_stored::allocate(storage, min, max, s); }

  /// The upper index is the one element of max. Any other length stops the run.
  void allocate(double* storage, int min, const ivector& max, const char* s) {
    if (max.size() != 1) varo::fatal(1, "Error allocating ", s, ": a vector has one upper index\n");
    allocate(storage, min, *max.begin(), s);
  }
};

using dll_param_number = varo::caller_stored<named_dvariable>;
using dll_param_vector = varo::caller_stored<named_dvar_vector>;
using dll_param_matrix = varo::caller_stored<named_dvar_matrix>;

class dll_param_d3array : public varo::caller_stored<named_dvar3_array> {
 public:
  using caller_stored::operator=;

  void allocate(double* storage, int sl, int sh, int nrl, int nrh, int ncl, int nch, const char* s) {
    caller_stored::allocate(storage, sl, sh, nrl, nrh, ncl, nch, s);
  }

  /// It is not estimated, so a phase has no effect.
  void allocate(double* storage, int sl, int sh, int nrl, int nrh, int ncl, int nch, int /*phase*/, const char* s) {
    allocate(storage, sl, sh, nrl, nrh, ncl, nch, s);
  }
};

using dll_param_init_number = varo::caller_stored<param_init_number>;
using dll_param_init_bounded_number = varo::caller_stored<param_init_bounded_number>;
using dll_param_init_vector = varo::caller_stored<param_init_vector>;
using dll_param_init_bounded_vector = varo::caller_stored<param_init_bounded_vector>;
using dll_param_init_matrix = varo::caller_stored<param_init_matrix>;
using dll_param_init_d3array = varo::caller_stored<param_init_d3array>;

/// Takes a copy of the caller's text and gives nothing back.
class dll_named_adstring : public named_adstring {
 public:
  using named_adstring::operator=;

  void allocate(char** text, const char* s) {
    named_adstring::allocate(s);
    if (text) realloc(*text);
  }
};
