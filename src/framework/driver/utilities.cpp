/*
 * Small driver helpers that keep no state: a banner line, a pause in milliseconds, and a loop that
 * simulates longer and longer autoregressive series.
 */
#include "framework/driver/utilities.hpp"

#include "arrays/dvector.hpp"
#include "base/hooks.hpp"
#include "base/platform.hpp"
#include "framework/usage.hpp"
#include "numerics/random.hpp"

void write_banner_stuff() { varo::print(" %s\n", varo::product_version); }

void ADSleep(int milliseconds) { varo::sleep_milliseconds(milliseconds); }

void test_mcmc_options_window() {
  constexpr int seed = 908;
  const dvector series(1, 1000);
  random_number_generator generator(seed);
  for (int n = 5; n <= series.indexmax(); ++n) {
    // The restarted generator gives the longer series the same opening draws as the one before.
    generator.reinitialize(seed);
    series(1, n).fill_randn(generator);
    // The squares of the weights add up to 1, which keeps the variance.
    for (int j = 2; j <= n; ++j) series(j) = 0.9 * series(j - 1) + 0.435889 * series(j);
    ADSleep(500);
  }
}
