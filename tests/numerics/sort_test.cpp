/*
 * Checks vector and matrix sorting against std::sort and against fixed permutations. The last
 * argument of sort is the size of its stack, and an ivector argument receives the positions that
 * the sorted elements came from. The order of equal keys depends on the partitioning, so a change
 * of pivots or exchanges fails here even when the values are still sorted.
 */
#include "numerics/sort.hpp"

#include <algorithm>

#include "numerics/matrices.hpp"
#include "support/support.hpp"

using namespace matrices;

TEST(Sort, AgreesWithTheStandardLibraryAndTellsWhereEachElementWas) {
  // Seven equal keys keep their order and eight do not, as the next test shows, so 7 and 8 lie on
  // either side of the first partitioning.
  for (const int n : {0, 1, 7, 8, 1000}) {
    dvector shuffled(-3, n - 4), rising(0, n - 1), falling(1, n), tied(5, n + 4);
    shuffled.fill_randn(random_number_generator(n));
    rising.fill_seqadd(0, 1);
    falling.fill_seqadd(0, -1);
    tied.fill_randbi(0.3, random_number_generator(n));
    for (const dvector* v : {&shuffled, &rising, &falling, &tied}) {
      // std::sort works in place, and v is still needed unsorted.
      const dvector expected = varo::copy_of(*v);
      std::sort(expected.begin(), expected.end());
      ivector index(20, n + 19);
      EXPECT_TRUE(agree(sort(*v, 60), expected));
      EXPECT_TRUE(agree(sort(*v, index, 60), expected));
      // index was declared from 20, yet the picked elements must have the bounds of v.
      EXPECT_TRUE(agree((*v)(index), expected));
    }
  }
}

TEST(Sort, TiesFollowThePivotSequence) {
  const auto origins = [](const std::vector<double>& keys) {
    ivector index(1, static_cast<int>(keys.size()));
    sort(vector_of(keys), index, 60);
    return std::vector<int>(index.begin(), index.end());
  };
  EXPECT_EQ(origins({1, 1, 1, 1, 1, 1, 1}), (std::vector{1, 2, 3, 4, 5, 6, 7}));
  // The first pivot is element 2, and the ends change places around it.
  EXPECT_EQ(origins({1, 1, 1, 1, 1, 1, 1, 1}), (std::vector{8, 7, 6, 5, 2, 4, 3, 1}));
  // Several partitions, whose moves were traced separately.
  EXPECT_EQ(origins({1, 4, 4, 1, 0, 1, 4, 4, 1, 0, 1, 4, 4, 1, 0, 1, 4, 4, 1, 0}),
            (std::vector{20, 15, 10, 5, 14, 16, 1, 11, 4, 9, 19, 6, 2, 18, 17, 3, 13, 12, 8, 7}));
}

TEST(Sort, OrdersTheRowsOfAMatrixCopyByAColumn) {
  const dmatrix m = matrix_of({{1, 9}, {2, 3}, {3, 5}}, 0, 4);
  const dmatrix sorted = sort(m, 5, 60);
  // Changing m after the sort shows that the sorted rows have elements of their own: the 2 stays.
  m(1, 4) = -1;
  EXPECT_TRUE(agree(sorted, matrix_of({{2, 3}, {3, 5}, {1, 9}}, 0, 4)));
}

TEST(Sort, ASmallStackOrAnIndexOfAnotherSizeStopsTheRun) {
  const dvector eight = vector_of({8, 7, 6, 5, 4, 3, 2, 1});
  ivector short_index(1, 7);
  // Eight falling elements get by with a stack of 2, but not with 1.
  EXPECT_EQ(sort(eight, 2)(1), 1);
  EXPECT_STOPS(sort(eight, 1), 1, "Need to increase the stack in sort(_CONST dvector&)\n");
  EXPECT_STOPS(sort(eight, short_index, 60), 1,
               " Incompatible array sizes in vector v and ivector index\n"
               " in dvector sort(_CONST dvector& v,_CONST ivector& index)\n");
}
