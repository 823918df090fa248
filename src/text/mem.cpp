/*
 * Counts blocks as they are taken and freed around the C allocator. New and resized blocks both
 * come from resize, which repeats realloc for as long as should_try_again says so. mem_malloc
 * raises the count and mem_free lowers it, while resizing a block leaves it alone. The rule set by
 * mem_setexception comes into play after a failed allocation.
 */
#include "text/mem.hpp"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "base/fatal.hpp"

int mem_count = 0;

namespace {

enum behavior_code { exit_with_message, exit_in_silence, return_null, ask_callback, try_again };

bool mem_inited = false;
int mem_behavior = exit_with_message;
int (*fp)() = nullptr;

bool should_try_again() {
  int code = mem_behavior;
  // A callback that answers 3 is asked again. Its answer serves this one failure and does not
  // replace the rule.
  while (code == ask_callback) {
    assert(fp);
    code = fp();
  }
  if (code == exit_with_message) varo::fatal_without_hook("Fatal error: out of memory\n");
  if (code == exit_in_silence) std::exit(1);
  if (code != return_null && code != try_again) assert(0);
  return code == try_again;
}

void* resize(void* block, unsigned size) {
  // Callers never pass a size of 0, for which a null result would not mean that memory ran out. A
  // failed realloc leaves the old block intact, so it can be tried again, and it stays live and
  // counted if null is returned.
  do {
    if (void* const resized = std::realloc(block, size)) return resized;
  } while (should_try_again());
  return nullptr;
}

}  // namespace

void* mem_malloc(unsigned size) {
  void* const block = size ? resize(nullptr, size) : nullptr;
  if (block) ++mem_count;
  return block;
}

void* mem_calloc(unsigned size) {
  void* const block = mem_malloc(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

char* mem_strdup(const char* text) {
  if (!text) return nullptr;
  auto* const copy = static_cast<char*>(mem_malloc(std::strlen(text) + 1));
  return copy ? std::strcpy(copy, text) : nullptr;
}

void* mem_realloc(void* block, unsigned size) {
  if (!block) return mem_malloc(size);
  if (size) return resize(block, size);
  mem_free(block);
  return nullptr;
}

void mem_free(void* block) {
  if (!block) return;
  assert(mem_count != 0);
  --mem_count;
  std::free(block);
}

void mem_init() {
  if (!mem_inited) mem_count = 0;
  mem_inited = true;
}

int mem_term() {
  if (!mem_inited) return 0;
  constexpr int mem_scount [[maybe_unused]] = 0;  // There are no blocks of a second kind.
  if (mem_count != 0) std::cerr << mem_count << " unfreed items\n";
  assert(mem_count == 0 && mem_scount == 0);
  mem_inited = false;
  return 0;
}

void mem_setexception(int behavior, int (*callback)()) {
  mem_behavior = behavior;
  // Any other rule drops the callback, so none is left over from an earlier rule.
  fp = behavior == ask_callback ? callback : nullptr;
}
