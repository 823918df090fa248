/*
 * Pins down how the array classes allocate: the form an empty range takes, the stop when storage
 * cannot be had, ragged bounds given by vectors or by arrays of lower rank, and the index objects
 * and counter that go with them. Many tests turn an array's bounds into text with outline and
 * compare that. Arrays filled by number_elements have known values, which then serve as the bounds
 * of an array of higher rank. Faults go through EXPECT_STOPS, which takes the expression, a number
 * and the expected text.
 */
#include <functional>

#include "arrays/contents.hpp"
#include "arrays/higher_arrays.hpp"
#include "arrays/lvector.hpp"
#include "arrays/multi_index.hpp"
#include "support/support.hpp"

using namespace support;

namespace {

// The values arrive as doubles and are cast to int; min is the index of the first one.
ivector ints(const numbers& values, int min = 1) { return vector_of<ivector>(min, values); }

template <class Array>
std::pair<int, int> range(const Array& array) {
  return {array.indexmin(), array.indexmax()};
}

/// Rows 1:1 and 1:2, holding 1; 2 3.
imatrix triangle() { return number_elements(imatrix(1, 2, 1, ints({1, 2}))); }

}  // namespace

// The bounds reported need not be those asked for: dvector turns 5:2 into 1:0, while lvector keeps
// 3:2. In the outlines "1:0()" is an allocated array without parts and "-" an unallocated one, and
// callers can tell the two apart.
TEST(EmptyRanges, EachClassHasItsOwnForm) {
  EXPECT_EQ(range(dvector(5, 2)), std::pair(1, 0));
  EXPECT_EQ(range(ivector(5, 4)), std::pair(1, -1));
  EXPECT_EQ(range(dmatrix(1, 0, 1, 3)), std::pair(1, 0));
  EXPECT_EQ(range(imatrix(1, 0, 1, 3)), std::pair(0, -1));
  EXPECT_EQ(outline(lvector(3, 2)), "3:2");
  EXPECT_EQ(outline(dmatrix(1, 0, 1, ints({1, 2}))), "-");
  EXPECT_EQ(outline(dmatrix(1, 2, 1, 0)), "1:2(- -)");
  EXPECT_EQ(outline(d3_array(1, 0, 1, 3, 1, 4)), "1:0()");
  // However far below the lower bound the upper one lies, it is brought to one less: -5 becomes 4.
  EXPECT_EQ(outline(d3_array(5, -5, 1, 3, 1, 4)), "5:4()");
  // A single index_type among the bounds changes the outcome: the array stays unallocated, where
  // plain integers gave "1:0()".
  EXPECT_EQ(outline(d3_array(1, 0, 1, 3, 1, index_type(4))), "-");
  EXPECT_EQ(outline(i3_array(1, 0, 1, 2, 1, 2)), "1:0()");
  EXPECT_EQ(outline(d4_array(2, 1)), "-");
  EXPECT_EQ(outline(d4_array(2, 1, 1, 1, 1, 1, 1, 1)), "2:1()");
  EXPECT_EQ(outline(i4_array(1, 0, 1, 1, 1, 1, 1, 1)), "-");
  EXPECT_EQ(outline(d5_array(1, 0)), "1:0()");
  EXPECT_EQ(dmatrix().colsize(), 0);
  EXPECT_EQ(d4_array().colsize(), 0);
}

// The sanitizer's own allocator cannot work under a limit on memory.
#ifndef __SANITIZE_ADDRESS__
TEST(EmptyRanges, StorageThatCannotBeHadStopsTheRunWithTheClassesMessage) {
  // 2^28 doubles of 8 bytes take 2 GiB. The ivector below asks for twice as many elements, since
  // an int of 4 bytes is half as large.
  constexpr int huge = 1 << 28;
  // A view takes any bounds without storage of its own, so it can stand for a huge vector.
  const dvector reals(1, 1);
  const ivector ints(1, 1);
  const long values[] = {1};
  const std::string vectors = " Error trying to allocate memory for ";
  // The comma operator sets the limit inside the tested expression, just before the allocation.
  EXPECT_STOPS((limit_memory(), dvector(1, huge)), 21, vectors + "dvector\n");
  EXPECT_STOPS((limit_memory(), ivector(1, 2 * huge)), 21, vectors + "ivector\n");
  EXPECT_STOPS((limit_memory(), lvector(1, huge)), 21, vectors + "lvector\n");
  EXPECT_STOPS((limit_memory(), lvector(ints(1, huge))), 21, vectors + "lvector\n");
  // Built from a dvector, an lvector reports the ivector text, as ptr_vector does on the next
  // line.
  EXPECT_STOPS((limit_memory(), lvector(reals(1, huge))), 21, vectors + "ivector\n");
  EXPECT_STOPS((limit_memory(), ptr_vector(1, huge)), 21, vectors + "ivector\n");
  // Only one value lies behind the pointer, so the stop has to come before any copying. This
  // constructor also differs in its number, 1 instead of 21, and in having no leading blank.
  EXPECT_STOPS((limit_memory(), lvector(unsigned{huge}, values)), 1, "Error trying to allocate memory for lvector\n");
  EXPECT_STOPS((limit_memory(), dmatrix(1, huge)), 21, " Error allocating memory in dmatrix contructor\n");
  EXPECT_STOPS((limit_memory(), imatrix(1, huge)), 21, " Error allocating memory in imatrix contructor\n");
}
#endif

