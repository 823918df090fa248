/*
 * Edits a slave's argument list in place, appending to it or taking back its end, and stops runs
 * that ask for PVM. A change frees the slot concerned first, then moves the counter and writes it
 * as text into slot 0.
 */
#include "framework/parallel.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "base/fatal.hpp"
#include "framework/ad_comm.hpp"

namespace {

constexpr std::size_t longest_argument = 1000;
// Fits a 32-bit int such as -2147483648: 11 characters and the closing null.
constexpr std::size_t room_for_count = 12;

void free_next_slot(const adpvm_slave_args& args) { delete[] std::exchange(args.argv[args.counter], nullptr); }

void move_counter(adpvm_slave_args& args, int step) {
  args.counter += step;
  std::snprintf(args.argv[0], room_for_count, "%d", args.counter);
}

}  // namespace

void adpvm_slave_args::operator--() {
  if (counter < 1) return;
  free_next_slot(*this);
  move_counter(*this, -1);
}

void strcpy(adpvm_slave_args& args, const char* text) {
  // With 5 slots a text may still go into slot 3, but not into slot 4.
  if (args.counter >= args.num_args - 1) varo::fatal(1, "need to increase the number of slave args\n");
  free_next_slot(args);
  const std::string_view kept = std::string_view(text).substr(0, longest_argument);
  // The slot may be the one that receives the count.
  args.argv[args.counter] = new char[std::max(kept.size() + 1, room_for_count)]();
  kept.copy(args.argv[args.counter], kept.size());
  move_counter(args, 1);
}

void varo::require_single_process() {
  if (ad_comm::pvm_manager) fatal(1, "PVM not included with this distribution\n");
}
