/*
 * Binds objects to arrays owned by a caller and checks that values are taken from there in the
 * right order and returned there. Each check on the storage comes after the block that holds the
 * objects, because by then they are destroyed and nothing is left to write back. Matrices and
 * arrays are stored with the first index fastest, which AD_gaussflag changes for data matrices.
 */
#include "framework/parameters/caller_storage.hpp"

#include "framework/objects_fixture.hpp"

namespace {

using namespace objects_test;

class CallerStorage : public fixture {
 protected:
  // The flag is global and the base fixture does not reset it.
  ~CallerStorage() override { AD_gaussflag = 0; }

  /// The object's values, in index order, when it is bound to 1, 2, 3, ... Also checks that it gives each changed value
  /// back to the place that it came from, and touches nothing beyond them.
  template <class Kind, class... Arguments>
  static numbers taken(const Arguments&... arguments) {
    // Thirteen cells are one more than the largest object bound here, so writing past its end
    // shows up.
    numbers storage = listed(counted(dvector(1, 13))), values;
    {
      Kind object;
      object.allocate(storage.data(), arguments..., "name");
      EXPECT_STREQ(object.label(), "name");
      values = listed(object);
      varo::for_each_element(object, [](auto&& x) { x *= -1; });
    }
    for (std::size_t k = 1; k <= storage.size(); ++k) EXPECT_EQ(storage[k - 1], (k <= values.size() ? -1.0 : 1.0) * k);
    return values;
  }
};

TEST_F(CallerStorage, TheFirstIndexVariesFastest) {
  EXPECT_EQ(taken<dll_param_number>(), numbers({1}));
  EXPECT_EQ(taken<dll_param_init_number>(2), numbers({1}));
  EXPECT_EQ(taken<dll_param_init_bounded_number>(-5, 5), numbers({1}));

  const numbers vector = {1, 2, 3};
  EXPECT_EQ(taken<dll_data_vector>(0, 2), vector);
  EXPECT_EQ(taken<dll_data_vector>(1, integers({3})), vector);
  EXPECT_EQ(taken<dll_param_vector>(1, 3), vector);
  EXPECT_EQ(taken<dll_param_init_vector>(1, 3), vector);
  EXPECT_EQ(taken<dll_param_init_bounded_vector>(1, 3, -5, 5, 3), vector);

  // Storage 1 to 6 fills a 2 by 3 matrix column by column: 1 and 2 form the first column, so the
  // first row is 1, 3, 5.
  const numbers matrix = {1, 3, 5, 2, 4, 6};
  EXPECT_EQ(taken<dll_data_matrix>(1, 2, 1, 3), matrix);
  EXPECT_EQ(taken<dll_param_matrix>(1, 2, 1, integers({3, 3})), matrix);
  EXPECT_EQ(taken<dll_param_init_matrix>(0, 1, 2, 4), matrix);

  AD_gaussflag = 1;
  EXPECT_EQ(taken<dll_data_matrix>(1, 2, 1, 3), numbers({1, 2, 3, 4, 5, 6}));
  // Element (i, j, k) is 1 + (i - 1) + 2 (j - 1) + 4 (k - 1), so (1, 2, 3) is 11. The flag set
  // above leaves this order alone.
  const numbers array = {1, 5, 9, 3, 7, 11, 2, 6, 10, 4, 8, 12};
  EXPECT_EQ(taken<dll_data_3array>(1, 2, 1, 2, 1, 3), array);
  EXPECT_EQ(taken<dll_param_d3array>(1, 2, 1, 2, 1, 3, 9), array);
  EXPECT_EQ(taken<dll_param_init_d3array>(1, 2, 1, 2, 1, 3), array);
  // Just the six init kinds register. The 9 passed to the plain d3array is therefore not taken as
  // a phase, and the highest phase is 3.
  EXPECT_EQ(initial_params::num_initial_params, 6);
  EXPECT_EQ(initial_params::max_number_phases, 3);
}

TEST_F(CallerStorage, ScalarDataGoBothWaysAndTextOnlyIn) {
  int count = 3;
  double weight = 0.5, other_weight = 2;
  char letters[] = "bear";
  char* text = letters;
  {
    dll_data_int n;
    dll_data_number w, other;
    dll_named_adstring title;
    n.allocate(&count, "n");
    w.allocate(&weight, "w");
    other.allocate(&other_weight, "other");
    title.allocate(&text, "title");
    EXPECT_STREQ(title.c_str(), "bear");
    title = "deer";
    w = n * w;
    other = w;
    // Assigned last, since the product above needs the old 3 to give 1.5.
    n = 4;
  }
  EXPECT_EQ(numbers({1.0 * count, weight, other_weight}), numbers({4, 1.5, 1.5}));
  EXPECT_STREQ(text, "bear");
}

TEST_F(CallerStorage, MissingStorageAndMissingElementsAreLeftAlone) {
  numbers storage = {1, 2, 3, 4};
  {
    const dll_param_init_matrix never_allocated;
    dll_param_init_d3array unbound;
    dll_param_matrix ragged;
    unbound.allocate(nullptr, 1, 1, 1, 1, 1, 2, "unbound");
    ragged.allocate(storage.data(), 1, 2, 1, integers({2, 1}), "ragged");
    ragged = 0;
  }
  // The second row has one element, so the cell for (2, 2), the fourth, keeps its value.
  EXPECT_EQ(storage, numbers({0, 0, 0, 4}));
}

TEST_F(CallerStorage, AStartingValueFileStaysAlignedForTheParametersAfter) {
  give_text_start("# bound:\n 1 2\n# ordinary:\n3\n");
  numbers storage = {7, 8};
  dll_param_init_vector bound;
  param_init_number ordinary;
  bound.allocate(storage.data(), 1, 2, "bound");
  ordinary.allocate("ordinary");
  // The bound vector keeps 7 and 8 from its storage but must still read past its 1 and 2 in the
  // file, or the next parameter would start at 1 instead of 3.
  EXPECT_EQ(external_values(), numbers({7, 8, 3}));
}

}  // namespace
