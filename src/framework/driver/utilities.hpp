#pragma once

/// Prints the product's name and version through ad_printf.
void write_banner_stuff();

void ADSleep(int milliseconds);

/// A timing test that prints nothing: draws ever longer autoregressive series, waiting half a second after each of 996.
void test_mcmc_options_window();

// These do nothing.
inline void adwait(double) {}
inline void calljunk(double) {}
inline void extra_random_effects_generator2() {}
