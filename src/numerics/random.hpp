#pragma once

#include <array>
#include <cstdint>

namespace varo {

/// L'Ecuyer's two combined congruential generators behind a Bays-Durham shuffle table.
/// The state of the first generator stays with the caller, who may save it as a seed.
class shuffled_stream {
 public:
  /// A uniform deviate in (0, 0.99999988]. A first state of 0 or less starts the stream afresh from its magnitude.
  double next(std::int32_t& first_state);

 private:
  void restart(std::int32_t& first_state);

  std::int32_t second_state_ = 123456789;
  std::int32_t last_output_ = 0;
  std::array<std::int32_t, 32> table_{};
};

}  // namespace varo

/// A seeded source of uniform deviates. Drawing advances it, also through a const reference.
class random_number_generator {
 public:
  /// The seeds s and -s give the same sequence; 0 stands for 14528.
  explicit random_number_generator(int seed) { reinitialize(seed); }

  /// Starts the sequence of a new generator with this seed.
  void reinitialize(int seed);

  /// The next uniform deviate, in (0, 0.99999988].
  double better_rand() const { return stream_.next(first_state_); }

 private:
  mutable std::int32_t first_state_ = 0;
  mutable varo::shuffled_stream stream_;
};

/// A uniform deviate in (0, 1).
double randu(const random_number_generator& generator);

/// A standard normal deviate, made from two uniform ones.
double randn(const random_number_generator& generator);

/// A uniform deviate in (0, 0.99999988] from the one stream that the whole process shares. A seed of 0 or less
/// restarts that stream; the call leaves in seed what the next call must be given. Only its low 32 bits count.
double better_rand(long& seed);