TEST(RaggedArrays, EachBoundVariesWithTheOuterIndices) {
  // Entry i of both vectors bounds row i: row 1 runs over 0:1 and row 2 over 2:2.
  const ivector lower = ints({0, 2}), upper = ints({1, 2});
  EXPECT_EQ(outline(dmatrix(1, 2, lower, upper)), "1:2(0:1 2:2)");
  // Row 2 would run from 2 to 1, so it is left unallocated and shows as a dash.
  EXPECT_EQ(outline(dmatrix(1, 2, lower, 1)), "1:2(0:1 -)");
  EXPECT_EQ(outline(imatrix(1, 2, index_type(1), index_type(upper))), "1:2(1:1 1:2)");
  EXPECT_EQ(outline(d3_array(1, 2, 1, 1)), "1:2(1:1(-) 1:1(-))");
  EXPECT_EQ(outline(d3_array(1, 2, lower, upper, 3, 4)), "1:2(0:1(3:4 3:4) 2:2(3:4))");
  // The lower bounds cover 0..3 but only entries 1 and 2, holding 0 and 2, are used. The nines
  // would show up in the outline if a neighbouring entry were read.
  EXPECT_EQ(outline(d3_array(1, 2, 1, 1, ints({9, 0, 2, 9}, 0), upper)), "1:2(1:1(0:1) 1:1(2:2))");

  // Slice i has rows 1:upper(i), and row j of it has columns 1:triangle(i, j), so the values 1; 2
  // 3 reappear as the last column indices.
  const std::string three_levels = "1:2(1:1(1:1) 1:2(1:2 1:3))";
  EXPECT_EQ(outline(d3_array(1, 2, 1, upper, 1, triangle())), three_levels);
  EXPECT_EQ(outline(d3_array(1, 2, 1, index_type(upper), 1, index_type(triangle()))), three_levels);
  EXPECT_EQ(outline(i3_array(1, 2, 1, index_type(upper), 1, index_type(triangle()))), three_levels);

  // Holds 1; 2 3; 4 5 6, which become the upper bounds of the innermost level in four_levels.
  const i3_array columns = number_elements(i3_array(1, 2, 1, upper, 1, triangle()));
  const std::string four_levels = "1:2(1:1(1:1(0:1)) 1:2(1:2(0:2 0:3) 1:3(0:4 0:5 0:6)))";
  EXPECT_EQ(outline(d4_array(1, 2, 1, upper, 1, triangle(), 0, columns)), four_levels);
  EXPECT_EQ(outline(i4_array(1, 2, 1, upper, 1, triangle(), 0, columns)), four_levels);

  // Two vectors of column bounds go by the slice in rank 4, but by the outermost index in every higher rank.
  EXPECT_EQ(outline(d4_array(7, 7, 1, 2, 1, 1, lower, upper)), "7:7(1:2(1:1(0:1) 1:1(2:2)))");
  EXPECT_EQ(outline(d5_array(1, 2, 0, 0, 0, 0, 0, 0, lower, upper)), "1:2(0:0(0:0(0:0(0:1))) 0:0(0:0(0:0(2:2))))");
  // The last bound takes the two outermost indices, passing over the four levels of 0:0 between.
  // The counts are therefore triangle's own values.
  const d7_array seven(1, 2, 1, upper, 0, 0, 0, 0, 0, 0, 0, 0, 1, triangle());
  EXPECT_EQ(varo::element_count(seven), 1 + 2 + 3);
}

// The upper bounds are the second row of m itself, 2 and 3. They must still be readable when the
// old storage is replaced.
TEST(RaggedArrays, BoundsMayComeFromTheArrayThatIsReallocated) {
  imatrix m = triangle();
  m.allocate(1, 2, 1, m(2));
  EXPECT_EQ(outline(m), "1:2(1:2 1:3)");
}

