#include "model/ursm2.hpp"

// Everything here is ordinary arithmetic on differentiable values, which the library differentiates by itself.
// mfexp is the exponential, guarded against overflow. X(y) is row y of a matrix, and v(i, j) elements i to j of a
// vector.

namespace {

dvariable inverse_logit(const prevariable& logit) {
  const dvariable odds = mfexp(logit);
  return odds / (1 + odds);
}

/// Those who escape the hunt start the next year one age class higher, or stay in the plus group.
void grow_older(const dvar_vector& next_year, const dvar_vector& midyear, const dvar_vector& harvest_rates) {
  const int oldest = next_year.indexmax();
  next_year(2, oldest) = elem_prod(1 - harvest_rates(1, oldest - 1), midyear(1, oldest - 1)).shift(2);
  next_year(oldest) += midyear(oldest) * (1 - harvest_rates(oldest));
}

}  // namespace

/// One evaluation of the objective at the parameters' current values.
void model_parameters::userfunction() {
  surv_and_harvest_rates();
  popn_project();
  tetracycline();
  calc_obj_fcn();
}

void model_parameters::surv_and_harvest_rates() {
  set_survival_rates();
  set_harvest_rates();
}

void model_parameters::set_survival_rates() {
  surv_male_age2plus_pr = inverse_logit(logit_surv_male_age2plus);
  surv_female_age2plus_pr = inverse_logit(logit_surv_female_age2plus);
  surv_male_cubs_pr = inverse_logit(logit_surv_male_cubs);
  surv_female_cubs_pr = inverse_logit(logit_surv_female_cubs);
  surv_male_age1_pr = inverse_logit(logit_surv_male_age1);
  surv_female_age1_pr = inverse_logit(logit_surv_efemale_age1 + logit_surv_male_age1);

  surv_rates_male = surv_male_age2plus_pr;
  surv_rates_female = surv_female_age2plus_pr;
  for (int iyear = 1; iyear <= Nyears; ++iyear) {
    surv_rates_male(iyear, 1) = surv_male_cubs_pr;
    surv_rates_female(iyear, 1) = surv_female_cubs_pr;
    surv_rates_male(iyear, 2) = surv_male_age1_pr;
    surv_rates_female(iyear, 2) = surv_female_age1_pr;
  }
}

void model_parameters::set_harvest_rates() {
  harvest_devs(1, 4) = harvest_devs_est;

  const dvar_matrix age_effects(2, Nages, 1, 3);
  for (int iage = 2; iage <= Nages; ++iage) {
    age_effects(iage, 1) = betaa1 * nsages(iage - 1, 1);
    age_effects(iage, 2) = betaa2 * nsages(iage - 1, 2);
    age_effects(iage, 3) = betaa3 * nsages(iage - 1, 3);
  }

  const auto set_rates = [&](const dvar_matrix& rates, const dvariable& intercept) {
    for (int iyear = 1; iyear <= Nyears; ++iyear) {
      const dvariable year_effect = intercept + betaf * food_ob(iyear) + betah * hunters_ob(iyear);
      rates(iyear, 1) = 0;  // Cubs are not hunted.
      for (int iage = 2; iage <= Nages; ++iage) {
        const dvar_vector& age = age_effects(iage);
        rates(iyear, iage) = 1 - mfexp(-mfexp(year_effect + age(1) + age(2) + age(3) + harvest_devs(iyear)));
      }
    }
  };
  set_rates(harvest_rates_male, beta0 + betag);
  set_rates(harvest_rates_female, beta0);
}

void model_parameters::popn_project() {
  Nmale(1) = elem_prod(Ninit_male, mfexp(Ninit_male_devs));
  Nfemale(1) = elem_prod(Ninit_female, mfexp(Ninit_female_devs));
  Ncubs(1) = Nmale(1, 1) + Nfemale(1, 1);

  for (int iyear = 1; iyear < Nyears; ++iyear) {
    survive_and_harvest(iyear);
    grow_older(Nmale(iyear + 1), Nmale_midyr(iyear), harvest_rates_male(iyear));
    grow_older(Nfemale(iyear + 1), Nfemale_midyr(iyear), harvest_rates_female(iyear));
    add_cubs(iyear + 1);
  }
  survive_and_harvest(Nyears);

  Ntotal = Nmale + Nfemale;
  Ntotal_midyr = Nmale_midyr + Nfemale_midyr;
}

void model_parameters::survive_and_harvest(int iyear) {
  Nmale_midyr(iyear) = elem_prod(surv_rates_male(iyear), Nmale(iyear));
  Nfemale_midyr(iyear) = elem_prod(surv_rates_female(iyear), Nfemale(iyear));
  harvest_male_pr(iyear) = elem_prod(harvest_rates_male(iyear), Nmale_midyr(iyear));
  harvest_female_pr(iyear) = elem_prod(harvest_rates_female(iyear), Nfemale_midyr(iyear));
}

/// The year's cubs are born to its females from the yearlings up.
void model_parameters::add_cubs(int iyear) {
  Ncubs(iyear) = sum(elem_prod(repro_rate(2, Nages), Nfemale(iyear)(2, Nages))) * mfexp(Ncubs_devs(iyear));
  Nmale(iyear, 1) = prop_male_cubs * Ncubs(iyear);
  Nfemale(iyear, 1) = (1 - prop_male_cubs) * Ncubs(iyear);
}

/// A tetracycline estimate is of all bears, cubs included, at the start of its year.
void model_parameters::tetracycline() {
  for (int i = 1; i <= Nyears_tetra; ++i) tetra_N_pr(i) = sum(Ntotal(static_cast<int>(tetra_years_index(i))));
}

void model_parameters::calc_obj_fcn() {
  const auto chi_square = [this](const dmatrix& observed, const dvar_matrix& predicted) {
    dvariable total = 0.0;
    for (int iyear = 1; iyear <= Nyears; ++iyear) {
      for (int iage = 2; iage <= Nages; ++iage) {
        total += square(observed(iyear, iage) - predicted(iyear, iage)) / (predicted(iyear, iage) + dzero_dum);
      }
    }
    return total;
  };
  obj_harvest_male = chi_square(harvest_male_ob, harvest_male_pr);
  obj_harvest_female = chi_square(harvest_female_ob, harvest_female_pr);

  obj_tetra = 0;
  for (int i = 1; i <= Nyears_tetra; ++i) obj_tetra += square(tetra_N_pr(i) - tetra_N_ob(i)) / square(tetra_N_se(i));

  // The last year's cubs are never hunted within the data, so their deviation alone needs a penalty to hold it.
  obj_penalty_cubs = square(Ncubs_devs(Nyears));

  obj_fcn = obj_harvest_male + obj_harvest_female + tetra_w * obj_tetra + obj_penalty_cubs;
}

/// The yearly harvest totals, which only the report needs.
void model_parameters::miscellaneous_stuff() {
  for (int iyear = 1; iyear <= Nyears; ++iyear) {
    harvest_male(iyear) = sum(harvest_male_pr(iyear));
    harvest_female(iyear) = sum(harvest_female_pr(iyear));
    harvest_total(iyear) = harvest_male(iyear) + harvest_female(iyear);
  }
}
