#pragma once

class ivector;
class imatrix;
class i3_array;
class i4_array;
class dvector;
class dmatrix;
class d3_array;

/// A count, shared by all copies, of the holders beyond the first.
class smart_counter {
 public:
  smart_counter();
  smart_counter(const smart_counter& source);
  smart_counter& operator=(const smart_counter&) = delete;
  ~smart_counter();

  int* get_ncopies() const { return ncopies; }

 private:
  int* ncopies;
};

/// Selects a constructor and nothing else.
struct adkludge {};

namespace varo {

template <class Number>
class index_node;

/// An index taken at the outer index i.
template <class Index>
struct index_at {
  index_at(const Index* index, int outer) : a(index), i(outer) {}

  const Index* a;
  int i;
};

/// One number for every outer index, or a container of numbers that gives up a dimension each time it is indexed.
template <class Self, class Number>
class basic_index : public smart_counter {
 public:
  basic_index(const basic_index&) = default;
  ~basic_index();

  /// What holds at outer index i, which must lie in a container's range.
  Self operator()(int i) const;
  Self operator[](int i) const;

  /// 0 for a number.
  int dimension() const;

  /// A container's outer range; 1..1 for a number.
  int indexmin() const;
  int indexmax() const;

 protected:
  explicit basic_index(const index_node<Number>* node) : p(node) {}

  /// Stops the run when there are dimensions left.
  Number number() const;

  const index_node<Number>* p;
};

/// A number that may also be given as an index without dimensions left.
template <class Number>
class wrapped_number {
 public:
  wrapped_number(Number number) : d(number) {}
  wrapped_number(const Number& number, const adkludge&) : d(number) {}
  operator Number() const { return d; }

 private:
  Number d;
};

}  // namespace varo

class index_type;
class double_index_type;
using pre_index_type = varo::index_at<index_type>;
using pre_double_index_type = varo::index_at<double_index_type>;

/// A bound of a ragged array. It shares the storage of the container it is made from.
class index_type : public varo::basic_index<index_type, int> {
 public:
  index_type(int bound);
  index_type(const ivector& bounds);
  index_type(const imatrix& bounds);
  index_type(const i3_array& bounds);
  index_type(const i4_array& bounds);
  index_type(const pre_index_type& part);

  int integer() const { return number(); }

  /// Despite its name, 1 for a container and 0 for a number.
  int isinteger() const { return dimension() != 0; }
};

/// The real-valued twin of index_type.
class double_index_type : public varo::basic_index<double_index_type, double> {
 public:
  double_index_type(double number);
  double_index_type(const dvector& numbers);
  double_index_type(const dmatrix& numbers);
  double_index_type(const d3_array& numbers);
  double_index_type(const pre_double_index_type& part);

  double ddouble() const { return number(); }

  /// Despite its name, 1 for a container and 0 for a number.
  int isdouble() const { return dimension() != 0; }
};

/// An outermost bound: an int, or an index_type that has come down to one.
class ad_integer : public varo::wrapped_number<int> {
 public:
  using wrapped_number::wrapped_number;
  ad_integer(const index_type& index) : wrapped_number(index.integer()) {}
  static ad_integer make_ad_integer(int number) { return number; }
};

class ad_double : public varo::wrapped_number<double> {
 public:
  using wrapped_number::wrapped_number;
  ad_double(const double_index_type& index) : wrapped_number(index.ddouble()) {}
  static ad_double make_ad_double(double number) { return number; }
};
