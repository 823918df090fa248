/*
 * Builds the model that the benchmarks run, on data stretched to a chosen number of years. The
 * constructor writes the enlarged data file, assembles a command line with the buffer sizes,
 * constructs the model from it and sets the last phase. The phase, the parameter register and the
 * derivative switch are global to the library, so one example_model must be gone before the next
 * is made.
 */
#include "example_model.hpp"

#include <fstream>
#include <iostream>

namespace bench {

namespace {

constexpr int example_years = 29, example_ages = 11;

/// Copies the example's data item by item, repeating the yearly ones.
void write_repeated_example(const char* name, int repeats) {
  cifstream in(EXAMPLE_DATA);
  std::ofstream out(name);
  const auto copy = [&](int numbers, int times = 1) {
    const dvector item(1, numbers);
    in >> item;
    for (int k = 0; k < times; ++k) out << item << "\n";
  };
  const auto copy_span = [&] {
    int first = 0, last = 0;
    in >> first >> last;
    // With 2 repeats and a first year f the span ends at f + 57; the last year that was read is
    // dropped.
    out << first << " " << first + repeats * example_years - 1 << "\n";
  };

  copy_span();
  // For 11 ages this is 1 + 11 + 33 + 7 + 30 = 82 numbers, written once whatever the number of
  // repeats.
  copy(1 + 11 + 3 * example_ages + 7 + 3 * (example_ages - 1));  // From Nages to nsages.
  copy(example_years, repeats);
  for (int sex = 0; sex < 2; ++sex) copy(example_years * example_ages, repeats);
  for (int covariate = 0; covariate < 2; ++covariate) {
    copy_span();
    copy(example_years, repeats);
  }
  copy(1 + 3 * 4 + 2);  // The tetracycline estimates and the end marker.
}

}  // namespace

example_model::example_model(int repeats, bool in_memory) {
  write_repeated_example("bench.dat", repeats);
  const auto bytes = [&](int default_size) { return std::to_string(default_size * (in_memory ? repeats : 1)); };
  words_ = {"bench", "-gbs", bytes(1600000), "-cbs", bytes(1400000), "-mno", std::to_string(500 * repeats)};
  // The pointers lead into the strings of words_, so words_ must be complete before this loop and
  // stay unchanged afterwards.
  for (std::string& word : words_) argv_.push_back(word.data());

  gradient_structure::set_NO_DERIVATIVES();
  gradient_structure::set_YES_SAVE_VARIABLES_VALUES();
  std::cout.setstate(std::ios::failbit);  // Silences the model's greeting.
  model_ = std::make_unique<model_parameters>(150000 * repeats, static_cast<int>(argv_.size()), argv_.data());
  std::cout.clear();
  model_->preliminary_calculations();
  initial_params::current_phase = initial_params::max_number_phases;
}

// A program has one model, so the library never takes parameters off its register.
example_model::~example_model() { initial_params::varsptr.current = initial_params::num_initial_params = 0; }

independent_variables example_model::internal_point() const {
  const independent_variables x(1, initial_params::nvarcalc());
  initial_params::xinit(x);
  return x;
}

independent_variables example_model::external_point() const {
  const independent_variables x(1, initial_params::nvarcalc());
  int ii = 1;
  initial_params::copy_all_values(x, ii);
  return x;
}

}  // namespace bench
