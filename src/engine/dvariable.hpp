#pragma once

#include "engine/adjoints.hpp"
#include "engine/cells.hpp"
#include "engine/saved_data.hpp"
#include "engine/tape.hpp"

/// A handle to the cell of a differentiable scalar. A copy of the handle names the same cell, whereas an assignment
/// changes the value in the cell and is recorded. A const handle can be written through.
class prevariable {
 public:
  explicit prevariable(double_and_int* cell) : v(cell) {}
  prevariable(const prevariable&) = default;

  const prevariable& operator=(const prevariable& x) const {
    xval() = x.xval();
    grad_stack::record(default_evaluation1, xadr(), x.xadr());
    return *this;
  }
  const prevariable& operator=(double c) const {
    xval() = c;
    grad_stack::record(df_eq_pvdoub, xadr());
    return *this;
  }
  prevariable& operator=(const prevariable& x) { return assign(*this, x); }
  prevariable& operator=(double c) { return assign(*this, c); }

  void initialize() const { *this = 0.0; }

  void operator+=(const prevariable& x) const {
    xval() += x.xval();
    grad_stack::record(df_plus_eq_pvpv, xadr(), x.xadr());
  }
  void operator-=(const prevariable& x) const {
    xval() -= x.xval();
    grad_stack::record(df_minus_eq_pvpv, xadr(), x.xadr());
  }
  void operator*=(const prevariable& x) const {
    grad_stack::record(default_evaluation, xadr(), xadr(), x.xval(), x.xadr(), xval());
    xval() *= x.xval();
  }
  void operator/=(const prevariable& x) const {
    const double reciprocal = 1 / x.xval();
    xval() *= reciprocal;
    grad_stack::record(default_evaluation, xadr(), xadr(), reciprocal, x.xadr(), -xval() * reciprocal);
  }

  /// Adding a constant changes no derivative and records nothing: it does not make this the result recorded last.
  void operator+=(double c) const { xval() += c; }
  void operator-=(double c) const { xval() -= c; }
  void operator*=(double c) const {
    xval() *= c;
    grad_stack::record(default_evaluation, xadr(), xadr(), c, nullptr, 0.0);
  }
  void operator/=(double c) const { *this *= 1 / c; }

  /// Comparisons look at the values alone.
  int operator==(double c) const { return xval() == c; }
  int operator!=(double c) const { return xval() != c; }
  int operator<(double c) const { return xval() < c; }
  int operator<=(double c) const { return xval() <= c; }
  int operator>(double c) const { return xval() > c; }
  int operator>=(double c) const { return xval() >= c; }
  int operator==(const prevariable& x) const { return *this == x.xval(); }
  int operator!=(const prevariable& x) const { return *this != x.xval(); }
  int operator<(const prevariable& x) const { return *this < x.xval(); }
  int operator<=(const prevariable& x) const { return *this <= x.xval(); }
  int operator>(const prevariable& x) const { return *this > x.xval(); }
  int operator>=(const prevariable& x) const { return *this >= x.xval(); }

  /// The value itself. Writing to it records nothing.
  double& xval() const { return v->x; }
  double* xadr() const { return &v->x; }

  double_and_int*& get_v() { return v; }
  double_and_int* get_v() const { return v; }

  /// Push the cell's address, and its value, on the saved data.
  void save_prevariable_position() const { varo::saved_data().push(v); }
  void save_prevariable_value() const { varo::saved_data().push(xval()); }

  double_and_int* v;

 protected:
  prevariable() = default;

  /// The assignment through a const handle, returning the target as what it is.
  template <class Target, class Source>
  static Target& assign(Target& target, const Source& source) {
    static_cast<const prevariable&>(target) = source;
    return target;
  }
};

/// Selects the constructors that record nothing.
struct kkludge_object {
  char u = 0;
};

/// A differentiable scalar with a cell of its own. Copying one is a recorded operation.
class dvariable : public prevariable {
 public:
  /// These leave the value as the cell last had it; give it one by assignment before use.
  dvariable() : prevariable(gradnew()) {}
  explicit dvariable(kkludge_object) : dvariable() {}

  /// From a number of any type, integers included.
  dvariable(double c) : dvariable() {
    xval() = c;
    grad_stack::record(default_evaluation0, xadr());
  }

  dvariable(const prevariable& x) : dvariable() { *this = x; }
  dvariable(const dvariable& x) : dvariable() { *this = x; }

  ~dvariable() { gradfree(reinterpret_cast<dlink*>(v)); }

  dvariable& operator=(const dvariable& x) { return assign(*this, x); }
  dvariable& operator=(const prevariable& x) { return assign(*this, x); }
  dvariable& operator=(double c) { return assign(*this, c); }

 private:
  friend dvariable nograd_assign(double x);
  dvariable(kkludge_object, double c) : dvariable() { xval() = c; }
};

inline double& value(const prevariable& x) { return x.xval(); }
inline double* address(const prevariable& x) { return x.xadr(); }

/// A variable that holds x, with nothing recorded. The caller records the entry that takes its adjoint out again.
inline dvariable nograd_assign(double x) { return {kkludge_object(), x}; }
