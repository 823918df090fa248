/*
 * Checks allocation functions that count the blocks in use, both in ordinary calls and when memory
 * runs out.
 */
#include "text/mem.hpp"

#include <sys/resource.h>

#include <climits>
#include <cstdlib>

#include "support/support.hpp"

TEST(CountingAllocator, CountsLiveBlocks) {
  const int blocks = mem_count;
  EXPECT_EQ(mem_malloc(0), nullptr);
  EXPECT_EQ(mem_strdup(nullptr), nullptr);
  mem_free(nullptr);
  void* const text = mem_realloc(mem_strdup("kept"), 1000);
  auto* const zeros = static_cast<char*>(mem_calloc(3));
  EXPECT_STREQ(static_cast<char*>(text), "kept");
  EXPECT_EQ(zeros[2], 0);
  // The strdup and realloc pair accounts for one block, since resizing does not add to the count,
  // and calloc for the other.
  EXPECT_EQ(mem_count, blocks + 2);
  mem_free(zeros);
  EXPECT_EQ(mem_realloc(text, 0), nullptr);
  EXPECT_EQ(mem_count, blocks);

  EXPECT_DEATH((mem_init(), mem_malloc(1), mem_term()), "1 unfreed items");
}

// The sanitizer's own allocator cannot work under a limit on memory.
#ifndef __SANITIZE_ADDRESS__
TEST(CountingAllocator, FollowsItsRuleWhenMemoryRunsOut) {
  const auto ask_too_much = [] {
    // The address space is held to 1 GiB, so a request for nearly 4 GiB must fail.
    const rlimit limit{1u << 30, 1u << 30};
    setrlimit(RLIMIT_AS, &limit);
    return mem_malloc(UINT_MAX);
  };
  EXPECT_STOPS(ask_too_much(), 1, "Fatal error: out of memory\n");

  static int calls = 0;
  // An answer of 4 leads to another try and 2 to a null result, so the exit status is 3, the
  // number of calls.
  const auto give_up_at_the_third_try = [] { return ++calls < 3 ? 4 : 2; };
  EXPECT_STOPS(mem_setexception(3, give_up_at_the_third_try); std::exit(ask_too_much() ? 0 : calls), 3, "");
}
#endif
