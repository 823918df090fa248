/*
 * Checks the fixed-size unit allocator: when it adds a chunk, which unit it hands out next and
 * which unit sizes it accepts.
 */
#include "base/pool.hpp"

#include <set>

#include "support/support.hpp"

TEST(Pool, GrowsByChunksAndReusesTheLastFreedUnit) {
  dfpool pool(16);
  std::set<void*> units;
  for (int k = 0; k < 4061; ++k) units.insert(std::memset(pool.alloc(), 0xff, 16));
  EXPECT_EQ(units.size(), 4061u);
  EXPECT_EQ(pool.num_chunks, 1);
  void* const unit = pool.alloc();
  EXPECT_EQ(pool.num_chunks, 2);
  pool.free(*units.begin());
  pool.free(unit);
  EXPECT_EQ(pool.alloc(), unit);
  // 4062 units were taken, two given back and one taken again.
  EXPECT_EQ(pool.num_allocated, 4061);
}

TEST(Pool, NeedsOneFixedSize) {
  vector_shape_pool pool;
  EXPECT_EQ(support::stderr_of([&] { pool.set_size(16); }), "You can not change the allocation size in mid stream\n");
  EXPECT_EQ(pool.size, 12u);
  // A size of 2 is raised to that of a pointer.
  EXPECT_EQ(vector_shape_pool(2).size, sizeof(void*));
  EXPECT_STOPS(vector_shape_pool(0).alloc(), 1, "error in dfpool object  you must set the unit size \n");
}
