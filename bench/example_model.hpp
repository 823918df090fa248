#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/ursm2.hpp"

namespace bench {

/// The bear model in its last phase, at its starting values, on the example's years repeated a number of times. Its
/// buffers either hold a whole evaluation or have their default sizes. Files go to the current directory.
class example_model {
 public:
  example_model(int repeats, bool in_memory);
  ~example_model();

  model_parameters& operator*() const { return *model_; }
  model_parameters* operator->() const { return model_.get(); }

  /// The parameters in the minimiser's coordinates, and as the model uses them.
  independent_variables internal_point() const;
  independent_variables external_point() const;

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
  std::unique_ptr<model_parameters> model_;
};

}  // namespace bench
