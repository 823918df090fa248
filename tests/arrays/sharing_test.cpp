/*
 * Checks what array holders share and what they keep to themselves. The typed tests run one body
 * over twelve array types of rank 1 to 7, with a fixture that builds a small numbered cube and
 * compares pool record counts before and after. The plain tests then cover indexing, assignment,
 * renumbering, conversion and misuse. Sharing shows by zeroing one holder and reading the elements
 * through another.
 */
#include <climits>
#include <memory>

#include "arrays/contents.hpp"
#include "arrays/higher_arrays.hpp"
#include "support/support.hpp"

using namespace support;

namespace {

/// An array with the range -1..0 at every level.
template <class Array, class... Bounds>
void allocate_cube(Array& array, Bounds... bounds) {
  // Each step puts one more -1, 0 pair in front until there are two bounds per level, so a dmatrix
  // ends up with allocate(-1, 0, -1, 0).
  if constexpr (sizeof...(Bounds) == 2 * Array::rank) {
    array.allocate(bounds...);
  } else {
    allocate_cube(array, -1, 0, bounds...);
  }
}

template <class Array>
class EveryRank : public testing::Test {
 protected:
  // Shape records come from a pool, where the leak checker cannot see them.
  static int records_in_use() { return vector_shapex::xpool ? vector_shapex::xpool->num_allocated : 0; }
  // Runs after the locals of the test body are gone, so a shape record still counted here was
  // leaked by one of its arrays.
  void TearDown() override { EXPECT_EQ(records_in_use(), records_at_start_); }

  static Array numbered() {
    Array array;
    allocate_cube(array);
    number_elements(array);
    return array;
  }

 private:
  int records_at_start_ = records_in_use();
};

using array_types = testing::Types<dvector, ivector, dmatrix, imatrix, d3_array, i3_array, d4_array, i4_array, d5_array,
                                   i5_array, d6_array, d7_array>;
TYPED_TEST_SUITE(EveryRank, array_types);

}  // namespace

TYPED_TEST(EveryRank, CopiesShareTheElementsAndOutliveEachOther) {
  TypeParam original = this->numbered();
  const numbers values = elements(original);
  ASSERT_EQ(values.size(), 1u << TypeParam::rank);
  const TypeParam copy = original;
  TypeParam third;
  third.shallow_copy(copy);

  original.deallocate();
  EXPECT_FALSE(allocated(original));
  EXPECT_EQ(elements(original), numbers{});
  original.initialize();
  EXPECT_EQ(elements(copy), values);

  // Zeroes the elements that third shares with copy; allocating third again then gives it new
  // ones, so the numbering that follows leaves the zeros in copy.
  third.initialize();
  allocate_cube(third);
  number_elements(third);
  EXPECT_EQ(elements(copy), numbers(values.size(), 0));
}

TYPED_TEST(EveryRank, AViewWritesThroughAndOutlivesItsSource) {
  auto source = std::make_unique<TypeParam>(this->numbered());
  numbers expected = elements(*source);
  // Index 0 is the upper of the two top-level indices, so the view covers the second half: 3 and 4
  // of a dmatrix holding 1 to 4.
  const TypeParam view = source->sub(0, 0);
  const std::size_t half = expected.size() / 2;
  EXPECT_EQ(elements(view), numbers(expected.begin() + half, expected.end()));

  view.initialize();
  std::fill(expected.begin() + half, expected.end(), 0);
  EXPECT_EQ(elements(*source), expected);
  source.reset();
  EXPECT_EQ(elements(view), numbers(half, 0));
}

TYPED_TEST(EveryRank, TakingAShapeSharesNothing) {
  const TypeParam source = this->numbered();
  TypeParam twin = source;
  // The shape comes from the very array being allocated, so its bounds must be read before its old
  // elements are let go.
  twin.allocate(twin);
  twin.initialize();
  EXPECT_EQ(outline(twin), outline(source));
  EXPECT_EQ(elements(source), elements(this->numbered()));
}

TEST(Access, EachIndexGoesDownOneLevel) {
  const d7_array a(1, 2, 0, 0, 3, 3, -1, 0, 1, 1, 1, 2, 5, 7);
  number_elements(a);
  // Numbering starts at 1 and the last index runs fastest: first index 2 skips 12 elements, sixth
  // index 2 skips 3, and 6 is the second place in 5..7.
  EXPECT_EQ(a(2, 0, 3, -1, 1, 2, 6), 12 + 3 + 2);
  EXPECT_EQ(&a.elem(2, 0, 3)(0, 1)[2][7], &a[2](0, 3, 0, 1, 2, 7));
}

