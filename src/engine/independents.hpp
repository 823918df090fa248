#pragma once

#include <memory>

struct double_and_int;

/// The cells of the independent variables, in which a sweep leaves the gradient.
class indvar_offset_list {
 public:
  explicit indvar_offset_list(unsigned capacity);

  /// The cell of variable i, counted from 0.
  double* get_address(int i) const { return address[i]; }
  void put_address(unsigned i, double* cell) { address[i] = cell; }

  /// The size of the tape when the variables were registered. Older entries may name the same cells for other values.
  long entries_before = 0;

 private:
  std::unique_ptr<double*[]> address;
};

namespace varo {

/// Makes count consecutive cells the independent variables of what is recorded from now on, in place of any earlier
/// ones. They stay so after their owner has released them. Stops the run when there are more than MAX_NVAR_OFFSET.
void register_independents(double_and_int* first, unsigned count);

}  // namespace varo
