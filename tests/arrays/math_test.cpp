/*
 * Checks arithmetic, functions, reductions and row or column access of vectors and matrices
 * against scalar results and hand calculations. The element-wise tests pass one generic lambda to
 * expect_elementwise, which evaluates it on whole arrays and again on their single elements, so
 * the scalar operators serve as the reference. The last test checks that operands with different
 * bounds stop the run.
 */
#include "arrays/contents.hpp"
#include "arrays/higher_arrays.hpp"
#include "arrays/matrix_math.hpp"
#include "support/support.hpp"

using namespace support;

// The expression holds for whole containers exactly when it holds for their elements.
template <class Array, class Expression>
void expect_elementwise(const char* name, const Array& a, const Array& b, Expression expression) {
  SCOPED_TRACE(name);
  const Array result = expression(a, b);
  // Stops here if the shapes differ, since the walk below goes through all three arrays together.
  ASSERT_EQ(outline(result), outline(a));
  varo::for_each_element(
      result, [&](auto z, auto x, auto y) { EXPECT_DOUBLE_EQ(z, expression(x, y)); }, a, b);
}

template <class Array>
void expect_arithmetic(const Array& a, const Array& b) {
  expect_elementwise("sums", a, b, [](auto x, auto y) { return (x + y) - (3. - x) + (y - 7.) - (2. + x) + (y + 5.); });
  expect_elementwise("products", a, b, [](auto x, auto y) { return 3. * x + y * 7. + 2. / x + y / 5.; });
  expect_elementwise("powers", a, b, [](auto x, auto y) { return square(x) + cube(y); });
  expect_elementwise("in place", a, b, [](auto x, auto y) {
    // The product is a new array, so the in-place operators leave x untouched for the comparison
    // afterwards.
    auto z = x * 1.;
    (z += y) *= 3;
    (z -= x) /= 7;
    return z;
  });
}

TEST(ElementWise, ArithmeticAgreesWithScalars) {
  const dvector a = vector_of(-1, {0.25, 0.5, 0.75}), b = vector_of(-1, {3, -2, 1.5});
  expect_arithmetic(a, b);
  const dmatrix ragged = number_elements(dmatrix(0, 1, 2, vector_of<ivector>(0, {3, 5})));
  // The six elements 1 to 6 are paired with 8 down to 3.
  expect_arithmetic(ragged, 9 - ragged);

  EXPECT_EQ(elements(elem_prod(a, b)), (numbers{0.75, -1, 1.125}));
  EXPECT_EQ(elements(elem_div(b, a)), (numbers{12, -4, 2}));
  // The operators act on the negated copy and chain: -3, 2, -1.5 become 0, 5, 1.5 and then -1, 4,
  // 0.5.
  EXPECT_EQ(elements(((-b) += 3) -= 1), (numbers{-1, 4, 0.5}));
  EXPECT_EQ(elements(square(number_elements(d3_array(1, 2, 1, 1, 0, 1)))), (numbers{1, 4, 9, 16}));
  // Conversion drops the fraction, so the operands are 3, -2, 1 and 1, 2, 3.
  expect_elementwise("integers", ivector(b), ivector(a * 4),
                     [](auto x, auto y) { return (x + y) - (3 - x) + (y - 7) - (2 + x); });
}

TEST(ElementWise, MixingIntegersAndRealsTruncatesNothing) {
  const dvector reals = vector_of(1, {0.25, 1.5});
  const ivector ints = vector_of<ivector>(1, {1, 2});
  EXPECT_EQ(elements((1 - reals) + 2), (numbers{2.75, 1.5}));
  EXPECT_EQ(elements(ints + 0.5), (numbers{1.5, 2.5}));
  EXPECT_EQ(elements(0.5 - ints), (numbers{-0.5, -1.5}));
  // With an integer overload both arguments would have become whole numbers.
  EXPECT_EQ(max(1.5, 2.5), 2.5);
}

TEST(ElementWise, FunctionsAgreeWithScalars) {
  // The values of a lie between 0 and 1, which suits asin, acos, the logarithms and a fractional
  // power. b has a negative element, so it goes only to functions defined there.
  const dvector a = vector_of(4, {0.25, 0.75}), b = vector_of(4, {-3, 1.5});
  expect_elementwise("circular", a, b, [](auto x, auto y) { return sin(y) + 2 * cos(y) + 3 * tan(x); });
  expect_elementwise("inverse", a, b, [](auto x, auto y) { return asin(x) + 2 * acos(x) + 3 * atan(y); });
  expect_elementwise("hyperbolic", a, b, [](auto x, auto y) { return sinh(y) + 2 * cosh(y) + 3 * tanh(x); });
  expect_elementwise("logarithms", a, b, [](auto x, auto y) { return exp(y) + 2 * log(x) + 3 * log10(x); });
  expect_elementwise("roots", a, b, [](auto x, auto y) { return sqrt(x) + 2 * fabs(y); });
  expect_elementwise("powers", a, b, [](auto x, auto y) { return pow(x, y) + pow(y, 3) + pow(x, 0.3) + pow(2.5, y); });
  EXPECT_EQ(elements(sqr(vector_of(1, {4, 9}))), (numbers{2, 3}));
}

