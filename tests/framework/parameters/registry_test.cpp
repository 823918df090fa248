#include <sstream>

#include "framework/objects_fixture.hpp"

namespace {

using namespace objects_test;
using Registry = fixture;

TEST_F(Registry, PhasesDecideWhichObjectsAreInTheFlatVector) {
  param_init_number late, never, always;
  param_init_vector early, empty;
  late.allocate(3, "late");
  never.allocate(-1, "never");
  early.allocate(1, 2, "early");
  empty.allocate(1, 0, 7, "empty");
  always.allocate(0, "always");
  late = 1;
  early = vector_of({2, 3});
  always = 4;
  EXPECT_EQ(initial_params::max_number_phases, 3);
  EXPECT_EQ(listed(internal_values()), numbers({2, 3, 4}));
  EXPECT_TRUE(active(early) && !active(late));

  initial_params::current_phase = 3;
  EXPECT_EQ(listed(internal_values()), numbers({1, 2, 3, 4}));
  EXPECT_EQ(initial_params::num_active_calc(), 3);
  EXPECT_EQ(value(initial_params::reset(vector_of({5, 6, 7, 8}))), 0);
  EXPECT_EQ(numbers({value(late), value(never), value(early(2)), value(always)}), numbers({5, 0, 7, 8}));

  for (const auto switch_back :
       {initial_params::restore_start_phase, initial_params::set_inactive_only_random_effects}) {
    initial_params::set_active_only_random_effects();
    EXPECT_EQ(initial_params::nvarcalc(), 0);
    switch_back();
    EXPECT_EQ(initial_params::nvarcalc(), 4);
  }
}

TEST_F(Registry, AllocationOutgrowsTheFixedRoomAndKeepsTheOrder) {
  std::vector<param_init_number> objects(260);
  numbers expected;
  for (param_init_number& object : objects) {
    expected.push_back(static_cast<double>(expected.size()));
    if (expected.size() == 3) {
      object.add_to_list();
    } else {
      object.allocate("p");
    }
    object = expected.back();
  }
  EXPECT_EQ(external_values(), expected);
  EXPECT_EQ(initial_params::varsptr.current_size, 500);
  EXPECT_STOPS(objects[0].add_to_list(), 1, " This version of VARO only supports 250 initial parameter objects\n");
}

TEST_F(Registry, EachObjectsPenaltyIsStoredAtItsLastEntry) {
  param_init_d3array empty;
  param_init_bounded_vector v;
  param_init_bounded_number b;
  empty.allocate(1, 0, 1, 1, 1, 1, "empty");
  v.allocate(1, 2, 0, 1, "v");
  b.allocate(0, 2, "b");
  const dvector shares = vector_of({0, 0, 0});
  const dvariable total = initial_params::reset(dvar_vector(vector_of({0.5, -0.5, 0.5})), shares);
  const double unit = 1e-6 * std::log(2);
  expect_near(listed(shares), {0, 2 * unit, unit / 2}, 1e-20);
  EXPECT_NEAR(value(total), 2.5 * unit, 1e-20);
}

TEST_F(Registry, ScalesGivenForTheWholeVectorApplyBothWays) {
  param_init_vector v;
  v.allocate(1, 2, "v");
  v = 3;
  const dvector x = flat_vector(), scales = vector_of({2, 4});
  initial_params::xinit1(x, scales);
  EXPECT_EQ(listed(x), numbers({6, 12}));
  initial_params::reset1(independents(1, {2, 8}), scales);
  EXPECT_EQ(value(norm2(v)), 5);
  EXPECT_EQ(gradient(), numbers({1, 1}));
}

TEST_F(Registry, ReportQuantitiesAreNumberedInOrderOfConstruction) {
  param_stddev_number a;
  param_stddev_vector b;
  param_likeprof_number c;
  param_stddev_matrix d;
  a.allocate("a");
  b.allocate(0, 2, "b");
  c.allocate("c");
  d.allocate(1, 2, 1, 1, "d");
  stddev_params::get_stddev_number_offset();
  EXPECT_EQ(listed(stddev_params::copy_all_number_offsets()), numbers({1, 5}));
  ASSERT_EQ(stddev_params::num_stddev_calc(), 7);

  const dvar_vector x = independents(1, {2, 3});
  a = x(1) * x(2);
  b = x(1);
  c = a;
  c += x(2);
  d = 1;
  const dvector values(1, 7);
  stddev_params::copy_all_values(values, 1);
  EXPECT_EQ(listed(values), numbers({6, 2, 2, 2, 9, 1, 1}));
  int ii = 1;
  stddev_params::copy_all_number_values(values, ii);
  EXPECT_EQ(listed(values(1, ii - 1)), numbers({6, 9}));

  for (int i = 0; i < stddev_params::num_stddev_params; ++i) stddev_params::stddevptr[i]->set_dependent_variables();
  std::ostringstream jacobian;
  jacobcalc(2, jacobian);
  EXPECT_EQ(support::numbers_in(jacobian.str()), numbers({3, 2, 1, 0, 1, 0, 1, 0, 3, 3, 0, 0, 0, 0}));

  stddev_params::get_all_sd_values(vector_of({1, 2, 3, 4, 5, 6, 7}), 0);
  EXPECT_EQ(numbers({a.sd, b.sd(0), c.sd, d.sd(2, 1)}), numbers({1, 2, 5, 7}));
}

TEST_F(Registry, AQuantityShapedAfterItsAllocationTakesItsOwnStandardDeviations) {
  param_stddev_vector assigned;
  param_stddev_matrix ragged;
  param_stddev_number last;
  assigned.allocate(1, 0, "assigned");
  ragged.allocate(1, 2, "ragged");
  last.allocate("last");
  assigned = independents(0, {5, 6});
  for (int i = 1; i <= 2; ++i) ragged(i).allocate(1, i);

  stddev_params::get_all_sd_values(vector_of({1, 2, 3, 4, 5, 6}), 0);
  EXPECT_EQ(listed(assigned.sd), numbers({1, 2}));
  EXPECT_EQ(listed(ragged.sd(2)), numbers({4, 5}));
  EXPECT_EQ(last.sd, 6);
}

TEST_F(Registry, AProfileQuantityKeepsItsOwnSettings) {
  param_likeprof_number quantity, other;
  quantity.allocate("quantity");
  other.allocate("other");
  likeprof_params& profiled = *likeprof_params::likeprofptr[0];
  const std::string complaints = support::stderr_of([&] {
    profiled.set_stepsize(0);
    profiled.set_stepnumber(-1);
  });
  EXPECT_EQ(complaints,
            "Error in likeprof_params::set_stepsize(double x) stepsize must be >0\n"
            "Error in likeprof_params::set_stepnumber(int n) stepnumber must be >0\n");
  other.set_stepsize(2);
  other.get_sigma() = 3;
  other = 4 * independents(1, {5})(1);
  quantity = other;
  EXPECT_EQ(numbers({profiled.get_stepsize(), 1.0 * profiled.get_stepnumber(), profiled.get_sigma()}),
            numbers({0.5, 8, 0}));
  EXPECT_STREQ(profiled.label(), "quantity");
  EXPECT_EQ(value(profiled.variable()), 20);
  EXPECT_EQ(gradient(), numbers({4}));
}

TEST_F(Registry, OneReportOrProfileQuantityTooManyStopsTheRun) {
  const std::vector<param_likeprof_number> profiled(50);
  EXPECT_STOPS(param_likeprof_number(), 1, "This version of VARO only supports 50 likelihood profile quantities\n");
  const std::vector<param_stddev_vector> reported(100);
  EXPECT_STOPS(param_stddev_number(), 1, "This version of VARO only supports 150\n");
}

}  // namespace