// Row 2 ends at column 3 and row 3 at column 5, so the two calls of colmax show which row each
// rank consults.
TEST(RaggedArrays, ColumnsAreThoseOfTheFirstRowUpToRankThreeAndOfTheLastAbove) {
  const d4_array a(1, 1, 4, 4);
  a(1, 4).allocate(2, 3, 1, ints({3, 5}, 2));
  EXPECT_EQ(a(1).colmax(), 3);
  EXPECT_EQ(a.colmax(), 5);
  // The factor 1. makes doubles of the counts, since a braced list of doubles does not accept int
  // variables.
  EXPECT_EQ((numbers{1. * a.hslicesize(), 1. * a.slicemin(), 1. * a.rowmin(), 1. * a.rowsize()}),
            (numbers{1, 4, 2, 2}));
}

// Both rows are the same vector and both slices the same matrix, so one assignment shows up four
// times among the eight elements and in row as well.
TEST(RaggedArrays, RepeatedPartsShareTheirElements) {
  const ivector row = ints({1, 2});
  const i3_array a(1, 2, imatrix(1, 2, row));
  a(2, 2, 1) = 7;
  EXPECT_EQ(elements(a), (numbers{7, 2, 7, 2, 7, 2, 7, 2}));
  EXPECT_EQ(row(1), 7);
}

TEST(RaggedArrays, BoundsWithTheWrongRangeStopTheRun) {
  // For rows 1..2, longer covers too much (0..2) and shorter too little (1..1). Where the two
  // ranges have to be equal, covering more is a fault as well.
  const ivector right = ints({1, 2}), longer = ints({1, 1, 2}, 0), shorter = ints({1});
  const std::string both =
      "Incompatible array bounds in dmatrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n";
  const std::string upper = "Incompatible array bounds in dmatrix(int nrl,int nrh,int ncl,_CONST ivector& nch)\n";
  const std::string slices = "Incompatible array bounds in i3_array(int nrl,int nrh,_CONST index_type& nrl,";
  EXPECT_STOPS(dmatrix(1, 2, right, longer), 1, both);
  EXPECT_STOPS(dmatrix(1, 2, 1, longer), 1, upper);
  EXPECT_STOPS(dmatrix(1, 2, longer, 2), 1, "dmatrix(int nrl,int nrh, int ncl,_CONST ivector& nch)\n");
  EXPECT_STOPS(imatrix(1, 2, 1, longer), 1, "in imatrix::allocate(int nrl,int nrh,int ncl,_CONST ivector& nch)\n");
  EXPECT_STOPS(d3_array(1, 2, 1, 2, longer, 5), 1, both);
  EXPECT_STOPS(d3_array(1, 2, 1, 2, right, shorter), 1,
               "Incompatible array bounds in d3_array::allocate: a bound given per index does not cover 1..2\n");
  EXPECT_STOPS(d3_array(1, 2, 1, longer, 1, triangle()), 1, upper);
  EXPECT_STOPS(d3_array(1, 2, 1, index_type(longer), 1, 1), 1, slices);
  EXPECT_STOPS(d4_array(1, 2, 0, right, 1, triangle(), 1, 3), 1, both);
  EXPECT_STOPS(i3_array(1, 2, 1, 1, 1, index_type(longer)), 1, slices);
  // Besides its message, the same call prints these numbers to standard output.
  EXPECT_STOPS_ON_STDOUT(i3_array(1, 2, 1, 1, 1, index_type(longer)), 1,
                         "0\n1\n1\n0\n1\n1\n0\n1\n1\n1\n0\n2\n1 1\n2 1\n1 1\n2 1\n1 1\n2 1\n1 0\n2 2\n");
}