TEST(Reductions, MatchHandCalculations) {
  const dvector v = vector_of(0, {2, 4, 4, 4, 5, 5, 9, 7});
  // The squares add up to 4 + 3·16 + 2·25 + 81 + 49 = 232. The variance is then 232 / 8 - 5² = 4,
  // with the number of elements as divisor.
  EXPECT_EQ((numbers{sum(v), mean(v), min(v), max(v), norm2(v)}), (numbers{40, 5, 2, 9, 232}));
  EXPECT_NEAR(var(v), 4, 1e-13);
  EXPECT_NEAR(std_dev(v), 2, 1e-13);
  EXPECT_EQ(norm(vector_of(1, {3, 4})), 5);
  // A running sum in doubles would lose the 1, since 2^60 + 1 rounds to 2^60; the expected result
  // needs a more precise sum.
  EXPECT_EQ(vector_of(1, {0x1p60, 1, -0x1p60}) * vector_of(1, {1, 1, 1}), 1);
  EXPECT_EQ(dvector() * dvector() + sum(d5_array()), 0);
  // 65536² is 2^32, which is 0 in 32 bits, so only 3² remains.
  EXPECT_EQ(norm2(vector_of<ivector>(1, {65536, 3})), 9);

  const dmatrix m = number_elements(dmatrix(1, 2, 0, 2));
  EXPECT_EQ(elements(rowsum(m)), (numbers{6, 15}));
  EXPECT_EQ(elements(colsum(m)), (numbers{5, 7, 9}));
  EXPECT_EQ(outline(colsum(m)), "0:2");
  EXPECT_EQ(max(0 - m), -1);
  EXPECT_EQ(sum(number_elements(d6_array(1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 2))), 16 * 17 / 2);
}

TEST(Reductions, EqualElementsHaveASpreadThatIsANumber) {
  // Rounding can push the variance of equal elements slightly below 0, and its square root would
  // then not be a number, which fails this comparison.
  for (int n = 1; n < 50; ++n) EXPECT_NEAR(std_dev(vector_of(1, numbers(n, 0.1 * n))), 0, 1e-6) << n;
}

TEST(RowsAndColumns, AreFilledAndExtracted) {
  dmatrix m(1, 2, 0, 2);
  m = 0.5;
  m.rowfill_seqadd(1, 1, 2);
  // Row 1 was filled with 1, 3, 5; column 2 then gets -1 and -4, replacing the 5.
  m.colfill_seqadd(2, -1, -3);
  EXPECT_EQ(elements(m), (numbers{1, 3, -1, 0.5, 0.5, -4}));
  // row gives a copy, so clearing it leaves m as it was and the next line still finds 1, 3, -1 in
  // row 1.
  row(m, 1).initialize();
  m.rowfill(2, row(m, 1));
  m.colfill(0, column(m, 2));
  EXPECT_EQ(elements(m), (numbers{-1, 3, -1, -1, 3, -1}));

  EXPECT_EQ(elements(trans(number_elements(imatrix(1, 2, 5, 7)))), (numbers{1, 4, 2, 5, 3, 6}));
  const ivector steps(0, 3);
  // Gives 5, 3, 1, -1, of which clean turns the last into 0.
  steps.fill_seqadd(5, -2);
  clean(steps, 2);
  EXPECT_EQ(elements(steps), (numbers{5, 3, 1, 0}));
}

TEST(Mismatches, StopTheRun) {
  dvector a = vector_of(1, {1, 2});
  // Has as many elements as a but starts at 0: the bounds must agree, not just the sizes.
  const dvector b = vector_of(0, {1, 2});
  EXPECT_STOPS(a * b, 1, "Index bounds do not match in dvector operator * (_CONST dvector&,_CONST dvector&)\n");
  EXPECT_STOPS(a - b, 1, "Index bounds do not match in dvector operator - (_CONST dvector&,_CONST dvector&)\n");
  EXPECT_STOPS(elem_div(a, b), 1, "Index bounds do not match in dvector elem_div(_CONST dvector&,_CONST dvector&)\n");
  EXPECT_STOPS(a += b, 21, " Incompatible array bounds in dvector& operator += (_CONST dvector&)\n");
  EXPECT_STOPS(pow(a, b), 1, " Vector sizes do no match indvector pow(_CONST dvector& v1,_CONST dvector& v2)\n");
  EXPECT_STOPS(max(dvector()), 1, "the vector is empty");
  EXPECT_STOPS(min(dvector()), 1, "the vector is empty");

  dmatrix m(1, 2, 1, 2);
  // Addition and subtraction of matrices share this text. Tried are a different number of rows,
  // shifted rows and rows of another length.
  const char* sum_message = " Incompatible array bounds in dmatrix  operator + (_CONST dmatrix& x,_CONST dmatrix& m)\n";
  EXPECT_STOPS(m + dmatrix(1, 1, 1, 2), 21, sum_message);
  EXPECT_STOPS(m - dmatrix(2, 3, 1, 2), 21, sum_message);
  EXPECT_STOPS(m - dmatrix(1, 2, 1, 3), 21, sum_message);
  EXPECT_STOPS(m -= dmatrix(1, 3, 1, 2), 21, " Incompatible array bounds in dmatrix& operator -= (_CONST dmatrix&)\n");
  EXPECT_STOPS(row(m, 0), 1,
               " Invalid matrix row specified in dvector extract_row(_CONST dmatrix& m,int i)\n"
               " value specified was 0 valid range is 1 to 2\n");
  EXPECT_STOPS(column(m, 3), 1,
               " Invalid matrix column specified in dvector extract_column(_CONST dmatrix& m,int j)\n");
}
