/*
 * Checks the block that array cells are carved from. Small cases fix how pieces are split, joined
 * and refused; a long random run of requests and releases then has the bookkeeping walked after
 * each step. Offsets and sizes are in bytes, 8 to a cell.
 */
#include <algorithm>
#include <random>

#include "engine/engine_fixture.hpp"

namespace engine_test {
namespace {

class ArrayMemory : public running_fixture {
 protected:
  const arr_list& list() { return *engine::ARR_LIST1; }

  /// Whether the pieces tile the used region, with the free ones apart from each other, off the top and all listed.
  bool is_consistent() {
    unsigned long end = list().get_last_offset();
    long pieces = 0, free_pieces = 0, listed = 0;
    for (const arr_link* piece = list().last; piece; piece = piece->prev, ++pieces) {
      if (piece->offset + piece->size != end) return false;
      // A free piece at the top should have shrunk the used region, and one below another free
      // piece should have been joined to it.
      if (piece->status == 0 && (!piece->next || piece->next->status == 0)) return false;
      end = piece->offset;
      free_pieces += piece->status == 0;
    }
    for (const arr_link* piece = list().free_last; piece; piece = piece->free_prev) listed += piece->status == 0;
    return end == 0 && pieces == list().get_number_arr_links() && listed == free_pieces && listed == num_free_obj;
  }
};

TEST_F(ArrayMemory, AFreePieceIsSplitOnlyWhenMuchIsLeftOver) {
  // Taking 10 cells from 16 leaves 6, too few to split off; from 17 it leaves 7, which stay free.
  // The larger hole comes second because the highest offset reached is kept after a release.
  for (const auto& [cells, left_free] : {std::pair{16u, 0}, {17u, 1}}) {
    double_and_int* const hole = arr_new(cells);
    double_and_int* const top = arr_new(1);
    arr_free(hole);
    EXPECT_EQ(arr_new(10), hole);
    EXPECT_EQ(num_free_obj, left_free);
    arr_free(hole);
    EXPECT_EQ(list().get_last_offset(), 8 * (cells + 1));
    arr_free(top);
    EXPECT_EQ(list().get_last_offset(), 0u);
    EXPECT_EQ(list().get_max_last_offset(), 8 * (cells + 1));
  }
}

TEST_F(ArrayMemory, PiecesNeverOverlapWhateverTheOrderOfRelease) {
  struct held {
    arr_link* piece;
    long cells;
    double mark;
  };
  std::vector<held> all;
  std::mt19937 random;
  for (int step = 0; step < 5000 || !all.empty(); ++step) {
    // The chance to take falls as more pieces are held: with none held it always takes, with 60 it
    // always releases. From step 5000 on only releases remain.
    if (step < 5000 && random() % 60 >= all.size()) {
      const long cells = random() % 40;
      all.push_back({varo::take_piece(cells), cells, 1.0 * step});
      std::fill_n(all.back().piece->cells(), cells, double_and_int{all.back().mark});
    } else {
      const auto chosen = all.begin() + random() % all.size();
      for (long k = 0; k < chosen->cells; ++k) ASSERT_EQ(chosen->piece->cells()[k].x, chosen->mark);
      varo::release_piece(chosen->piece);
      all.erase(chosen);
    }
    ASSERT_TRUE(is_consistent()) << "after step " << step;
  }
  EXPECT_EQ(list().get_number_arr_links(), 0);
}

TEST_F(ArrayMemory, AFullBlockOrNoneStopsTheRun) {
  structure.emplace(800);
  // Uses 792 of the 800 bytes; one more cell would end exactly at 800, which is already refused.
  double_and_int* const first = arr_new(99);
  EXPECT_STOPS_ON_STDOUT(arr_new(1), 1, "800>=800\n No memory for dvar_vectors\n Need to increase ARRAY_MEMBLOCK_SIZE");
  EXPECT_STOPS_ON_STDOUT(arr_new(1u << 29), 1, " No memory for dvar_vectors\n");
  structure.reset();
  arr_free(first);
  EXPECT_STOPS(arr_new(1), 1, "create a dvar_vector object when there is \nno object of type gradient_structure");
}

}  // namespace
}  // namespace engine_test
