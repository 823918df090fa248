/*
 * Checks the named and data item types against shapes, values and gradients worked out by hand.
 * Allocation tests run one object of each type through a common helper, while reading tests hand
 * over a text with give_data and let successive allocate calls consume it. Derivative tests make
 * independents first, compute a result from them, and then ask the fixture for the gradient.
 * Stopping tests expect exit status 1 and an exact message.
 */
#include "framework/objects_fixture.hpp"

namespace {

using namespace objects_test;
using Named = fixture;
using Data = fixture;

TEST_F(Named, AllocatesLikeItsContainerWithDataItemsAsBounds) {
  data_int two;
  two.allocate(2, "two");
  const ivector low = integers({1, 2}), high = integers({2, 3});
  // The name goes last, after however many bounds the type takes, so one helper serves vectors and
  // arrays alike.
  const auto shape = [](auto object, const auto&... bounds) {
    object.allocate(bounds..., "name");
    EXPECT_STREQ(object.label(), "name");
    return shape_of(object);
  };
  EXPECT_EQ(shape(named_dvar_vector()), "none");
  EXPECT_EQ(shape(named_dvector()), "none");
  EXPECT_EQ(shape(named_ivector(), 0, two), "0..2");
  EXPECT_EQ(shape(named_dvar_matrix(), 1, two), "1..2(none none)");
  // A scalar bound applies to every row and a vector bound gives one value per row: lower bounds
  // {1, 2} with upper bound 2 make rows 1..2 and 2..2.
  EXPECT_EQ(shape(named_dmatrix(), 1, two, low, two), "1..2(1..2 2..2)");
  EXPECT_EQ(shape(named_imatrix(), 1, two, two, index_type(high)), "1..2(2..2 2..3)");
  EXPECT_EQ(shape(named_dvar3_array(), 1, two, low, two), "1..2(1..2(none none) 2..2(none))");
  EXPECT_EQ(shape(named_dvar3_array(), 1, two, low, two, 1, high), "1..2(1..2(1..2 1..2) 2..2(1..3))");
  EXPECT_EQ(shape(named_d3_array(), 1, two, two, high, low, two), "1..2(2..2(1..2) 2..3(2..2 2..2))");
  EXPECT_EQ(shape(named_dvar4_array(), 1, 1, 1, 1, 1, 1, 1, two), "1..1(1..1(1..1(1..2)))");
}

TEST_F(Named, AssignmentRecordsTheValueAndLeavesNameAndStorage) {
  named_dvariable a, b;
  named_dvar_vector u, w;
  a.allocate("a");
  b.allocate("b");
  u.allocate(1, 2, "u");
  w.allocate(1, 2, "w");
  const dvar_vector x = independents(1, {3, 4});
  a = x(1);
  b = a;
  // Clearing a after the copy shows that b kept its own value. Likewise u is overwritten below
  // after w took it, so f is x(1) * x(2) + 0 with gradient (4, 3).
  a = 0;
  u = x;
  w = u;
  u = a;
  const dvariable f = b * w(2) + sum(u);
  EXPECT_EQ(gradient(), numbers({4, 3}));
  EXPECT_EQ(std::string(b.label()) + w.label(), "bw");
}

TEST_F(Named, TheObjectiveIsReachedThroughItsPointer) {
  objective_function_value first, objective;
  const dvar_vector x = independents(1, {3, 4});
  objective = 7 * x(1);
  *objective_function_value::pobjfun = 0.0;
  objective += x(2) * x(2);
  EXPECT_EQ(value(*objective_function_value::pobjfun), 16);
  EXPECT_EQ(gradient(), numbers({0, 8}));
}

TEST_F(Data, ItemsReadTheirValuesInOrderPastComments) {
  give_data("# sizes\n2 1.5\n# lengths\n1 2\n10 20  1 2 3  4 5 6 # note\n 7 8 9  1 2 3  4 5  6 7");
  data_int n, fixed;
  data_number weight;
  data_ivector lengths;
  data_vector v;
  data_matrix m;
  data_imatrix im;
  data_3array a;
  data_3iarray ia;
  data_4array a4;
  data_5array a5;
  n.allocate("n");
  // An item given a value takes nothing from the text, so weight still reads 1.5, the number after
  // n.
  fixed.allocate(7, "fixed");
  weight.allocate("weight");
  lengths.allocate(1, n, "lengths");
  v.allocate(1, n, "v");
  m.allocate(1, n, 1, lengths, "m");
  im.allocate(1, n, lengths, n, "im");
  // Slice i has lengths(i) rows and the single column 2, so slice 1 takes 7 and slice 2 takes 8
  // and 9.
  a.allocate(1, n, 1, lengths, n, n, "a");
  ia.allocate(1, n, 1, 1, 1, lengths, "ia");
  a4.allocate(1, 1, 1, n, 1, 1, 1, 1, "a4");
  a5.allocate(1, 1, 1, 1, 1, n, 1, 1, 1, 1, "a5");
  EXPECT_EQ(numbers({1.0 * n, 1.0 * fixed, weight}), numbers({2, 7, 1.5}));
  EXPECT_EQ(listed(v), numbers({10, 20}));
  EXPECT_EQ(listed(m(2)), numbers({2, 3}));
  EXPECT_EQ(listed(im(2)), numbers({6}));
  EXPECT_EQ(listed(a(2)), numbers({8, 9}));
  EXPECT_EQ(listed(ia), numbers({1, 2, 3}));
  EXPECT_EQ(listed(a4), numbers({4, 5}));
  EXPECT_EQ(listed(a5), numbers({6, 7}));
}

TEST_F(Data, NumbersMixWithConstantsAndVariablesAndKeepTheirNames) {
  data_int n;
  data_number a, b;
  n.allocate(4, "n");
  a.allocate(0.5, "a");
  b.allocate(0, "b");
  b = a;
  EXPECT_STREQ(b.label(), "b");
  // The division n / 3 is between integers and gives 1, so the sum is 2 + 1 + 1.
  EXPECT_EQ(n * b + n / 3 + exp(b - a), 4);
  EXPECT_EQ(listed(vector_of({2, 4}) * a / n), numbers({0.25, 0.5}));
  EXPECT_EQ(listed(1 - (vector_of({0.5}) + n) - a), numbers({-4}));
  const dvar_vector x = independents(1, {9});
  const dvariable f = n * pow(x(1), a) - x(1) / n + b;
  EXPECT_DOUBLE_EQ(value(f), 10.25);
  expect_near(gradient(), {2.0 / 3 - 0.25});
}

TEST_F(Data, OnlyAnItemWithElementsNeedsTheDataFile) {
  data_vector v;
  // An empty range has nothing to read, so this succeeds although no data was given.
  v.allocate(1, 0, "v");
  const char* const message = " Error trying to read in model data \n This is usual caused by a missing DAT file \n";
  EXPECT_STOPS(v.allocate(1, 1, "v"), 1, message);
  EXPECT_STOPS(data_int().allocate("n"), 1, message);
}

TEST_F(Data, AnItemThatCannotBeReadStopsTheRun) {
  const char* const message = "Error reading data item catch from file model.dat\n";
  for (const char* text : {"", "# 1 2 3", "NA 1 2 3 4"}) {
    EXPECT_STOPS(give_data(text); data_int().allocate("catch"), 1, message);
    EXPECT_STOPS(give_data(text); data_number().allocate("catch"), 1, message);
  }
  EXPECT_STOPS(give_data("1 2 3"); data_matrix().allocate(1, 2, 1, 2, "catch"), 1, message);
  EXPECT_STOPS(give_data("1 NA 3 4"); data_vector().allocate(1, 3, "catch"), 1, message);
}

}  // namespace
