/*
 * Computes the model's objective one number at a time, as a yardstick for the cost of the model
 * itself. A call turns the parameters into survival rates, starting numbers and age effects, then
 * steps through the years: new cubs, the tetracycline term, then survival and harvest for each
 * sex, which leave the numbers for the next year. The numbers by age are members that each call
 * overwrites, so one object serves one evaluation at a time.
 */
#pragma once

#include <cmath>
#include <vector>

#include "model/ursm2.hpp"

namespace bench {

/// The bear model's objective in scalar operations only, for Real = double and Real = dvariable.
template <class Real>
class scalar_objective {
 public:
  // The extra element lets ages index the vectors from 1. The data is held by reference and must
  // outlive this object.
  explicit scalar_objective(const model_data& data)
      : d_(data), age_effects_(3 * (data.Nages + 1)), males_(data.Nages + 1), females_(data.Nages + 1) {}

  /// p holds the estimated parameters in the model's order, from 1.
  template <class Parameters>
  Real operator()(const Parameters& p) {
    const int years = d_.Nyears, ages = d_.Nages;
    // With 29 years and 11 ages, years 2 to 29 use p(15) to p(42), the males p(43) to p(53) and
    // the females p(54) to p(64). Year 1 has no deviation: p(14) belongs to female survival.
    const auto cub_deviation = [&](int year) { return p(13 + year); };
    const Real male_survival[] = {logistic(Real(d_.set_logit_surv_male_cubs)),
                                  logistic(Real(d_.set_logit_surv_male_age1)), logistic(p(12))};
    const Real female_survival[] = {logistic(Real(d_.set_logit_surv_female_cubs)),
                                    logistic(p(14) + d_.set_logit_surv_male_age1), logistic(p(13))};
    for (int age = 1; age <= ages; ++age) {
      males_[age] = d_.set_Ninit_male(age) * exp(p(13 + years + age));
      females_[age] = d_.set_Ninit_female(age) * exp(p(13 + years + ages + age));
      for (int k = 0; k < 3 && age > 1; ++k) age_effects_[3 * age + k] = p(5 + k) * d_.nsages(age - 1, k + 1);
    }

    Real total = 0.0;
    for (int year = 1; year <= years; ++year) {
      // Year 1 starts from the initial numbers. Later years replace the cubs, whose survivors
      // pass_year() has already moved to age 2.
      if (year > 1) add_cubs(exp(cub_deviation(year)));
      add_tetracycline(year, total);
      Real year_effect = p(1) + p(3) * d_.food_ob(year) + p(4) * d_.hunters_ob(year);
      if (year <= 4) year_effect += p(7 + year);
      pass_year(males_, male_survival, year_effect + p(2), d_.harvest_male_ob(year), total);
      pass_year(females_, female_survival, year_effect, d_.harvest_female_ob(year), total);
    }
    return total + square(cub_deviation(years));
  }

 private:
  static Real logistic(const Real& x) { return 1 / (1 + exp(-x)); }

  void add_cubs(const Real& deviation) {
    Real cubs = 0.0;
    for (int age = 2; age <= d_.Nages; ++age) cubs += d_.set_repro_rate(age) * females_[age];
    cubs *= deviation;
    males_[1] = d_.set_prop_male_cubs * cubs;
    females_[1] = (1 - d_.set_prop_male_cubs) * cubs;
  }

  void add_tetracycline(int year, Real& total) const {
    for (int i = 1; i <= d_.Nyears_tetra; ++i) {
      if (d_.tetra_years_index(i) != year) continue;
      Real bears = 0.0;
      for (int age = 1; age <= d_.Nages; ++age) bears += males_[age] + females_[age];
      total += d_.tetra_w * square((bears - d_.tetra_N_ob(i)) / d_.tetra_N_se(i));
    }
  }

  /// Survival, the hunt and ageing for one sex, oldest first so that each class is used before it is replaced.
  void pass_year(std::vector<Real>& bears, const Real (&survival)[3], const Real& year_effect, const dvector& observed,
                 Real& total) const {
    const int oldest = d_.Nages;
    for (int age = oldest; age >= 2; --age) {
      const Real* const effects = &age_effects_[3 * age];
      const Real midyear = survival[age == 2 ? 1 : 2] * bears[age];
      const Real harvest = (1 - exp(-exp(year_effect + effects[0] + effects[1] + effects[2]))) * midyear;
      // The small constant keeps the division defined when the harvest is 0.
      total += square(observed(age) - harvest) / (harvest + 0.0001);
      // The oldest class gathers all who reach it. With 11 ages, its own survivors are stored
      // first, then those of age 10 are added, and those of age 9 become the new age 10.
      if (age == oldest - 1) {
        bears[oldest] += midyear - harvest;
      } else {
        bears[age == oldest ? oldest : age + 1] = midyear - harvest;
      }
    }
    bears[2] = survival[0] * bears[1];
  }

  const model_data& d_;
  std::vector<Real> age_effects_, males_, females_;
};

}  // namespace bench
