/*
 * Exercises the bookkeeping around separable calls, without a full random-effects fit. The fixture
 * installs a calculator and a two-term objective, each evaluation runs both terms through the
 * funnel functions, and the tests then inspect what the calculator stored. Its mode is chosen by
 * filling in members such as the quadrature values or the sampling settings before evaluating. The
 * static flags that some tests change are reset by the base class's destructor.
 */
#include "framework/driver/plane_model.hpp"

namespace {

using calculator = laplace_approximation_calculator;

class Separable : public PlaneModel {
 protected:
  /// The objective at (2, 3) is made of two separable calls, which add 4 and 3.
  Separable() {
    lapprox = std::make_unique<calculator>(2, 1, 1, 3, this);
    lapprox->hessian_type = 2;
    lapprox->separable_values.allocate(1, 2);
    lapprox->separable_values.initialize();
    compute = [this](auto& u, auto& v) {
      add(square(u));
      add(v);
    };
  }

  // The term is already computed when the call begins, so only its addition to the objective lies
  // between the begin and end functions.
  void add(const dvariable term) {
    begin_funnel_stuff();
    objective += term;
    end_df1b2_funnel_stuff();
  }

  double evaluate() { return objective_at(dvector("{2, 3}")); }
};

TEST_F(Separable, TheCallsAreKeptApartAndSummed) {
  // A first evaluation shows that the counter restarts: without that, the second would leave 4
  // calls, not 2.
  evaluate();
  EXPECT_EQ(evaluate(), 7);
  EXPECT_EQ(lapprox->call_count, 2);
  EXPECT_EQ(lapprox->separable_values(2), 3);

  calculator::saddlepointflag = 2;
  inner_opt_flag = 1;
  // With both flags set, the sum 4 + 3 comes back with its sign reversed.
  EXPECT_EQ(evaluate(), -7);
}

TEST_F(Separable, QuadratureKeepsWhatEachCallAddsInTheColumnOfItsPoint) {
  auto& values = *(lapprox->gauss_hermite = std::make_unique<varo::gauss_hermite_values>());
  values.before.allocate(1, 2, 1, 4);
  values.added.allocate(1, 2, 1, 4);
  values.fixed_column = 4;
  evaluate();
  // Row 2 is the second call: the objective stood at 4 before it, and it added 3.
  EXPECT_EQ(value(values.before(2, 4)), 4);
  EXPECT_EQ(value(values.added(2, 4)), 3);

  values.point = std::make_unique<multi_index>(1, 2, 2);
  // One step moves the index from its first point to its second, so the values now go to column 2
  // and no longer to the fixed column 4.
  ++*values.point;
  evaluate();
  EXPECT_EQ(value(values.added(1, 2)), 4);
}

TEST_F(Separable, ImportanceSamplingKeepsWhatEachCallAddsInTheColumnOfItsSample) {
  varo::importance_sampling& sampling = lapprox->sampling;
  sampling.samples = sampling.current = sampling.mode = 2;
  sampling.components = std::make_unique<dvar_matrix>(1, 2, 1, 2);
  lapprox->omit_function_component = 1;
  // With a component to omit and a current sample, the evaluation itself returns 0, and the result
  // is found in the sample's components.
  EXPECT_EQ(evaluate(), 0);
  EXPECT_EQ(value((*sampling.components)(2, 2)), 7 - 4);

  calculator::saddlepointflag = 2;
  evaluate();
  // Only the total changes sign, not the 4 taken from it, so the entry goes from 3 to -11.
  EXPECT_EQ(value((*sampling.components)(2, 2)), -7 - 4);
}

// The string opens two outer calls, the first with two inner calls and the second with one. That
// makes 5 calls, 2 at the outer depth and 3 at the inner, with the last outer call still open. The
// inner index starts again under each outer call, so it ends at 1.
TEST_F(Separable, NestedCallsAreCountedByDepth) {
  for (const char step : std::string("(()())(()")) {
    step == '(' ? other_separable_stuff_begin() : other_separable_stuff_end();
  }
  EXPECT_EQ(lapprox->current_call, 5);
  EXPECT_EQ(lapprox->depth, 1);
  EXPECT_EQ(lapprox->calls_at_depth, (std::vector{2, 3}));
  EXPECT_EQ(lapprox->index_at_depth, (std::vector{2, 1}));

  // Without a calculator the two functions must still be callable.
  lapprox.reset();
  other_separable_stuff_begin();
  other_separable_stuff_end();
}

TEST_F(Separable, DiagnosticsListTheSamplesInTheOrderOfTheirValues) {
  varo::importance_sampling& sampling = lapprox->sampling;
  sampling.samples = 3;
  // The mean is 5, so the normalised values are 4, -3 and -1. Sorting them gives the samples 2, 3,
  // 1, and the weights must move along with their values.
  sampling.values = std::make_unique<dvector>("{9, 2, 4}");
  sampling.weights = std::make_unique<dvector>("{0.5, 0.2, 0.3}");
  sampling.epsilon.allocate(1, 3, 1, 2);
  sampling.epsilon = 1;
  print_is_diagnostics(lapprox.get());
  EXPECT_FALSE(support::file_exists("is_diagnostics"));

  sampling.diagnostics_flag = 1;
  print_is_diagnostics(lapprox.get());
  EXPECT_EQ(support::read_file("is_diagnostics"),
            "number of importance samples 3\n"
            "importance_sampling_values\n 9 2 4\n\n"
            "normalized importance_sampling_values\n 4 -3 -1\n\n"
            "sorted normalized importance_sampling_values\n"
            "         2         3         1\n"
            "        -3        -1         4\n\n"
            "epsilon(1).indexmax()  2\n 1 1\n 1 1\n 1 1\n"
            " weight   value \n"
            "       0.2        -3\n"
            "       0.3        -1\n"
            "       0.5         4\n");
}

TEST_F(Separable, ACallbackThatTheModelLacksStopsTheRun) {
  const std::string advice = " in your TPL file to use the random effects optimization\n";
  EXPECT_STOPS_ON_STDOUT(user_randeff(point), 1, "You must define the function user_randeff" + advice);
  EXPECT_STOPS_ON_STDOUT(user_dfrandeff(point), 1, "You must define the function user_dfrandeff" + advice);
  EXPECT_STOPS_ON_STDOUT(user_d2frandeff(point), 1, "You must define the function user_d2frandeff" + advice);
}

}  // namespace
