#pragma once

#include <map>
#include <sstream>

#include "support/support.hpp"

/// A run of the program narrated_fit, with the story that it told.
struct narration : support::outcome {
  using facts = std::map<std::string, double>;

  explicit narration(const std::string& options, const std::string& input = "") {
    support::write_file("narrated_fit.dat", "");
    support::write_file("story", "");
    static_cast<outcome&>(*this) = support::run_program("narrated_fit", options, input);
    for (const std::string& line : support::lines_of(support::read_file("story"))) take(line);
  }

  /// One fact from each call of a hook.
  std::vector<double> each(const std::string& hook, const std::string& name) const {
    std::vector<double> values;
    for (const auto& [called, told] : calls) {
      if (called == hook) values.push_back(told.at(name));
    }
    return values;
  }

  std::vector<double> reported(const std::string& name) const { return each("report", name); }
  double finally(const std::string& name) const { return each("final", name).at(0); }

  /// The hooks in the order of their calls, a blank after each.
  std::string order() const {
    std::string hooks;
    for (const auto& call : calls) hooks += call.first + " ";
    return hooks;
  }

  /// The convergence criterion of each quasi-Newton minimisation.
  std::vector<double> criteria() const {
    std::vector<double> values;
    for (const std::string& line : support::lines_of(out)) {
      if (support::contains(line, "converg criter")) values.push_back(support::numbers_in(line).back());
    }
    return values;
  }

  std::vector<std::pair<std::string, facts>> calls;

 private:
  void take(const std::string& line) {
    std::istringstream words(line);
    auto& [hook, told] = calls.emplace_back();
    words >> hook;
    for (std::string name, number; words >> name >> number;) told[name] = std::stod(number);
  }
};

using numbers = std::vector<double>;
