/*
 * Checks how each kind of parameter gets its starting value, moves between the external and the
 * internal scale, and supplies the slopes and curvatures of that mapping. The parameterised tests
 * repeat this for combinations of scale factor, logistic form and MCMC phase, using the model with
 * one object of each kind. The remaining tests cover deviation vectors, index arguments,
 * assignment, reading and arrays of parameters. Positions in the flat vector follow the order of
 * allocation.
 */
#include "framework/parameters/every_kind.hpp"

namespace {

using namespace objects_test;
using Kinds = fixture;

// A scale of 0 means that none is in force and acts like 1.
struct mode {
  double scale;
  int logistic;
  int mcmc;
};

class EveryTransform : public fixture, public testing::WithParamInterface<mode> {
 protected:
  // The model is built before this body runs, so its objects are already registered when the flags
  // change and the sample values are set.
  EveryTransform() {
    engine::Hybrid_bounded_flag = GetParam().logistic;
    initial_params::mc_phase = GetParam().mcmc;
    model.take(every_kind::sample);
  }

  /// The external values with every internal one moved by the step.
  dvector moved(const dvector& x, double step) {
    // Resetting changes the model itself, so a caller finds it at the last point it asked for.
    initial_params::reset(x + step);
    return vector_of(external_values());
  }

