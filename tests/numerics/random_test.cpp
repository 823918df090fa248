/*
 * Compares the random number generators, without tolerance, with a separate recurrence in 64-bit
 * arithmetic. random_number_generator objects keep their own state and advance it even when const,
 * whereas better_rand with a seed draws from one shared stream. Fills are checked by drawing in
 * step from a second generator with the same seed.
 */
#include "numerics/random.hpp"

#include <climits>

#include "arrays/d3_array.hpp"
#include "arrays/vector_math.hpp"
#include "numerics/matrices.hpp"
#include "support/support.hpp"

using namespace matrices;

namespace {

/// The generator's outputs from a positive start, by plain 64-bit remainders.
std::vector<double> wide_recurrence(long long start, int count) {
  const long long m1 = 2147483563, m2 = 2147483399;
  long long x = start, y = start, table[40];
  // The first eight values, in slots 39 to 32, are not read later: an output is at most m1 - 1,
  // and dividing that by 67108862 gives 31.
  for (int j = 39; j >= 0; --j) table[j] = x = x * 40014 % m1;
  std::vector<double> outputs;
  for (long long output = table[0]; count > 0; --count) {
    x = x * 40014 % m1;
    y = y * 40692 % m2;
    const long long slot = output / 67108862;
    // Wraps the difference into 1..m1 - 1; adding m1 - 1 first keeps the left side of % from being
    // negative. With table[slot] = 5 and y = 7 the result is m1 - 3.
    output = (table[slot] - y - 1 + (m1 - 1)) % (m1 - 1) + 1;
    table[slot] = x;
    outputs.push_back(std::min(output * 4.656613057391769e-10, 0.99999988));
  }
  return outputs;
}

}  // namespace

TEST(Random, AGeneratorFollowsTheRecurrenceFromItsSecondOutput) {
  random_number_generator reused(99);
  // Negative seeds lose their sign, 0 becomes 14528, and INT_MIN, which has no positive
  // counterpart, becomes 1.
  for (const auto& [seed, start] : {std::pair{5, 5}, {-5, 5}, {0, 14528}, {INT_MAX, INT_MAX}, {INT_MIN, 1}}) {
    const std::vector<double> expected = wide_recurrence(start, 20000);
    const random_number_generator fresh(seed);
    reused.reinitialize(seed);
    // Starts at 1 because the first draw from an object is already the second output of the
    // recurrence.
    for (std::size_t i = 1; i < expected.size(); ++i) {
      ASSERT_EQ(randu(fresh), expected[i]) << "seed " << seed << ", output " << i;
      ASSERT_EQ(reused.better_rand(), expected[i]) << "seed " << seed << ", output " << i;
    }
  }
}

TEST(Random, TheSharedStreamRestartsFromASeedOfZeroOrLess) {
  // The last pair repeats the first, to show that the streams between them leave nothing behind
  // after a restart.
  for (auto [seed, start] : {std::pair{-36519L, 36519}, {0, 1}, {LONG_MIN, 1}, {-36519, 36519}}) {
    for (const double expected : wide_recurrence(start, 1000)) ASSERT_EQ(better_rand(seed), expected);
    EXPECT_GT(seed, 0);
  }
}

TEST(Random, ANormalDeviateTakesItsRadiusAndThenItsAngle) {
  const std::vector<double> u = wide_recurrence(7, 5);
  const random_number_generator generator(7);
  // The comparison is exact, so 6.28318 has to match digit for digit; more digits of two pi would
  // fail.
  EXPECT_EQ(randn(generator), std::sqrt(-2 * std::log(u[1])) * std::cos(6.28318 * u[2]));
  EXPECT_EQ(randn(generator), std::sqrt(-2 * std::log(u[3])) * std::cos(6.28318 * u[4]));
}

TEST(Random, FillsDrawInTheOrderOfTheElements) {
  const random_number_generator generator(3), twin(3);
  // Draws once from twin for each element, so a fill that takes one number too many or too few
  // also upsets the checks after it.
  const auto expect_next = [&](const auto& container, double (*draw)(const random_number_generator&)) {
    varo::for_each_element(container, [&](double x) { EXPECT_EQ(x, draw(twin)); });
  };
  const dmatrix ragged = matrix_of({{0, 0}, {}, {0, 0, 0}}), m(0, 2, 4, 5);
  const d3_array cube(1, 2, 0, 1, 3, 4);

  ragged(1).fill_randu(generator);
  expect_next(ragged(1), randu);
  ragged(3).fill_randn(generator);
  expect_next(ragged(3), randn);
  ragged.fill_randu(generator);
  expect_next(ragged, randu);
  ragged.fill_randn(generator);
  expect_next(ragged, randn);
  cube.fill_randu(generator);
  expect_next(cube, randu);
  cube.fill_randn(generator);
  expect_next(cube, randn);

  // The fills below set single rows and columns, yet trans reads the whole matrix.
  m.initialize();
  m.rowfill_randu(0, generator);
  expect_next(m(0), randu);
  m.rowfill_randn(2, generator);
  expect_next(m(2), randn);
  m.colfill_randu(5, generator);
  expect_next(trans(m)(5), randu);
  m.colfill_randn(4, generator);
  expect_next(trans(m)(4), randn);
}

TEST(Random, ZeroOneFillsHaveTheGivenProportion) {
  const random_number_generator generator(11);
  const dvector v(1, 10000);
  for (const double p : {0.0, 0.3, 1.0}) {
    v.fill_randbi(p, generator);
    // Four standard deviations of the mean, about 0.018 for p = 0.3. For 0 and 1 the tolerance is
    // zero, so the mean must be exact.
    EXPECT_NEAR(mean(v), p, 4 * std::sqrt(p * (1 - p) / v.size()));
  }
  EXPECT_STOPS(v.fill_randbi(1.5, generator), 1,
               "Error in dvar_vector::fill_randbi proportions of successes must lie between 0 and 1\n");
  EXPECT_STOPS(v.fill_randbi(-0.1, generator), 1, "must lie between 0 and 1");
}
