/*
 * Draws uniform and normal random numbers and fills vectors, matrices and three-dimensional arrays
 * with them. shuffled_stream combines two congruential generators through a shuffle table. Its
 * caller holds the first state and the stream the rest; a first state of 0 or less makes the next
 * draw restart the stream from it. The fill functions hand randu or randn to shared loops.
 */
#include "numerics/random.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arrays/d3_array.hpp"
#include "arrays/dmatrix.hpp"
#include "arrays/dvector.hpp"
#include "arrays/walk.hpp"
#include "base/fatal.hpp"

namespace {

struct congruence {
  /// multiplier · state mod modulus, split by Schrage's method so that no product needs more than 32 bits.
  constexpr std::int32_t successor(std::int32_t state) const {
    const std::int32_t quotient = modulus / multiplier;
    // For 40014 and 2147483563 the quotient is 53668 and the remainder 12211. State 53668 gives 0
    // - 12211, and adding the modulus makes 2147471352, which is 40014 · 53668. A state of 0 would
    // stay 0 for good.
    const std::int32_t difference = multiplier * (state % quotient) - (modulus % multiplier) * (state / quotient);
    return difference < 0 ? difference + modulus : difference;
  }

  std::int32_t multiplier;
  std::int32_t modulus;
};

constexpr congruence first{40014, 2147483563};
constexpr congruence second{40692, 2147483399};
constexpr std::int32_t largest_output = first.modulus - 1;

using deviate = double (*)(const random_number_generator&);

template <class Container>
void fill_all(const Container& container, deviate draw, const random_number_generator& generator) {
  varo::for_each_element(container, [&](double& element) { element = draw(generator); });
}

void fill_column(const dmatrix& m, int j, deviate draw, const random_number_generator& generator) {
  for (int i = m.rowmin(); i <= m.rowmax(); ++i) m(i, j) = draw(generator);
}

void fill_row(const dmatrix& m, int i, deviate draw, const random_number_generator& generator) {
  for (int j = m.colmin(); j <= m.colmax(); ++j) m(i, j) = draw(generator);
}

}  // namespace

void varo::shuffled_stream::restart(std::int32_t& first_state) {
  // The smallest 32-bit integer has no positive counterpart, so it starts from 1, as 0 does.
  const bool has_magnitude = first_state != 0 && first_state != std::numeric_limits<std::int32_t>::min();
  second_state_ = first_state = has_magnitude ? -first_state : 1;

  constexpr int warm_up_steps = 8;
  for (int step = 0; step < warm_up_steps; ++step) first_state = first.successor(first_state);
  std::generate(table_.rbegin(), table_.rend(), [&] { return first_state = first.successor(first_state); });
  last_output_ = table_.front();
}

double varo::shuffled_stream::next(std::int32_t& first_state) {
  if (first_state <= 0) restart(first_state);
  first_state = first.successor(first_state);
  second_state_ = second.successor(second_state_);

  // The added 1 keeps the slot index below the table size even for an output of largest_output.
  const auto outputs_per_slot = 1 + largest_output / table_.size();
  std::int32_t& slot = table_[last_output_ / outputs_per_slot];
  // The previous output has picked the slot, whose old value must be used before the new first
  // state replaces it. A difference of 0 wraps to 2147483562, so the output stays between 1 and
  // largest_output.
  last_output_ = slot - second_state_;
  if (last_output_ < 1) last_output_ += largest_output;
  slot = first_state;

  // Stays above 0, which the logarithm in randn needs, and below 1.
  return std::min(last_output_ * (1.0 / first.modulus), 0.99999988);
}

void random_number_generator::reinitialize(int seed) {
  // A negative state asks the stream to restart, so the seeds 5 and -5 give the same sequence.
  first_state_ = seed == 0 ? -14528 : seed > 0 ? -seed : seed;
  better_rand();
}

double randu(const random_number_generator& generator) { return generator.better_rand(); }

double randn(const random_number_generator& generator) {
  // Box and Muller's transform, cosine branch only. Seeded results depend on the short value of 2π.
  const double radius = std::sqrt(-2 * std::log(randu(generator)));
  // Drawn in a statement of its own after the radius, which fixes the order in which the two
  // uniforms are used.
  return radius * std::cos(6.28318 * randu(generator));
}

double better_rand(long& seed) {
  // All callers share this table and second state; seed carries the first state only.
  static varo::shuffled_stream stream;
  auto state = static_cast<std::int32_t>(seed);
  const double uniform = stream.next(state);
  seed = state;
  return uniform;
}

void dvector::fill_randbi(double p, const random_number_generator& generator) const {
  if (p < 0 || p > 1) {
    varo::fatal(1, "Error in dvar_vector::fill_randbi proportions of successes must lie between 0 and 1\n");
  }
  // As the uniforms lie strictly between 0 and 1, p = 0 gives only zeros and p = 1 only ones.
  varo::for_each_element(*this, [&](double& element) { element = randu(generator) <= p ? 1 : 0; });
}

void dvector::fill_randu(const random_number_generator& generator) const { fill_all(*this, randu, generator); }
// An element takes two uniforms here, against one in fill_randu, so the generator moves on twice
// as far.
void dvector::fill_randn(const random_number_generator& generator) const { fill_all(*this, randn, generator); }
void dmatrix::fill_randu(const random_number_generator& generator) const { fill_all(*this, randu, generator); }
void dmatrix::fill_randn(const random_number_generator& generator) const { fill_all(*this, randn, generator); }
void d3_array::fill_randu(const random_number_generator& generator) const { fill_all(*this, randu, generator); }
void d3_array::fill_randn(const random_number_generator& generator) const { fill_all(*this, randn, generator); }

void dmatrix::colfill_randu(int j, const random_number_generator& generator) const {
  fill_column(*this, j, randu, generator);
}
void dmatrix::colfill_randn(int j, const random_number_generator& generator) const {
  fill_column(*this, j, randn, generator);
}
void dmatrix::rowfill_randu(int i, const random_number_generator& generator) const {
  fill_row(*this, i, randu, generator);
}
void dmatrix::rowfill_randn(int i, const random_number_generator& generator) const {
  fill_row(*this, i, randn, generator);
}
