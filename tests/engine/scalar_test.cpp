/*
 * Checks recorded scalar arithmetic against the same arithmetic on plain doubles. A table pairs
 * each operation's recorded form with a double version and the tape entries it should take, and
 * several tests run through that table, comparing values directly and derivatives with central
 * differences. The remaining tests cover special points, comparisons, copying, mixed number types
 * and stream input. The reverse sweep starts from the last recorded operation, so the result to be
 * differentiated has to be the last thing a test records.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/engine_fixture.hpp"
#include "engine/scalar_io.hpp"
#include "text/cifstream.hpp"
#include "text/unformatted_streams.hpp"

namespace engine_test {
namespace {

using Scalars = running_fixture;
// A const reference is enough to assign through: the operations below write to a although they
// receive it as var.
using var = const prevariable&;

// One row of the table. assign_to_a leaves its result in a, plain returns the same result from
// doubles, and entries is the tape growth expected from assign_to_a alone.
struct operation {
  const char* name;
  std::function<void(var a, var b)> assign_to_a;
  std::function<double(double a, double b)> plain;
  long entries;
};

/// An expression that reads alike for variables and for doubles. Its assignment to a takes one more entry.
template <class Expression>
operation both(const char* name, Expression f, long entries = 1) {
  // The generic lambda f is stored twice, once called with variables and once with doubles, so
  // both sides come from one expression. For "a + c" the sum takes one entry and the assignment
  // another, hence 1 + 1 = 2.
  return {name, [f](var a, var b) { a = f(a, b); }, f, entries + 1};
}

// For operations that change a themselves. There is no separate assignment, so the entry count is
// stored as given; adding or subtracting a constant has 0, because the derivative passes through
// unchanged.
template <class Update>
operation in_place(const char* name, Update f, long entries = 1) {
  // The double version takes a by value, lets f change that copy and returns it through the comma
  // operator, so the caller's number is untouched.
  return {name, [f](var a, var b) { f(a, b); }, [f](double a, double b) { return f(a, b), a; }, entries};
}

// clang-format off
std::vector<operation> operations() {
  // Rows that are not built by a helper need a different double formula. With the bound 0.1, mfexp
  // continues above it as exp(0.1) * (1 + 2d) / (1 + d), where d = b - 0.1; this gives the 2b +
  // 0.8 and b + 0.9 below. At b = 0.4 the factor is 1.6 / 1.3. The row for -b uses the inverse
  // ratio.
  return {
      both("a + b", [](auto a, auto b) { return a + b; }),
      both("a + c", [](auto a, auto) { return a + 3; }),
      both("c + b", [](auto, auto b) { return 3 + b; }),
      both("a - b", [](auto a, auto b) { return a - b; }),
      both("a - c", [](auto a, auto) { return a - 3; }),
      both("c - b", [](auto, auto b) { return 3 - b; }),
      both("-b", [](auto, auto b) { return -b; }),
      both("a * b", [](auto a, auto b) { return a * b; }),
      both("a * c", [](auto a, auto) { return a * 3; }),
      both("c * b", [](auto, auto b) { return 3 * b; }),
      both("a / b", [](auto a, auto b) { return a / b; }),
      both("a / c", [](auto a, auto) { return a / 3; }),
      both("c / b", [](auto, auto b) { return 3 / b; }),
      both("exp", [](auto, auto b) { return exp(b); }),
      both("log", [](auto, auto b) { return log(b); }),
      both("log10", [](auto, auto b) { return log10(b); }),
      both("ldexp", [](auto, auto b) { return ldexp(b, -3); }),
      both("sqrt", [](auto, auto b) { return sqrt(b); }),
      both("pow(a, b)", [](auto a, auto b) { return pow(a, b); }),
      both("pow(a, c)", [](auto a, auto) { return pow(a, 2.5); }),
      both("pow(-a, n)", [](auto a, auto) { return pow(-a, 3); }, 2),
      both("pow(c, b)", [](auto, auto b) { return pow(3, b); }),
      both("sin", [](auto, auto b) { return sin(b); }),
      both("cos", [](auto, auto b) { return cos(b); }),
      both("tan", [](auto, auto b) { return tan(b); }),
      both("asin", [](auto, auto b) { return asin(b); }),
      both("acos", [](auto, auto b) { return acos(b); }),
      both("atan", [](auto, auto b) { return atan(b); }),
      both("sinh", [](auto, auto b) { return sinh(b); }),
      both("cosh", [](auto, auto b) { return cosh(b); }),
      both("tanh", [](auto, auto b) { return tanh(b); }),
      both("fabs", [](auto, auto b) { return fabs(b); }),
      both("fabs(-b)", [](auto, auto b) { return fabs(-b); }, 2),
      both("atan2(a, b)", [](auto a, auto b) { return atan2(a, b); }, 3),
      both("atan2(a, c)", [](auto a, auto) { return atan2(a, 3); }, 3),
      both("atan2(c, b)", [](auto, auto b) { return atan2(3, b); }, 3),
      in_place("a = b", [](auto& a, auto& b) { a = b; }),
      in_place("a = c", [](auto& a, auto&) { a = 3; }),
      in_place("a += b", [](auto& a, auto& b) { a += b; }),
      in_place("a -= b", [](auto& a, auto& b) { a -= b; }),
      in_place("a *= b", [](auto& a, auto& b) { a *= b; }),
      in_place("a /= b", [](auto& a, auto& b) { a /= b; }),
      in_place("a += c", [](auto& a, auto&) { a += 3; }, 0),
      in_place("a -= c", [](auto& a, auto&) { a -= 3; }, 0),
      in_place("a *= c", [](auto& a, auto&) { a *= 3; }),
      in_place("a /= c", [](auto& a, auto&) { a /= 3; }),
      {"initialize", [](var a, var) { a.initialize(); }, [](double, double) { return 0; }, 1},
      {"copy", [](var a, var b) { a = dvariable(b); }, [](double, double b) { return b; }, 2},
      {"square", [](var a, var b) { a = square(b); }, [](double, double b) { return b * b; }, 2},
      {"sqr", [](var a, var b) { a = sqr(b); }, [](double, double b) { return sqrt(b); }, 2},
      {"inv", [](var a, var b) { a = inv(b); }, [](double, double b) { return 1 / b; }, 3},
      {"sigmoid", [](var a, var b) { a = sigmoid(b); }, [](double, double b) { return atan(b) / 2.8; }, 2},
      {"mfexp", [](var a, var b) { a = mfexp(b); }, [](double, double b) { return exp(b); }, 3},
      {"mfexp above", [](var a, var b) { a = mfexp(b, 0.1); },
       [](double, double b) { return exp(0.1) * (2 * b + 0.8) / (b + 0.9); }, 9},
      {"mfexp below", [](var a, var b) { a = mfexp(-b, 0.1); },
       [](double, double b) { return exp(-0.1) * (b + 0.9) / (2 * b + 0.8); }, 11},
  };
}
// clang-format on

template <class Function>
double slope_at(double x, Function f) {
  // In a central difference the truncation error falls with h squared, about 1e-12 here, and
  // rounding adds roughly 1e-10 for values near 1. Both stay well under the tolerance of 1e-7 in
  // the tests.
  constexpr double h = 1e-6;
  return (f(x + h) - f(x - h)) / (2 * h);
}

// The operands differ, so a derivative credited to the wrong one shows up.
TEST_F(Scalars, EveryOperationAgreesWithPlainDoublesAndFiniteDifferences) {
  constexpr double a = 0.7, b = 0.4, weight = -1.5;
  for (const operation& op : operations()) {
    SCOPED_TRACE(op.name);
    const point x({a, b});
    op.assign_to_a(x[0], x[1]);
    EXPECT_NEAR(value(x[0]), op.plain(a, b), 1e-14);
    // The size is read before the multiplication by weight, which would add an entry of its own.
    EXPECT_EQ(tape_size(), op.entries);
    // Makes the adjoint that reaches the operation -1.5 instead of 1, so adjoint code that forgets
    // to multiply by the incoming adjoint fails. For "a + c" the expected gradient is -1.5 and 0.
    x[0] *= weight;
    const numbers g = gradient();
    EXPECT_NEAR(g[0], weight * slope_at(a, [&](double t) { return op.plain(t, b); }), 1e-7);
    EXPECT_NEAR(g[1], weight * slope_at(b, [&](double t) { return op.plain(a, t); }), 1e-7);
  }
}

// With a and b in the same cell, the adjoint code has to take the result's adjoint and clear the
// cell before it adds the operands' shares. For "a * b" at 0.6 the value is 0.36 and the slope
// 1.2, doubled to 2.4 by the last multiplication.
TEST_F(Scalars, OneVariableMayBeBothOperands) {
  for (const operation& op : operations()) {
    SCOPED_TRACE(op.name);
    const point x({0.6});
    op.assign_to_a(x[0], x[0]);
    EXPECT_NEAR(value(x[0]), op.plain(0.6, 0.6), 1e-14);
    x[0] *= 2;
    EXPECT_NEAR(gradient()[0], 2 * slope_at(0.6, [&](double t) { return op.plain(t, t); }), 1e-7);
  }
}

TEST_F(Scalars, WithoutRecordingTheValuesAreTheSameAndTheTapeStaysEmpty) {
  for (const operation& op : operations()) {
    const point recorded({0.7, 0.4}), unrecorded({0.7, 0.4});
    // Set again in each pass, since the previous pass ended with recording switched off.
    engine::set_YES_DERIVATIVES();
    op.assign_to_a(recorded[0], recorded[1]);
    // Drops the entries of the recorded run, so that the size checked below comes from the
    // unrecorded run alone.
    reset_gradient_stack();
    engine::set_NO_DERIVATIVES();
    op.assign_to_a(unrecorded[0], unrecorded[1]);
    // Exact equality is intended: both modes must compute the value by the same arithmetic, down
    // to the last bit.
    EXPECT_EQ(value(unrecorded[0]), value(recorded[0])) << op.name;
    EXPECT_EQ(tape_size(), 0) << op.name;
  }
}

// Points where a formula changes branch or a derivative is zero, infinite or a matter of
// convention, such as slope 1 for fabs at -0.0. At 61, one past the default bound of mfexp, the
// value is e60 * (1 + 2) / (1 + 1) and the slope e60 / (1 + 1)^2.
TEST_F(Scalars, ValuesAndSlopesAtSpecialPoints) {
  const double e60 = std::exp(60.0);
  const struct {
    const char* name;
    void (*record)(var);
    double at, value, slope;
  } cases[] = {
      {"fabs", [](var x) { x = fabs(x); }, -0.0, 0, 1},
      {"sfabs", [](var x) { x = sfabs(x); }, 0.0005, 3.75e-4, 1.25},
      {"sfabs", [](var x) { x = sfabs(x); }, -0.0005, 3.75e-4, -1.25},
      {"sfabs", [](var x) { x = sfabs(x); }, -0.002, 0.002, -1},
      {"mfexp", [](var x) { x = mfexp(x); }, 60, e60, e60},
      {"mfexp", [](var x) { x = mfexp(x); }, 61, e60 * 3 / 2, e60 / 4},
      {"mfexp", [](var x) { x = mfexp(x); }, -61, 2 / (3 * e60), 1 / (9 * e60)},
      {"log10", [](var x) { x = log10(x); }, 10, 1, 0.1 / 2.3025851},
      {"atan2", [](var x) { x = atan2(x, -1); }, 1, -std::atan(1.0), -0.5},
      {"x^2", [](var x) { x = pow(x, 2); }, 0, 0, 0},
      {"x^1", [](var x) { x = pow(x, 1); }, 0, 0, 1},
      {"x^0.5", [](var x) { x = pow(x, 0.5); }, 0, 0, INFINITY},
      {"x^0", [](var x) { x = pow(x, 0); }, 0, 1, 0},
      {"x^-1", [](var x) { x = pow(x, -1); }, 0, INFINITY, -INFINITY},
      {"0^x", [](var x) { x = pow(0.0, x); }, 0.5, 0, 0},
      {"variable 0^x", [](var x) { x = pow(dvariable(0.0), x); }, 0.5, 0, 0},
      {"variable 0^x", [](var x) { x = pow(dvariable(0.0), x); }, 2, 0, 0},
  };
  // EXPECT_DOUBLE_EQ allows four units in the last place and accepts equal infinities. It is tight
  // enough that the slope of log10 must use the rounded constant 2.3025851, not a more exact
  // logarithm of 10.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " at " << c.at);
    const point x({c.at});
    c.record(x[0]);
    EXPECT_DOUBLE_EQ(value(x[0]), c.value);
    EXPECT_DOUBLE_EQ(gradient()[0], c.slope);
  }
}

TEST_F(Scalars, TheRootOfZeroStopsTheRunEvenWithoutRecording) {
  engine::set_NO_DERIVATIVES();
  // Negative zero compares equal to zero, so it has to stop the run as well.
  const dvariable zero = -0.0;
  EXPECT_STOPS(sqrt(zero), 1, "Attempting to take the derivative of sqrt(prevariable x) at x=0\n");
  // A negative argument does not stop the run; it gives NaN, as the plain function does.
  EXPECT_TRUE(std::isnan(value(sqrt(zero - 1))));
}

// The result lists all six relations in a fixed order, so one comparison of vectors checks them
// together. For 1 against NaN it is 0, 1, 0, 0, 0, 0.
template <class A, class B>
std::vector<int> comparisons(const A& a, const B& b) {
  return {(a == b), (a != b), (a < b), (a <= b), (a > b), (a >= b)};
}

TEST_F(Scalars, ComparisonsAreThoseOfTheValues) {
  for (const double b : {0.5, 1.0, 1.5, std::nan("")}) {
    const point x({1, b});
    EXPECT_EQ(comparisons(x[0], x[1]), comparisons(1.0, b));
    EXPECT_EQ(comparisons(x[0], b), comparisons(1.0, b));
  }
  // Comparing variables must add nothing to the tape.
  EXPECT_EQ(tape_size(), 0);
}

TEST_F(Scalars, AssigningOneVariableToAnotherCopiesTheValueNotTheHandle) {
  // The implicit copy assignment of a derived class goes through that of dvariable. It also hides
  // the other assignments of the base, which is why the product below is stored through a cast.
  struct named : dvariable {};
  const point x({2, 3});
  named first, second;
  static_cast<dvariable&>(first) = x[0] * x[1];
  second = first;
  dvariable third = second;
  // If the handles were shared, this would change second too. With separate cells, first is 60,
  // second 600 and third 6 + 660 = 666, which is 111 times the product 6.
  first *= 10;
  second *= 100;
  third += first + second;
  EXPECT_EQ(value(third), 111 * 6);
  EXPECT_EQ(gradient(), (numbers{111 * 3, 111 * 2}));
}

// The unnamed types reach the operators only through their conversions to int and double, so an
// ambiguous or absent overload fails to compile.
TEST_F(Scalars, MixesWithEveryKindOfNumber) {
  const struct {
    operator int() const { return 2; }
  } count;
  const struct {
    operator double() const { return 0.5; }
  } rate;
  const point x({3});
  dvariable f(count);
  f = rate;
  f += count * x[0] + x[0] / rate + pow(x[0], count) + dvariable(std::size_t{4}) + dvariable(1.5f) + dvariable(rate);
  // Each factor or pair of factors cancels, 2 * 0.5 and exp(0) for instance, so f is multiplied by
  // exactly 1 and the sum before it stays easy to check.
  f *= exp(0) * sqrt(4) * pow(2.0, -1) * fabs(-1.0f) * exp(rate - 0.5);
  EXPECT_TRUE(f > count && f != rate && f != 0);
  EXPECT_EQ(value(f), 0.5 + 6 + 6 + 9 + 4 + 1.5 + 0.5);
  // The terms that depend on x give 2 from the product, 1 / 0.5 = 2 from the quotient and 2 * 3 =
  // 6 from the square.
  EXPECT_EQ(gradient(), numbers{2 + 2 + 6});
}

TEST_F(Scalars, AValueReadFromAStreamDependsOnNothing) {
  const point x({2, 1.5});
  // Both start as copies of x[0], so a read that failed to cut this dependence would add to the
  // first derivative.
  dvariable from_text = x[0], from_bytes = x[0];
  uostream file("bytes");
  file << x[1];
  // Closed before the file is opened for reading, so that buffered bytes have reached it.
  file.close();
  uistream bytes("bytes");
  std::istringstream text("3.25 oops");
  // The second read of each fails, and changes nothing.
  EXPECT_FALSE(text >> from_text >> from_text);
  EXPECT_FALSE(bytes >> from_bytes >> from_bytes);

  std::ostringstream out;
  out << from_text << " " << x[0] * from_text * from_bytes;
  EXPECT_EQ(out.str(), "3.25 9.75");
  // The product is 2 * 3.25 * 1.5. Only the factor x[0] counts; the derivative for x[1] is 0
  // although the bytes were written from it.
  EXPECT_EQ(gradient(), (numbers{3.25 * 1.5, 0}));
}

// Text from # to the end of a line is skipped, so the two reads give 1.5 and -2. Neither may leave
// an entry on the tape.
TEST_F(Scalars, ADataFileIsReadIntoTheCellsWithoutRecording) {
  support::write_file("data", "# first\n1.5 # second\n-2\n");
  const point x({0});
  dvariable y;
  cifstream data("data");
  data >> x[0] >> y;
  EXPECT_EQ(value(x[0]), 1.5);
  EXPECT_EQ(value(y), -2);
  EXPECT_EQ(tape_size(), 0);
}

}  // namespace
}  // namespace engine_test