TEST(Assignment, BindsAnUnallocatedTargetAndCopiesIntoAnAllocatedOne) {
  const auto check = [](auto source) {
    decltype(source) bound, separate;
    separate.allocate(number_elements(source));
    // An unallocated target becomes another holder of the same elements, so zeroing source shows
    // in bound but not in separate.
    bound = source;
    separate = source;
    const numbers values = elements(source);
    source.initialize();
    EXPECT_EQ(elements(bound), elements(source));
    EXPECT_EQ(elements(separate), values);
  };
  check(dvector(-2, 2));
  check(ivector(0, 3));
  check(dmatrix(1, 2, 0, 2));

  const d7_array source(1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2);
  d7_array target;
  target.allocate(number_elements(source));
  target = source;
  source.initialize();
  EXPECT_EQ(elements(target), (numbers{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Assignment, StopsWhenTheBoundsDiffer) {
  EXPECT_STOPS(dvector(1, 3) = dvector(0, 2), 1,
               "Index bounds do not match in dvector& operator = (_CONST dvector&)\n");
  EXPECT_STOPS(ivector(1, 3) = ivector(1, 2), 1, " Array sizes do not match in ivector operator =(_CONST ivector&)\n");
  EXPECT_STOPS(lvector(1, 3) = lvector(1, 2), 1, " Array sizes do not match in lvector operator =(_CONST lvector&)\n");
  EXPECT_STOPS(ptr_vector(1, 3) = ptr_vector(1, 2), 1, "in ptr_vector operator =(_CONST ivector&)\n");
  EXPECT_STOPS(dmatrix(1, 2, 1, 2) = dmatrix(1, 2, 1, 3), 21, "in dmatrix& operator = (_CONST dmatrix&)\n");
  // The row ranges agree and row 1 fits, but row 2 has columns 1..3 against 1..2, so the stop
  // comes from the assignment of a single row.
  EXPECT_STOPS(dmatrix(1, 2, 1, 2) = dmatrix(1, 2, 1, vector_of<ivector>(1, {2, 3})), 1, "in dvector& operator =");
  EXPECT_STOPS(d3_array(1, 2) = d3_array(1, 3), 21, "in d3_array& operator = (_CONST d3_array&)\n");
  EXPECT_STOPS(d4_array(1, 2) = d4_array(0, 2), 1, "in d4_array& d4_array:: operator =  (_CONST d4_array& m)\n");
  EXPECT_STOPS(d5_array(1, 2) = d5_array(1, 3), 1, "in d4_array& d4_array:: operator =  (_CONST d4_array& m)\n");
  EXPECT_STOPS(d6_array(1, 2) = d6_array(1, 3), 1, "in d6_array& d6_array:: operator =  (_CONST d6_array& m)\n");
  EXPECT_STOPS(d7_array(1, 2) = d7_array(1, 3), 1, "in d7_array& d7_array:: operator =  (_CONST d7_array& m)\n");
}

TEST(Renumbering, MovesOnlyThisHoldersIndices) {
  dvector v = vector_of(1, {10, 20, 30});
  const dvector other = v;
  v.shift(-5);
  EXPECT_EQ(outline(v), "-5:-3");
  EXPECT_EQ(v(-5), 10);
  // The lower bound from testmin is shared and follows the shift, while other goes on finding its
  // elements from its own index 1.
  EXPECT_EQ(other.testmin(), -5);
  EXPECT_EQ(other(1), 10);

  // Decrementing turns the view 2..3 into 1..2, which matches the target. Both views cover element
  // 2, so copying from the top down would give 30, 30, 30.
  other(1, 2) = --other(2, 3);
  EXPECT_EQ(elements(v), (numbers{20, 30, 30}));
  EXPECT_EQ((++v)(-4), 20);

  dmatrix m(1, 2, 1, 2);
  const dmatrix same_rows = number_elements(m);
  m.rowshift(7);
  (--m).colshift(0);
  EXPECT_EQ(outline(m), "6:7(0:1 0:1)");
  EXPECT_EQ(m(7, 0), 3);
  // The copy keeps its row numbers 1..2 but sees the new column numbers, because the rows
  // themselves are shared.
  EXPECT_EQ(same_rows(2, 0), 3);
}

TEST(Vectors, ConvertAndGather) {
  const dvector reals = vector_of(2, {2.7, -2.7, 4});
  EXPECT_EQ(elements(dvector(ivector(reals))), (numbers{2, -2, 4}));
  EXPECT_EQ(outline(dvector(lvector(reals))), "2:4");
  const ivector indices = vector_of<ivector>(0, {4, 2});
  EXPECT_EQ(elements(reals(indices)), (numbers{4, 2.7}));
  EXPECT_EQ(outline(reals(lvector(indices))), "0:1");

  const long raw[] = {7, 8};
  EXPECT_EQ(stdout_of([&] { EXPECT_EQ(ivector(2u, raw)(1), 8); }),
            "Doing the assignment in constructor\nDoing the assignment in constructor\n");
}

TEST(Vectors, MisuseIsReported) {
  const dvector none;
  dvector v = vector_of(1, {5});
  EXPECT_EQ(stderr_of([&] {
              EXPECT_FALSE(allocated(dvector(none)));
              EXPECT_FALSE(allocated(none(1, 2)));
              v.allocatec(dvector(1, 9));
              const i3_array empty;
              const i3_array copy = empty;
              const lvector unallocated;
            }),
            "Making a copy of an unallocated dvector\nTaking a subvector  of an unallocated dvector\n"
            "Trying to alocate to an already allocated dvector\nMaking a copy of an unallocated d3_array\n"
            "Trying to delete an unallocated lvector\n");
  EXPECT_EQ(elements(v), numbers{5});
  EXPECT_STOPS(v.safe_allocate(1, 2), 1, "trying to allocate an already allocated dvector \n");
  EXPECT_STOPS(dvector(v).safe_deallocate(), 1, "trying to deallocate a dvector with copies\n");
  EXPECT_STOPS(dvector(1, 2).get_v() = nullptr, 21, " Trying to delete NULL pointer in ~dvector\n");
  EXPECT_STOPS(lvector(1, 2).get_v() = nullptr, 21, " Trying to delete NULL pointer in ~lvector\n");
  EXPECT_STOPS(ptr_vector(1, 2).get_v() = nullptr, 21, " Trying to delete NULL pointer in ~ivector\n");
  // The range would hold 2147483656 elements, more than an int can count, so it is refused with
  // the message for reversed bounds.
  EXPECT_STOPS(dvector(-9, INT_MAX - 1), 1,
               "Error in dvector constructor max index must be >= minindex\nminindex = -9 maxindex = 2147483646\n");
}
