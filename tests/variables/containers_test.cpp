/*
 * Checks how the variable arrays of rank one to seven own their cells, take their shapes, copy
 * values and read or write streams. Copying an array or taking a view shares cells, whereas
 * assigning to an allocated array copies values. Many tests depend on that difference, changing
 * one holder and looking at another. Expected shapes are written as text, with the bounds followed
 * by the shapes of the parts in brackets and "none" for what is unallocated. Calls that must end
 * the run are checked by exit status and message.
 */
#include <iomanip>
#include <sstream>

#include "variables/variables_fixture.hpp"

namespace variables_test {
namespace {

using Containers = running_fixture;

ivector bounds(int min, const numbers& values) { return constants(min, values); }

TEST_F(Containers, CopiesAndViewsShareCellsUntilTheLastHolderLetsGo) {
  dvar_vector x = constants(-1, {1, 2, 3}), bound, view = x(0, 1);
  // The target is still unallocated, so the assignment makes it share the cells of x instead of
  // copying them.
  bound = x;
  bound(0) = 20;
  // Shifting renumbers the view from 0..1 to 5..6 without moving cells, so index 6 is the last
  // element of x.
  view.shift(5)[6] = 30;
  EXPECT_EQ(listed(x), (numbers{1, 20, 30}));

  x.deallocate();
  bound.deallocate();
  EXPECT_FALSE(allocated(x));
  // A new vector of the same size would take over and clear the cells if they had been released
  // too early. The view would then show zeros.
  dvar_vector(1, 3).initialize();
  EXPECT_EQ(listed(view), (numbers{20, 30}));
  view.deallocate();
  EXPECT_EQ(array_bytes(), 0u);
}

TEST_F(Containers, DeallocateLeavesOtherHoldersTheirValues) {
  const auto check = [](auto array) {
    const numbers values = listed(counted(array));
    auto other = array;
    array.deallocate();
    EXPECT_TRUE(!array);
    // Eight cells are as many as the largest array below holds, so cells released by mistake are
    // likely to be overwritten here.
    dvar_vector(1, 8).initialize();
    EXPECT_EQ(listed(other), values);
    other.deallocate();
    EXPECT_EQ(array_bytes(), 0u);
  };
  check(dvar_vector(1, 3));
  check(dvar_matrix(1, 2, 1, 2));
  check(dvar3_array(1, 2, 1, 2, 0, 1));
  check(dvar7_array(1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 1));
}

TEST_F(Containers, TheNewestRegistrationCountsAndIsLimited) {
  const dvar_vector older = independents(1, {1, 2, 3});
  const dvar_vector x = independents(-1, {5, 7});
  EXPECT_EQ(tape_size(), 0);
  // The result is not kept, because the gradient is taken of the last value computed. It is 5 · 7
  // · 2, so the derivatives are 14 and 10, and the older registration gets none.
  x[-1] * x[0] * older[2];
  EXPECT_EQ(gradient(), (numbers{14, 10}));

  independents(1, numbers(500));
  // The line above shows that 500 variables are still accepted.
  EXPECT_STOPS(independents(1, numbers(501)), 21, "set_MAX_NVAR_OFFSET(501);");
}

TEST_F(Containers, TheMinimisersPointNeverSharesWhatItIsAssigned) {
  independent_variables x(1, 2), empty(1, 0);
  const dvector source = constants(1, {1, 2});
  x = source;
  // Changing the source afterwards shows that the point holds its own copy.
  source[1] = 9;
  EXPECT_EQ(listed(x), (numbers{1, 2}));
  EXPECT_STOPS(empty = x, 1, "Index bounds do not match in dvector& operator = (_CONST dvector&)\n");
}

TEST_F(Containers, EachAllocationFormGivesItsShape) {
  // As bounds for rows 1 and 2 these give 0..0 and 2..3, so a form that mixes up rows or ends
  // shows in the text.
  const ivector lo = bounds(1, {0, 2}), hi = bounds(1, {0, 3});
  const imatrix nested(1, 2, bounds(1, {1, 2}));
  dvar3_array sliceless;
  // Allocated this way an array without slices stays allocated and prints as 1..0(), while the
  // constructor with the same bounds gives "none".
  sliceless.allocate(1, 0, 1, hi, 1, 2);
  const std::pair<std::string, const char*> cases[] = {
      {shape_of(dvar_vector(3, 2)), "none"},
      {shape_of(dvar_vector(dvector())), "none"},
      {shape_of(dvar_vector(2, 3, kkludge_object())), "2..3"},
      {shape_of(dvar_matrix(2, 1, 1, 3)), "none"},
      {shape_of(dvar_matrix(dmatrix())), "1..0()"},
      {shape_of(dvar_matrix(1, 2, kkludge_object())), "1..2(none none)"},
      {shape_of(dvar_matrix(1, 2, lo, hi)), "1..2(0..0 2..3)"},
      {shape_of(dvar_matrix(1, 2, 1, hi)), "1..2(none 1..3)"},
      {shape_of(dvar_matrix(1, 2, index_type(lo), index_type(4))), "1..2(0..4 2..4)"},
      {shape_of(dvar3_array(3, 2, 1, 2, lo, hi)), "none"},
      {shape_of(dvar3_array(1, 0, 1, hi, 1, 2)), "none"},
      {shape_of(sliceless), "1..0()"},
      {shape_of(dvar3_array(1, 2, lo, hi)), "1..2(0..0(none) 2..3(none none))"},
      {shape_of(dvar3_array(1, 2, 5, 5, lo, hi)), "1..2(5..5(0..0) 5..5(2..3))"},
      {shape_of(dvar3_array(1, 2, lo, hi, lo, hi)), "1..2(0..0(0..0) 2..3(2..3 2..3))"},
      {shape_of(dvar3_array(1, 2, lo, 2, 1, hi)), "1..2(0..2(none none none) 2..2(1..3))"},
      {shape_of(dvar3_array(1, 2, 1, 2, 1, nested)), "1..2(1..2(1..1 1..2) 1..2(1..1 1..2))"},
      {shape_of(dvar4_array(2, 1)), "2..1()"},
      {shape_of(dvar4_array(1, 2, lo, hi)), "1..2(0..0(none) 2..3(none none))"},
      {shape_of(dvar4_array(0, 0, 1, 2, 5, 5, lo, hi)), "0..0(1..2(5..5(0..0) 5..5(2..3)))"},
      {shape_of(dvar5_array(1, 2, 4, 4, 5, 5, 6, 6, lo, hi)), "1..2(4..4(5..5(6..6(0..0))) 4..4(5..5(6..6(2..3))))"},
      {shape_of(dvar6_array(1, 2)), "1..2(none none)"},
  };
  for (const auto& [shape, expected] : cases) EXPECT_EQ(shape, expected);

  const dvar_matrix none, copy = none;
  EXPECT_EQ(std::make_pair(none.rowmin(), none.rowmax()), std::make_pair(1, 0));
  // A default matrix and a copy of it are both empty, but report their empty ranges differently,
  // as 1..0 and 0..-1.
  EXPECT_EQ(std::make_pair(copy.rowmin(), copy.rowmax()), std::make_pair(0, -1));
}

TEST_F(Containers, BoundsThatDoNotSpanTheOuterRangeStopTheRun) {
  // Four bounds for an outer range of three are one too many, and each form must refuse them.
  const ivector four = bounds(1, {1, 1, 1, 1});
  EXPECT_STOPS(dvar_matrix(1, 3, four, four), 1,
               "dvar_matrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n");
  EXPECT_STOPS(dvar_matrix(1, 3, 1, four), 1, "dvar_matrix(int nrl,int nrh,BOR_CONST int& ncl,_CONST ivector& nch)\n");
  EXPECT_STOPS(dvar_matrix(1, 3, four, 1), 1, "dvar_matrix(int nrl,int nrh,_CONST ivector& ncl,int nch)\n");
  EXPECT_STOPS(dvar3_array(1, 3, four, four, 1, 2), 1,
               "dmatrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n");
  EXPECT_STOPS(dvar3_array(1, 3, 1, 2, 1, four), 1, "dmatrix(int nrl,int nrh,int ncl,_CONST ivector& nch)\n");
  EXPECT_STOPS(dvar3_array(1, 3, index_type(1), index_type(four), 1, 2), 1,
               "0 1\n1 1\n3 1\n1 1\n3 4\nIncompatible array bounds in dvar3_array(int nrl,");

  // Without slices, the forms that leave the array unallocated look at no vector; the one that stays allocated does.
  dvar3_array sliceless;
  sliceless.allocate(1, 0, four, 2, 1, 2);
  sliceless.allocate(1, 0, 1, 2, 1, four);
  sliceless.allocate(1, 0, 1, 2, four, four);
  EXPECT_FALSE(allocated(sliceless));
  EXPECT_STOPS(sliceless.allocate(1, 0, four, four, 1, 2), 1,
               "dmatrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n");
}

// The sanitizer's own allocator cannot work under a limit on memory.
#ifndef __SANITIZE_ADDRESS__
TEST_F(Containers, RowsThatCannotBeHadStopTheRunWithTheFormsMessage) {
  // Even at eight bytes a row, a table of this many rows would take 2 GiB.
  constexpr int huge = 1 << 28;
  EXPECT_STOPS((support::limit_memory(), dvar_matrix(1, huge)), 21,
               " Error allocating memory in dvar_matrix contructor\n");
  // The rows are empty here, so the table of rows alone has to exceed the limit.
  EXPECT_STOPS((support::limit_memory(), dvar_matrix(1, huge, 1, 0)), 21,
               " Error allocating memory in dvar_matrix contructor\n");
  EXPECT_STOPS((support::limit_memory(), dvar_matrix(ad_integer(1), ad_integer(huge), index_type(1), index_type(0))),
               21, " Error allocating memory in dmatrix contructor\n");
}
#endif

// Runs the same checks for one rank. The constant array supplies the shape and is filled with
// counted values. The two messages are those expected when a variable or a constant array with
// other bounds is assigned.
template <class Variables, class Constants>
void check_values_and_assignments(const Constants& shape, int status, const char* from_variables,
                                  const char* from_constants) {
  const Constants values = counted(shape);
  Variables a = values, b;
  EXPECT_EQ(shape_of(a), shape_of(values));
  // Giving b its own cells first makes the assignment below copy values. Otherwise b would share
  // those of a, and clearing a would clear b too.
  b.allocate(a);
  b = a;
  a.initialize();
  EXPECT_EQ(listed(b), listed(values));
  EXPECT_EQ(listed(a), numbers(listed(values).size()));

  const int last = a.indexmax();
  // The part on the left is a view, so the assignment writes through to a. Its last value returns
  // while the first stays 0.
  a.sub(last, last) = b.sub(last, last);
  EXPECT_EQ(listed(a).back(), listed(values).back());
  EXPECT_EQ(listed(a).front(), 0);
  // A single outer index on the right does not match the full range of a.
  EXPECT_STOPS(a = b.sub(last, last), status, from_variables);
  EXPECT_STOPS(a = values.sub(last, last), status, from_constants);
}

TEST_F(Containers, EveryRankCopiesValuesAndNeedsEqualBounds) {
  // Status and text are fixed per rank, and a message can name another rank than the one assigned.
  // Five-dimensional arrays, for example, report dvar4_array.
  const char* const matrix = " Incompatible array bounds in dvar_matrix& operator = (_CONST dvar_vector&)\n";
  const char* const four = "Incompatible bounds in dvar4_array& dvar4_array:: operator =  (_CONST dvar4_array& m)\n";
  check_values_and_assignments<dvar_vector>(dvector(0, 2), 21, "dvar_vector::operator = (_CONST dvar_vector& t)\n",
                                            "dvar_vector::operator = (_CONST dvector& t)\n");
  check_values_and_assignments<dvar_matrix>(ragged_matrix(), 21, "operator = (_CONST dvar_matrix&)\n", matrix);
  check_values_and_assignments<dvar3_array>(d3_array(0, 1, 1, 2, 3, 4), 21, matrix, matrix);
  check_values_and_assignments<dvar4_array>(d4_array(0, 1, 1, 2, 3, 4, 1, 1), 1, four, four);
  check_values_and_assignments<dvar5_array>(d5_array(0, 1, 1, 2, 3, 4, 1, 1, 2, 2), 1, four, four);
  check_values_and_assignments<dvar6_array>(d6_array(0, 1, 1, 2, 3, 4, 1, 1, 2, 2, 3, 3), 1, four,
                                            "dvar6_array:: operator =  (_CONST d6_array& m)\n");
  check_values_and_assignments<dvar7_array>(d7_array(0, 1, 1, 2, 3, 4, 1, 1, 2, 2, 3, 3, 4, 4), 1,
                                            "dvar5_array:: operator =  (_CONST dvar5_array& m)\n",
                                            "dvar7_array:: operator =  (_CONST d7_array& m)\n");

  const dmatrix values = value(dvar_matrix(ragged_matrix()));
  EXPECT_EQ(shape_of(values), ragged_shape);
  EXPECT_EQ(listed(values), listed(ragged_matrix()));
}

TEST_F(Containers, DerivativesFollowAssignmentsOfTheHighestRank) {
  const dvar_vector x = independents(1, {2, 3});
  dvar7_array a(0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 1, 2), b;
  b.allocate(a);
  // One variable fills the whole 2 by 2 block that is left after five indices, and the next line
  // replaces its last element.
  a(0, 1, 2, 3, 4) = x[1];
  a(0, 1, 2, 3, 4, 6, 2) = x[2];
  b = a;
  a.initialize();
  // The first term is x[1] · x[2], which gives the gradient (3, 2). The cleared element once held
  // x[1], so a link left in place would add 1 to the first derivative.
  b(0, 1, 2, 3, 4, 5, 1) * b.elem(0, 1, 2, 3, 4, 6, 2) + a(0, 1, 2, 3, 4, 5, 2);
  EXPECT_EQ(gradient(), (numbers{3, 2}));
}

/// Stands for a model's data item.
template <class Number>
struct converts_to {
  operator Number() const { return number; }
  Number number;
};

TEST_F(Containers, ObjectsThatConvertServeAsBoundsIndicesAndConstants) {
  const converts_to<int> two{2};
  const converts_to<double> half{0.5};
  dvar3_array a(1, two, two, two, 1, two);
  a = half;
  a(two) *= two;
  a(two, two)(two, two) = two;
  // Squaring and taking the root brings back the row (1, 2) of the second slice, which the next
  // line then changes in one element without touching this copy.
  a(1, two) = pow(pow(a(two, two), two), half);
  a(two, two, 1) = half;
  EXPECT_EQ(listed(a), (numbers{1, 2, 0.5, 2}));
}

TEST_F(Containers, TextHoldsTheValuesAndOnlyThePlainStreamRecords) {
  const dvar_matrix m = ragged_matrix();
  const dvar3_array a = counted(d3_array(1, 2, 1, 1, 1, 2));
  std::stringstream text;
  text << std::setw(2) << m << "\n" << a;
  // The width set for the matrix applies to each of its numbers but not to the array after it. The
  // empty row leaves an empty line.
  EXPECT_EQ(text.str(), "  1  2\n\n  3  4  5\n 1 2\n 3 4");

  reset_gradient_stack();
  // The arrays are read back in the other order, so the first four numbers go to a and the matrix
  // gets 5, 1, 2, 3, 4.
  text >> a >> m;
  EXPECT_EQ(listed(m), (numbers{5, 1, 2, 3, 4}));
  // There is one entry for each of the 4 + 5 values read. The count must not grow when the file
  // stream below reads.
  EXPECT_EQ(tape_size(), 9);

  support::write_file("values", "# matrix\n9 8 7 # and on\n6 5\n4 3");
  const dvar5_array five(1, 1, 1, 1, 1, 2, 1, 1, 0, 0);
  cifstream in("values");
  in >> m >> dvar_vector() >> five;
  EXPECT_EQ(listed(m), (numbers{9, 8, 7, 6, 5}));
  EXPECT_EQ(listed(five), (numbers{4, 3}));
  EXPECT_EQ(tape_size(), 9);

  std::ostringstream status;
  copy_status(status, m.sub(0, 1));
  EXPECT_EQ(status.str(), " matrix_copy flags \n copy_flag \n copy_flag \n\n");
}

TEST_F(Containers, UnformattedFilesHoldTheBareValues) {
  const numbers values = {1, 2, 3, 4, 5, 1, 2};
  {
    // The inner scope closes the file, so that all bytes are written before it is read.
    uostream out("values");
    out << dvar_matrix(ragged_matrix()) << counted(dvar3_array(1, 2, 1, 1, 1, 1));
  }
  // Seven doubles and no bounds, so a reader must know the shapes. Below, the same bytes are split
  // as three and four.
  EXPECT_EQ(support::read_file("values"), std::string(reinterpret_cast<const char*>(values.data()), 7 * 8));

  reset_gradient_stack();
  const dvar_vector x(0, 2);
  const dvar3_array a(1, 2, 1, 1, 1, 2);
  uistream in("values");
  in >> x >> a;
  EXPECT_EQ(listed(x), (numbers{1, 2, 3}));
  EXPECT_EQ(listed(a), (numbers{4, 5, 1, 2}));
  EXPECT_EQ(tape_size(), 0);

  // The seven values are used up, so the next read finds the end of the file.
  EXPECT_STOPS(in >> a, 1, " Error in dvar_matrix read\n");
  uostream closed;
  EXPECT_STOPS(closed << a, 1, " Error in dvar_matrix write\n");
}

}  // namespace
}  // namespace variables_test