// The outer range 1:0 leaves no slice that could use the bounds, yet a vector indexed 1..3 where
// another range is expected still stops the run. The cases differ in which bound is a vector or
// matrix and in the text that results.
TEST(RaggedArrays, ArraysThatStayAllocatedWithoutSlicesTestTheirBoundsFirst) {
  const ivector three = ints({1, 2, 3});
  const std::string both =
      "Incompatible array bounds in dmatrix(int nrl,int nrh,_CONST ivector& ncl,_CONST ivector& nch)\n";
  const std::string upper = "Incompatible array bounds in dmatrix(int nrl,int nrh,int ncl,_CONST ivector& nch)\n";
  const std::pair<std::function<void(d3_array&)>, std::string> cases[] = {
      {[&](d3_array& a) { a.allocate(1, 0, 1, 2, three, 5); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, 1, 2, 1, three); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, three, 2, 1, 5); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, 1, three, 1, 5); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, three, three, 1, 5); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, three, three, three, three); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, three, three, triangle(), triangle()); }, both},
      {[&](d3_array& a) { a.allocate(1, 0, three, three, 1, triangle()); }, upper},
      {[&](d3_array& a) { a.allocate(1, 0, 1, three, 1, triangle()); }, upper},
  };
  for (const auto& [allocate, message] : cases) {
    // Each case starts from an unallocated array, so no earlier allocation can affect it.
    d3_array a;
    EXPECT_STOPS(allocate(a), 1, message);
  }

  // Without slices the untested bounds need no entries, and a matrix without rows tests nothing.
  EXPECT_EQ(outline(d3_array(1, 0, 1, 2, three, three)), "1:0()");
  EXPECT_EQ(outline(dmatrix(1, 0, three, three)), "-");
  EXPECT_EQ(outline(imatrix(1, 0, 1, three)), "-");
  EXPECT_EQ(outline(dmatrix(ad_integer(1), ad_integer(0), index_type(three), index_type(4))), "-");
}

TEST(RaggedArrays, ABoundThatDoesNotCoverItsRangeNamesTheClass) {
  // Has an entry for index 1 alone: an outer range of 1..2 lacks entry 2, and 0..1 lacks entry 0.
  const ivector one = ints({1});
  EXPECT_STOPS(d5_array(1, 2, 1, one, 1, 1, 1, 1, 1, 1), 1,
               "Incompatible array bounds in d5_array::allocate: a bound given per index does not cover 1..2\n");
  EXPECT_STOPS(i4_array(0, 1, 1, 1, 1, 1, one, 1), 1,
               "in i4_array::allocate: a bound given per index does not cover 0..1\n");
  EXPECT_STOPS(d4_array(1, 2, 1, 1, one, one, one, one), 1,
               "in d4_array::allocate: a bound given per index does not cover 1..2\n");
}

TEST(IndexTypes, GiveUpOneDimensionAtEachIndex) {
  // A plain integer stands for a bound that is the same everywhere, so indexing it changes
  // nothing.
  EXPECT_EQ(index_type(7)(1)[5](2).integer(), 7);
  EXPECT_EQ(index_type(7).isinteger(), 0);

  const i4_array bounds = number_elements(i4_array(3, 4, 1, 1, 1, 1, 0, 1));
  // The source of the copy is a temporary that is gone once the lambda returns, so the copy must
  // not depend on it.
  const index_type copy = [&] { return index_type(static_cast<const index_type&>(index_type(bounds))); }();
  EXPECT_EQ(range(copy), std::pair(3, 4));
  EXPECT_EQ(copy(4).dimension(), 3);
  // Written after the copy was made and read back through it, which shows that the index object
  // shares the array's elements.
  bounds(4, 1, 1, 0) = 42;
  EXPECT_EQ(ad_integer(copy(4)(1)(1)(0)), 42);
  EXPECT_STOPS(copy(4).integer(), 1, "Error in index_type -- object not dereferenced enough\n");

  const double_index_type reals(number_elements(d3_array(1, 2, 1, 2, 1, 2)));
  // The elements are 1 to 8, so (2)(1)(2) is 4 + 2 = 6. By then the object is a single number and
  // the further index 99 has no effect.
  EXPECT_EQ(ad_double(reals(2)(1)(2)(99)), 6);
  EXPECT_EQ(reals(1)(1).isdouble(), 1);
  EXPECT_STOPS(reals.ddouble(), 1, "Error in double_index_type -- object not dereferenced enough\n");
}

TEST(MultiIndex, CountsThroughEveryCombinationAndWraps) {
  for (const int min : {-1, 0, 1}) {
    multi_index counter(min, min + 2, 3);
    for (int step = 0; step < 27; ++step, ++counter) {
      ASSERT_EQ(counter.get_offset(), step);
      // The first index runs fastest. At step 14 the offsets from min are 14 % 3 = 2, 14 / 3 % 3 =
      // 1 and 14 / 9 = 1.
      ASSERT_EQ(elements(counter() - min), elements(ints({step % 3 * 1., step / 3 % 3 * 1., step / 9 * 1.})));
    }
    EXPECT_EQ(counter.get_offset(), 0);
    // After the 27th increment the offset is back at 0, and a depth of 4, one more than the three
    // indices, tells that the counter has wrapped.
    EXPECT_EQ(counter.get_depth(), 4);
    counter.initialize();
    EXPECT_EQ(counter.get_depth(), min);
  }
}