  every_kind model{GetParam().scale};
};

INSTANTIATE_TEST_SUITE_P(Kinds, EveryTransform,
                         testing::Values(mode{0, 0, 0}, mode{2, 0, 0}, mode{2, 1, 0}, mode{0, 1, 1}, mode{2, 1, 1}));

TEST_P(EveryTransform, ValuesSurviveTheTripThroughTheInternalScale) {
  const dvector x = internal_values();
  // Replaces the sample so that it can only return through `x`.
  model.take(numbers(11, 1));
  expect_near(listed(moved(x, 0)), every_kind::sample);
  const double scale = GetParam().scale == 0 ? 1 : GetParam().scale;
  // Unbounded kinds are multiplied by the scale, except for the array, whose last element stays
  // 11.
  EXPECT_EQ(numbers({x(1), x(4), x(7), x(11)}), numbers({scale, 4 * scale, 7 * scale, 11}));
  EXPECT_EQ(x(2), scale * boundpin(2.0, 0, 12));
  // In the MCMC phase the bounded vector uses the arctangent form and ignores the scale, while the
  // other bounded kinds keep theirs.
  EXPECT_EQ(x(5), GetParam().mcmc ? set_value_inv_mc(5.0, 0, 12) : scale * boundpin(5.0, 0, 12));
  EXPECT_EQ(x(8), scale * boundpin(8.0, 0, 12));
}

TEST_P(EveryTransform, SlopesAndCurvaturesAreThoseOfTheTransformInForce) {
  const dvector x = internal_values();
  constexpr double h = 1e-4;
  // Each external value depends on its own internal one alone, so moving all of them together
  // still gives separate central differences.
  const dvector slopes = (moved(x, h) - moved(x, -h)) / (2 * h);
  const dvector curvatures = (moved(x, h) - 2 * moved(x, 0) + moved(x, -h)) / (h * h);

  const dvector d = flat_vector();
  EXPECT_EQ(initial_params::stddev_curvscale(d, x), 11);
  expect_near(listed(d), listed(curvatures), 0.01);
  EXPECT_EQ(initial_params::stddev_scale(d, x), 11);
  // In this phase the slope reported for the bounded number is that of the arctangent form, which
  // is not the transform that reset applies to it. It is checked by formula, then replaced so that
  // the other ten can be compared with the differences.
  if (GetParam().mcmc) {
    const double scale = GetParam().scale == 0 ? 1 : GetParam().scale;
    EXPECT_NEAR(d(2), 12 / pi / (1 + std::pow(x(2) / scale, 2)) / scale, 1e-6);
    d(2) = slopes(2);
  }
  expect_near(listed(d), listed(slopes), 1e-6);

  const dvar_vector recorded(1, 11);
  EXPECT_EQ(initial_params::stddev_vscale(recorded, independents(1, listed(x))), 11);
  expect_near(listed(recorded), listed(slopes), 1e-6);
  // The sum becomes the function to differentiate. As each slope depends on one entry, its
  // gradient is the list of curvatures.
  sum(recorded);
  expect_near(gradient(), listed(curvatures), 1e-5);

  initial_params::reset(independents(1, listed(x)));
  const dvariable total = model.number + model.bounded_number + sum(model.vector) + sum(model.bounded_vector) +
                          sum(model.matrix) + sum(model.bounded_matrix) + sum(model.array(1)) + sum(model.array(2));
  expect_near(gradient(), listed(slopes), 1e-6);
}

TEST_P(EveryTransform, EqualBoundsHoldAValueWithoutPenalty) {
  // Takes the model off the registry, leaving the two objects below as the whole flat vector.
  forget_parameters();
  initial_params::straight_through_flag = 1;
  param_init_bounded_number number;
  param_init_bounded_vector vector;
  number.allocate(3, 3, "number");
  vector.allocate(1, 1, 4, 4, "vector");
  number.set_scalefactor(GetParam().scale);
  EXPECT_EQ(listed(internal_values()), numbers({0, 0}));
  // The internal values 0.3 and -2 must have no effect, and neither must the straight-through
  // flag, which could otherwise give the number a slope of 1.
  const dvariable pen = initial_params::reset(independents(1, {0.3, -2}));
  EXPECT_EQ(numbers({value(pen), value(number), value(vector(1))}), numbers({0, 3, 4}));
  const dvariable total = pen + number + vector(1);
  EXPECT_EQ(gradient(), numbers({0, 0}));
}

TEST_F(Kinds, AnInitialValueCountsForABoundedKindOnlyStrictlyInside) {
  const auto start = [](auto&& object, std::optional<double> initial, const auto&... arguments) {
    if (initial) object.set_initial_value(*initial);
    object.allocate(arguments..., "p");
    return listed(object).back();
  };
  EXPECT_EQ(start(param_init_number(), {}), 0);
  EXPECT_EQ(start(param_init_d3array(), 3, 1, 2, 1, 2, 1, 2), 3);
  EXPECT_EQ(start(param_init_bounded_number(), {}, -1, 11), 5);
  // An initial value on a bound is dropped in favour of the midpoint, here 5, whereas 3 lies
  // strictly inside and is kept.
  EXPECT_EQ(start(param_init_bounded_number(), 10, 0, 10), 5);
  EXPECT_EQ(start(param_init_bounded_number(), 3, 0, 10), 3);
  EXPECT_EQ(start(param_init_bounded_vector(), 0, 1, 2, 0, 10), 5);
  EXPECT_EQ(start(param_init_bounded_matrix(), 3, 1, 2, 1, 2, 0, 10), 3);
  EXPECT_STOPS(param_init_bounded_number().allocate(2, 1.5, "p"), 1,
               "Error allocating init_bounded_number \n minb = 2 maxb = 1.5\n");
}

TEST_F(Kinds, DataItemsServeAsIndicesBoundsAndPhases) {
  data_int two;
  data_number limit;
  two.allocate(2, "two");
  limit.allocate(0.5, "limit");
  param_init_bounded_matrix matrix;
  param_init_d3array array;
  matrix.allocate(1, two, two, integers({2, 3}), -limit, limit, two, "matrix");
  array.allocate(1, two, two, two, integers({1, 2}), two, 4, "array");
  // The first row has the single column 2 and the second has columns 2 and 3, which makes the
  // three elements filled below.
  EXPECT_EQ(shape_of(matrix), "1..2(2..2 2..3)");
  EXPECT_EQ(shape_of(array), "1..2(2..2(1..2) 2..2(2..2))");
  EXPECT_EQ(numbers({matrix.minb, matrix.maxb}), numbers({-0.5, 0.5}));
  EXPECT_EQ(numbers({1.0 * matrix.get_phase_start(), 1.0 * array.get_phase_start()}), numbers({2, 4}));
  matrix = limit;
  EXPECT_EQ(listed(matrix), numbers(3, 0.5));
}

TEST_F(Kinds, AssigningOneParameterToAnotherChangesOnlyTheValues) {
  param_init_bounded_number a, b;
  param_init_bounded_dev_vector u, w;
  a.allocate(0, 4, "a");
  b.allocate(1, 9, 2, "b");
  u.allocate(1, 2, -1, 3, "u");
  w.allocate(1, 2, -5, 5, 3, "w");
  b = a;
  w = u;
  // The sources are cleared after the assignments to show that the targets hold their own values:
  // 2 and 1, the midpoints of the sources' bounds.
  a = 0;
  u = 0;
  EXPECT_EQ(numbers({value(b), b.minb, 1.0 * b.get_phase_start()}), numbers({2, 1, 2}));
  EXPECT_EQ(numbers({value(w(2)), w.maxb, 1.0 * w.get_phase_start()}), numbers({1, 5, 3}));
  EXPECT_EQ(std::string(b.label()) + w.label(), "bw");
}

TEST_F(Kinds, DeviationsAreCentredAndTheirMeanPenalised) {
  param_init_bounded_dev_vector deviations;
  deviations.allocate(1, 3, -5, 5, "deviations");
  for (const int mcmc : {0, 1}) {
    initial_params::mc_phase = mcmc;
    deviations = vector_of({1, 2, 3});
    const dvector x = internal_values(), slopes = flat_vector();
    initial_params::stddev_scale(slopes, x);
    const dvariable pen = initial_params::reset(independents(1, listed(x)));
    expect_near(listed(deviations), mcmc ? numbers({1, 2, 3}) : numbers({-1, 0, 1}));
    // The mean of 1, 2 and 3 is 2, and the penalty is 10000 times its square. It uses the mean
    // from before centring.
    EXPECT_NEAR(value(pen), 40000, 1e-6);
    const dvariable total = pen / 10000 + deviations(1);
    // The squared mean has the slope 2 * 2 / 3 = 4/3 for each element, and the first deviation
    // adds 1 for itself, giving 7/3. Centring takes 1/3 from all three, which does not happen in
    // the MCMC phase.
    expect_near(gradient(), listed(elem_prod(slopes, vector_of({7, 4, 4}) / 3 - (mcmc ? 0 : 1.0 / 3))), 1e-6);
  }
}

TEST_F(Kinds, ScaledDeviationsKeepTheirStartingValues) {
  param_init_bounded_dev_vector deviations;
  deviations.set_scalefactor(10);
  deviations.allocate(1, 3, -5, 5, "deviations");
  // These sum to zero, so centring during the reset leaves them as they are.
  deviations = vector_of({-3, 1, 2});
  initial_params::reset(internal_values());
  expect_near(listed(deviations), {-3, 1, 2});
}

TEST_F(Kinds, TheDevCorrectionProjectsOnlyTheDeviationsBlock) {
  param_init_vector before;
  param_init_bounded_dev_vector deviations;
  before.allocate(1, 1, "before");
  deviations.allocate(1, 3, -5, 5, "deviations");
  const dmatrix h(1, 4, 1, 4), expected(1, 4, 1, 4);
  h.fill_randu(random_number_generator(1));
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) {
      // The parameter in front occupies position 1, so its row and column stay unchanged. The
      // block from 2 to 4 is multiplied on both sides by the matrix that subtracts the mean, with
      // 2/3 on the diagonal and -1/3 elsewhere.
      expected(r, c) = r == 1 || c == 1 ? h(r, c) : 0;
      for (int j = 2; j <= 4 && r > 1 && c > 1; ++j) {
        for (int k = 2; k <= 4; ++k)
          expected(r, c) += h(j, k) * (adkdelta(j, r) - 1.0 / 3) * (adkdelta(k, c) - 1.0 / 3);
      }
    }
  }
  EXPECT_EQ(initial_params::correct_for_dev_objects(h), 4);
  expect_near(listed(h), listed(expected));
}

TEST_F(Kinds, ReadingAVectorNamesTheElementsThatFail) {
  param_init_vector v;
  v.allocate(1, 3, "v");
  support::write_file("values", "# two only\n4 5");
  cifstream in("values");
  EXPECT_EQ(support::stderr_of([&] { in >> v; }), "Error reading element 3 of the vector v\n");
  // The elements read before the failure are kept, and the missing third one stays at its starting
  // value 0.
  EXPECT_EQ(listed(v), numbers({4, 5, 0}));
}

TEST_F(Kinds, AnArrayOfParametersReachesRowsAndElements) {
  param_init_matrix objects[2];
  objects[1].allocate(1, 2, 1, 2, "second");
  // Fills the matrix with 1 to 4 row by row, so row 2 is 3, 4 and element (1, 2) is 2.
  counted<dvar_matrix>(objects[1]);
  const param_init_matrix_vector array{objects, 0, 1};
  EXPECT_STREQ(array(1).label(), "second");
  EXPECT_EQ(listed(array(1, 2)), numbers({3, 4}));
  EXPECT_EQ(value(array(1, 1, 2)), 2);
}

}  // namespace
