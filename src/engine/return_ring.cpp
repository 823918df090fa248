/*
 * Builds the rings that hold scalar results and switches between them as brackets open and close.
 * One ring is current at a time, described by three static pointers that record_result reads and
 * advances. Opening a bracket stores the caller's position and moves one level up; closing it
 * comes back to that position.
 */
#include "engine/return_ring.hpp"

#include <new>
#include <utility>

#include "base/fatal.hpp"

namespace {

template <class Element>
Element* allocate(int count, const char* name) {
  Element* const elements = new (std::nothrow) Element[count];
  memory_allocate_error(name, elements);
  return elements;
}

}  // namespace

void gradient_structure::create_rings() {
  if (RETURN_ARRAYS) varo::fatal(1, "   5 Trying to allocate to a non NULL pointer in gradient structure \n");
  if (NUM_RETURN_ARRAYS < 1 || RETURN_ARRAYS_SIZE < 1) {
    varo::fatal(1, "Need to increase gradient_structure::NUM_RETURN_ARRAYS and RETURN_ARRAYS_SIZE to at least 1\n");
  }
  // The setting may change while the rings exist, so their real size is kept apart.
  ring_size_ = RETURN_ARRAYS_SIZE;
  RETURN_ARRAYS = allocate<dvariable*>(NUM_RETURN_ARRAYS, "RETURN_ARRAYS");
  for (int i = 0; i < NUM_RETURN_ARRAYS; ++i) RETURN_ARRAYS[i] = allocate<dvariable>(ring_size_, "RETURN_ARRAYS[i]");
  RETURN_PTR_CONTAINER = allocate<dvariable*>(NUM_RETURN_ARRAYS, "RETURN_INDICES_CONTAINER");
  enter_ring(0);
}

void gradient_structure::destroy_rings() {
  for (int i = 0; i < NUM_RETURN_ARRAYS; ++i) delete[] RETURN_ARRAYS[i];
  delete[] std::exchange(RETURN_ARRAYS, nullptr);
  delete[] std::exchange(RETURN_PTR_CONTAINER, nullptr);
  RETURN_PTR = MIN_RETURN = MAX_RETURN = nullptr;
}

void gradient_structure::enter_ring(int level) {
  RETURN_ARRAYS_PTR = level;
  // record_result advances before it stores, so the first result goes to slot 1 and slot 0 is
  // filled only after wrapping round. In a ring of 70, MAX_RETURN is slot 69.
  RETURN_PTR = MIN_RETURN = RETURN_ARRAYS[level];
  MAX_RETURN = MIN_RETURN + ring_size_ - 1;
}

void RETURN_ARRAYS_INCREMENT() {
  using engine = gradient_structure;
  if (!engine::RETURN_ARRAYS) return;
  const int level = engine::RETURN_ARRAYS_PTR;
  // With 25 rings the levels run from 0 to 24, so the 25th nested bracket stops the run.
  if (level + 1 == engine::NUM_RETURN_ARRAYS) {
    varo::fatal(24, " Overflow in RETURN_ARRAYS stack -- Increase NUM_RETURN_ARRAYS\n",
                " There may be a RETURN_ARRAYS_INCREMENT()\n",
                " which is not matched by a RETURN_ARRAYS_DECREMENT()\n");
  }
  engine::RETURN_PTR_CONTAINER[level] = engine::RETURN_PTR;
  engine::enter_ring(level + 1);
}

void RETURN_ARRAYS_DECREMENT() {
  using engine = gradient_structure;
  if (!engine::RETURN_ARRAYS) return;
  const int level = engine::RETURN_ARRAYS_PTR - 1;
  if (level < 0) {
    varo::fatal(24, " Error -- RETURN_ARRAYS_PTR < 0  \n", " There must be a RETURN_ARRAYS_DECREMENT()\n",
                " which is not matched by a RETURN_ARRAYS_INCREMENT()\n");
  }
  // This resets RETURN_PTR to the first slot, so the stored position must be put back afterwards.
  engine::enter_ring(level);
  engine::RETURN_PTR = engine::RETURN_PTR_CONTAINER[level];
}
