// What a gradient of the bear model costs, as a multiple of its objective in plain doubles.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "example_model.hpp"
#include "scalar_objective.hpp"

namespace {

using bench::example_model;

/// Times an evaluation, having made sure that it gives the model's objective.
template <class Evaluation>
void measure(benchmark::State& state, const example_model& model, bool recording, Evaluation evaluate) {
  // Taken before derivatives are switched on; the model's constructor and the end of this function
  // both leave them off.
  const double expected = model->objective_at(model.internal_point());
  if (recording) gradient_structure::set_YES_DERIVATIVES();
  // The comparison is negated so that a NaN, for which the inner test is false, also stops the
  // run. This first call lies outside the timed loop.
  if (!(std::fabs(evaluate() / expected - 1) < 1e-6)) varo::fatal(1, "The objectives differ\n");
  for (auto _ : state) benchmark::DoNotOptimize(evaluate());
  gradient_structure::set_NO_DERIVATIVES();
}

void plain_doubles(benchmark::State& state) {
  const example_model model(1, true);
  // The scalar objective takes the parameters as the model uses them, whereas objective_at() and
  // objective_and_gradient() are given the minimiser's coordinates.
  const dvector p = model.external_point();
  bench::scalar_objective<double> objective(*model);
  measure(state, model, false, [&] { return objective(p); });
}

void scalar_gradient(benchmark::State& state) {
  const example_model model(1, true);
  const independent_variables p = model.external_point();
  const dvector g(1, p.size());
  bench::scalar_objective<dvariable> objective(*model);
  measure(state, model, true, [&] {
    // A new dvar_vector is made in each call, so every recording starts from its own independent
    // variables; gradcalc() then goes back through that recording and fills g.
    const double f = value(objective(dvar_vector(p)));
    gradcalc(p.size(), g);
    return f;
  });
}

void model_value(benchmark::State& state) {
  const example_model model(1, true);
  const independent_variables x = model.internal_point();
  measure(state, model, false, [&] { return model->objective_at(x); });
}

void time_model_gradient(benchmark::State& state, bool in_memory) {
  const example_model model(static_cast<int>(state.range(0)), in_memory);
  const independent_variables x = model.internal_point();
  const dvector g(1, x.size());
  measure(state, model, true, [&] { return model->objective_and_gradient(x, g); });
}

// The argument is the size of the data as a multiple of the example's.
void model_gradient(benchmark::State& state) { time_model_gradient(state, true); }
void spilled_gradient(benchmark::State& state) { time_model_gradient(state, false); }

BENCHMARK(plain_doubles);
BENCHMARK(scalar_gradient);
BENCHMARK(model_value);
// Each argument becomes part of the benchmark's name, as in model_gradient/10, and the reporter
// looks the times up by these names.
BENCHMARK(model_gradient)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(spilled_gradient)->Arg(10)->Arg(100);

/// Keeps the best time of each benchmark, the one least disturbed by the rest of the machine, and prints their ratios.
class ratio_reporter : public benchmark::BenchmarkReporter {
 public:
  // Returning true lets the benchmarks go ahead.
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as the mean, which are not runs
      // and have no place in a minimum.
      if (run.run_type != Run::RT_Iteration) continue;
      // The first run of a name enters infinity, so its own time becomes the best; later runs can
      // only lower it.
      double& best = nanoseconds_.try_emplace(run.benchmark_name(), INFINITY).first->second;
      best = std::min(best, run.GetAdjustedRealTime());
    }
  }

  // The ratios wait until the last run is over, since each needs the best times of two benchmarks.
  void Finalize() override {
    // The adjusted time is in the benchmark's unit, nanoseconds unless set otherwise, so dividing
    // by 1000 gives microseconds.
    std::printf("The objective in plain doubles takes %.1f microseconds. As multiples of that:\n",
                nanoseconds_["plain_doubles"] / 1000);
    print("value and gradient, in scalar operations only", "scalar_gradient", "plain_doubles");
    print("value and gradient of the model, as the minimiser runs it", "model_gradient/1", "plain_doubles");
    print("value of the model without recording, as MCMC runs it", "model_value", "plain_doubles");
    std::printf("The model's value and gradient for each year and age, as a multiple of that at the example's size:\n");
    // Dividing by the size as well gives the cost per year of data: if 10 times the data takes 12
    // times as long, this prints 1.20.
    print("10 times the size, in memory", "model_gradient/10", "model_gradient/1", 10);
    print("100 times the size, in memory", "model_gradient/100", "model_gradient/1", 100);
    print("10 times the size, spilling from the default buffers", "spilled_gradient/10", "model_gradient/1", 10);
    print("100 times the size, spilling from the default buffers", "spilled_gradient/100", "model_gradient/1", 100);
  }

 private:
  void print(const char* title, const char* name, const char* unit, int size = 1) {
    std::printf("  %-60s %5.2f\n", title, nanoseconds_[name] / size / nanoseconds_[unit]);
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
