#include "model/ursm2.hpp"

namespace {

/// The phase of a parameter that keeps the value that the data file gives it.
constexpr int never_estimated = -1;

template <class Result, class... BoundsAndName>
void allocate_zeroed(Result& result, const BoundsAndName&... bounds_and_name) {
  result.allocate(bounds_and_name...);
  result.initialize();
}

}  // namespace

model_parameters::model_parameters(int sz, int argc, char** argv) : model_data(argc, argv), function_minimizer(sz) {
  allocate_parameters();
  allocate_results();
}

// The arguments are a vector's index range, the lower and upper bound, the first phase in which the parameter is
// estimated, and its name. The order of the calls is the order of the parameters in every file.
void model_parameters::allocate_parameters() {
  beta0.allocate(-5, 5, 1, "beta0");
  betag.allocate(-5, 5, 1, "betag");
  betaf.allocate(-5, 5, 1, "betaf");
  betah.allocate(-5, 5, 1, "betah");
  betaa1.allocate(-5, 5, 1, "betaa1");
  betaa2.allocate(-5, 5, 1, "betaa2");
  betaa3.allocate(-5, 5, 1, "betaa3");
  harvest_devs_est.allocate(1, 4, -5, 5, 1, "harvest_devs_est");

  logit_surv_male_age2plus.allocate(-1, 10, 1, "logit_surv_male_age2plus");
  logit_surv_female_age2plus.allocate(-1, 10, 1, "logit_surv_female_age2plus");
  logit_surv_male_cubs.allocate(-1, 10, never_estimated, "logit_surv_male_cubs");
  logit_surv_female_cubs.allocate(-1, 10, never_estimated, "logit_surv_female_cubs");
  logit_surv_male_age1.allocate(-1, 10, never_estimated, "logit_surv_male_age1");
  logit_surv_efemale_age1.allocate(0, 10, 1, "logit_surv_efemale_age1");
  prop_male_cubs.allocate(0, 1, never_estimated, "prop_male_cubs");

  Ncubs_devs.allocate(2, Nyears, -5, 5, 3, "Ncubs_devs");
  Ninit_male_devs.allocate(1, Nages, -5, 5, 1, "Ninit_male_devs");
  Ninit_female_devs.allocate(1, Nages, -5, 5, 1, "Ninit_female_devs");
}

void model_parameters::allocate_results() {
  const auto by_age = [this](named_dvar_vector& v, const char* name) { allocate_zeroed(v, 1, Nages, name); };
  by_age(ages, "ages");
  by_age(repro_rate, "repro_rate");
  by_age(Ninit_male, "Ninit_male");
  by_age(Ninit_female, "Ninit_female");

  const auto by_year = [this](named_dvar_vector& v, const char* name) { allocate_zeroed(v, 1, Nyears, name); };
  by_year(harvest_devs, "harvest_devs");
  by_year(Ncubs, "Ncubs");
  by_year(harvest_male, "harvest_male");
  by_year(harvest_female, "harvest_female");
  by_year(harvest_total, "harvest_total");

  const auto by_year_and_age = [this](named_dvar_matrix& m, const char* name) {
    allocate_zeroed(m, 1, Nyears, 1, Nages, name);
  };
  by_year_and_age(surv_rates_male, "surv_rates_male");
  by_year_and_age(surv_rates_female, "surv_rates_female");
  by_year_and_age(harvest_rates_male, "harvest_rates_male");
  by_year_and_age(harvest_rates_female, "harvest_rates_female");
  by_year_and_age(Nmale, "Nmale");
  by_year_and_age(Nfemale, "Nfemale");
  by_year_and_age(Ntotal, "Ntotal");
  by_year_and_age(Nmale_midyr, "Nmale_midyr");
  by_year_and_age(Nfemale_midyr, "Nfemale_midyr");
  by_year_and_age(Ntotal_midyr, "Ntotal_midyr");
  by_year_and_age(harvest_male_pr, "harvest_male_pr");
  by_year_and_age(harvest_female_pr, "harvest_female_pr");

  allocate_zeroed(surv_male_age2plus_pr, "surv_male_age2plus_pr");
  allocate_zeroed(surv_female_age2plus_pr, "surv_female_age2plus_pr");
  allocate_zeroed(surv_male_cubs_pr, "surv_male_cubs_pr");
  allocate_zeroed(surv_female_cubs_pr, "surv_female_cubs_pr");
  allocate_zeroed(surv_male_age1_pr, "surv_male_age1_pr");
  allocate_zeroed(surv_female_age1_pr, "surv_female_age1_pr");
  allocate_zeroed(tetra_N_pr, 1, Nyears_tetra, "tetra_N_pr");

  allocate_zeroed(dzero_dum, "dzero_dum");
  allocate_zeroed(obj_harvest_male, "obj_harvest_male");
  allocate_zeroed(obj_harvest_female, "obj_harvest_female");
  allocate_zeroed(obj_tetra, "obj_tetra");
  allocate_zeroed(obj_penalty_cubs, "obj_penalty_cubs");
  obj_fcn.allocate("obj_fcn");
}

// These values win over those of a starting-value file, which therefore decides only where harvest_devs_est,
// Ninit_male_devs and Ninit_female_devs start.
void model_parameters::preliminary_calculations() {
  admaster_slave_variable_interface(*this);
  dzero_dum = 0.0001;

  beta0 = sbeta0;
  betag = sbetag;
  betaf = sbetaf;
  betah = sbetah;
  betaa1 = sbetaa1;
  betaa2 = sbetaa2;
  betaa3 = sbetaa3;
  harvest_devs = set_harvest_devs;

  logit_surv_male_age2plus = set_logit_surv_male_age2plus;
  logit_surv_female_age2plus = set_logit_surv_female_age2plus;
  logit_surv_male_cubs = set_logit_surv_male_cubs;
  logit_surv_female_cubs = set_logit_surv_female_cubs;
  logit_surv_male_age1 = set_logit_surv_male_age1;
  logit_surv_efemale_age1 = set_logit_surv_efemale_age1;

  repro_rate = set_repro_rate;
  prop_male_cubs = set_prop_male_cubs;
  Ninit_male = set_Ninit_male;
  Ninit_female = set_Ninit_female;
  Ncubs_devs = set_Ncubs_devs;
  for (int iage = 1; iage <= Nages; ++iage) ages(iage) = iage - 1;
}

// Only commas separate the phases of such a list, so the first number of each holds in all three phases: at most 100000
// evaluations, and convergence when no gradient component exceeds 0.001.
void model_parameters::set_runtime() {
  maximum_function_evaluations.allocate("{100000 100000 100000}");
  convergence_criteria.allocate("{1e-3 1e-5 1e-8}");
}
