#include "framework/objects_fixture.hpp"
#include "framework/parameters/shareinfo.hpp"

namespace {

using namespace objects_test;
using support::stdout_of;
using Sharing = fixture;

imatrix rows(const numbers& first, const numbers& second) {
  const imatrix m(1, 2);
  m(1) = integers(first);
  m(2) = integers(second);
  return m;
}

numbers entries(const index_type& flags) {
  numbers all;
  for (int i = flags.indexmin(); i <= flags.indexmax(); ++i) all.push_back(flags(i).integer());
  return all;
}

TEST_F(Sharing, GroupsAreNumberedWithoutGapsInEachPhase) {
  param_init_vector v;
  v.allocate(1, 5, -1, "v");
  v = vector_of({1, 2, 3, 4, 5});
  v.setshare(integers({5, 5, 7, 2000000000, -2000000000}), integers({1, 1, 2, 1, 0}));
  EXPECT_EQ(initial_params::max_number_phases, 2);
  EXPECT_EQ(listed(internal_values()), numbers({1, 4}));
  EXPECT_EQ(entries(*v.share_flags->get_shareflags()), numbers({1, 1, 0, 2, 0}));
  initial_params::reset(vector_of({10, 20}));
  EXPECT_EQ(listed(v), numbers({10, 10, 3, 20, 5}));

  initial_params::current_phase = 2;
  EXPECT_EQ(listed(internal_values()), numbers({10, 3, 20}));
  EXPECT_EQ(entries(*v.share_flags->get_shareflags()), numbers({1, 1, 2, 3, 0}));
  EXPECT_EQ(entries(*v.share_flags->get_invflags()), numbers({1, 3, 4}));
  initial_params::reset(independents(1, {1, 2, 3}));
  norm2(v);
  EXPECT_EQ(gradient(), numbers({4, 4, 6}));
}

TEST_F(Sharing, AMatrixShowsEachTranslationOnce) {
  param_init_matrix m;
  m.allocate(1, 2, 1, 2, "m");
  EXPECT_EQ(stdout_of([&] {
              m.setshare(rows({9, 4}, {6, 9}), rows({1, 1}, {2, 1}));
            }),
            "2 2\n\n 1 2\n\n 1 1\n 2 2\n\n 2 1\n 0 2\n");
  EXPECT_EQ(stdout_of([&] { EXPECT_EQ(m.shared_size_count(), 2); }), "");
  EXPECT_EQ(entries((*m.share_flags->get_invflags())(1)), numbers({1, 2}));
}

TEST_F(Sharing, EveryFlatVectorHasOneEntryForEachIndependentVariable) {
  param_init_bounded_matrix m;
  param_init_d3array a;
  param_init_number last;
  m.set_scalefactor(5);
  m.allocate(1, 2, 1, 2, 0, 4, "m");
  a.allocate(1, 2, 1, 2, 1, 2, "a");
  last.allocate("last");
  stdout_of([&] {
    m.setshare(rows({1, 2}, {2, 1}), integers({1, 1}));
    a.setshare(rows({3, 1}, {3, 3}), rows({1, 0}, {1, 1}));
  });
  EXPECT_EQ(m.variable_count() + a.variable_count(), 4);

  const dvector x = vector_of({1.0 / 3, 0, 5, 6, 7}), d = flat_vector();
  initial_params::reset(x);
  expect_near(listed(m), {3, 2, 2, 3});
  EXPECT_EQ(listed(a), numbers({5, 6, 0, 0, 5, 6, 5, 6}));
  expect_near(listed(internal_values()), listed(x));
  expect_near(external_values(), {3, 2, 5, 6, 7});

  const numbers slopes = {pi * std::sqrt(3) / 2, pi, 1, 1, 1};
  EXPECT_EQ(initial_params::stddev_scale(d, x), 5);
  expect_near(listed(d), slopes);
  const dvar_vector recorded(1, 5);
  EXPECT_EQ(initial_params::stddev_vscale(recorded, x), 5);
  expect_near(listed(recorded), slopes);
  EXPECT_EQ(initial_params::correct_for_dev_objects(dmatrix(1, 5, 1, 5)), 5);

  initial_params::restore_all_values(vector_of({1, 2, 3, 4, 5}), 1);
  initial_params::add_random_vector(vector_of({0.5, 1, 10, 20, 30}));
  EXPECT_EQ(listed(m), numbers({1.5, 3, 3, 1.5}));
  EXPECT_EQ(listed(a), numbers({13, 24, 0, 0, 13, 24, 13, 24}));
  const dmatrix bounds(1, 2, 1, 5);
  initial_params::set_all_simulation_bounds(bounds);
  EXPECT_EQ(listed(bounds(2)), numbers({2.5, 1, 1e90, 1e90, 1e90}));
}

TEST_F(Sharing, AVectorOfGroupNumbersTiesWholeRowsOfAMatrix) {
  param_init_matrix m;
  m.allocate(1, 3, 1, 2, "m");
  m.setshare(integers({2, 1, 2}), integers({2, 3, 2}));
  EXPECT_EQ(initial_params::num_active_calc(), 0);
  initial_params::current_phase = 3;
  initial_params::reset(vector_of({7, 8}));
  EXPECT_EQ(listed(m), numbers({8, 8, 7, 7, 8, 8}));
}

TEST_F(Sharing, MembersOfAGroupMustEnterTogether) {
  param_init_vector v;
  param_init_matrix m;
  v.allocate(1, 3, "v");
  m.allocate(1, 2, 1, 2, "m");
  EXPECT_STOPS(v.setshare(integers({1, 2, 1}), integers({1, 1, 0})), 1,
               "Sanity error in grouping/active flags\nfor indices (3)\n");
  EXPECT_STOPS(m.setshare(rows({1, 2}, {2, 3}), rows({1, 1}, {2, 1})), 1,
               "Sanity error in grouping/active flags\nfor indices (2,1)\n");
}

TEST_F(Sharing, FlagsThatDoNotFitStopTheRun) {
  param_init_vector v;
  param_init_bounded_vector bounded;
  param_init_matrix m;
  param_init_d3array ragged;
  v.allocate(1, 2, "v");
  bounded.allocate(1, 2, 0, 1, "bounded");
  m.allocate(1, 2, 1, 1, "m");
  ragged.allocate(1, 2, 1, 1, 1, integers({1, 2}), "ragged");
  const ivector two = integers({1, 1}), three = integers({1, 1, 1});
  const imatrix column = rows({1}, {1}), square = rows({1, 1}, {1, 1});
  EXPECT_STOPS(bounded.setshare(two, two), 1, " setshare not yet defined for this class \n");
  EXPECT_STOPS(bounded.shared_size_count(), 1, " Error -- shared_size_count not defined for this class\n");
  int ii = 1;
  EXPECT_STOPS(bounded.shared_set_value_inv(flat_vector(), ii), 1,
               " Error -- shared_scaled_set_value_inv not defined for this class\n");
  EXPECT_STOPS(bounded.shared_set_value(dvar_vector(internal_values()), ii, dvariable()), 1, "");
  EXPECT_STOPS_ON_STDOUT(v.setshare(column, column), 1, " Error dim too high\n");
  EXPECT_STOPS(v.setshare(1, 1), 1, "error \n");
  EXPECT_STOPS(m.setshare(1, 1), 1, "Error\n");
  EXPECT_STOPS(v.setshare(three, three), 1, "sanity error\n");
  EXPECT_STOPS(v.setshare(two, integers({1})), 1, "sanity error\n");
  EXPECT_STOPS(m.setshare(column, three), 1, "sanity error\n");
  EXPECT_STOPS(m.setshare(square, square), 1, "sanity error\n");
  EXPECT_STOPS(ragged.setshare(column, column); initial_params::reset(internal_values()), 1, "sanity error\n");
}

}  // namespace
