#pragma once

#include "varofit.hpp"

// ursm2: a statistical harvest-at-age model of a black bear population, by sex and age.
//
// Year index 1 is the first year of the data. Age index 1 holds the cubs, 2 the yearlings, and the last is a plus
// group. Each year the bears first survive or die of other causes, are then hunted, and then grow a year older.
//
//   data.cpp        reads and checks the data file
//   parameters.cpp  gives the parameters their bounds, phases and starting values
//   population.cpp  projects the population and compares it with the data
//   report.cpp      writes the results for R

/// The data file's items, in the order in which they are read. The plain members are calculated from them.
class model_data : public ad_comm {
 public:
  model_data(int argc, char** argv);

  data_int styr;   ///< First year.
  data_int endyr;  ///< Last year.
  data_int Nages;
  int Nyears = 0;

  // The fixed or starting values of the parameters of the same names.
  data_number set_logit_surv_male_age2plus;
  data_number set_logit_surv_female_age2plus;
  data_number set_logit_surv_male_cubs;
  data_number set_logit_surv_female_cubs;
  data_number set_logit_surv_male_age1;
  data_number set_logit_surv_efemale_age1;
  data_number set_prop_male_cubs;
  data_number set_harvest_devs;
  data_number set_Ncubs_devs;
  data_number set_Ninit_male_devs;    ///< Read but not used.
  data_number set_Ninit_female_devs;  ///< Read but not used.
  data_vector set_repro_rate;
  data_vector set_Ninit_male;
  data_vector set_Ninit_female;
  data_number sbeta0, sbetag, sbetaf, sbetah, sbetaa1, sbetaa2, sbetaa3;

  data_matrix nsages;       ///< Three covariates of the harvest rate for each age from the yearlings on.
  data_vector yrs_harvest;  ///< Row names for the report.
  data_matrix harvest_male_ob;
  data_matrix harvest_female_ob;

  // Yearly covariates of the harvest rate. They always cover the model's years: their own spans only name report rows.
  data_int styr_food, endyr_food;
  data_vector food_ob;
  int Nyears_food = 0;
  data_int styr_hunters, endyr_hunters;
  data_vector hunters_ob_1000;
  int Nyears_hunters = 0;
  dvector hunters_ob;  ///< In thousands.

  // Estimates of the whole population from tetracycline marking.
  data_int Nyears_tetra;
  data_ivector tetra_years;
  data_vector tetra_N_ob;
  data_vector tetra_N_se;
  data_number tetra_w;        ///< Their weight in the objective.
  dvector tetra_years_index;  ///< Their year indices.

  data_number end_of_data_file;  ///< 999 when everything before it has been read in step.

 private:
  void read_sizes();
  void read_starting_values();
  void read_harvest();
  void read_covariates();
  void read_tetracycline();
  void read_end_marker();
};

/// The parameters, what is calculated from them, and the objective.
class model_parameters : public model_data, public function_minimizer {
 public:
  /// sz is the room, in bytes, for the elements of all differentiable vectors and matrices.
  model_parameters(int sz, int argc, char** argv);

  /// Takes the fixed and starting values from the data. Called once, before the fit.
  void preliminary_calculations();

  void set_runtime() override;
  void userfunction() override;
  void report() override;
  void* mycast() override { return this; }

  /// Stops the run with status 1 when the last report could not be saved. The fit itself goes on without it.
  void require_saved_report() const;

  void surv_and_harvest_rates();
  void popn_project();
  void tetracycline();
  void calc_obj_fcn();
  void miscellaneous_stuff();

  // Hooks that this model has no use for.
  void final_calcs() override {}
  virtual void initializationfunction() {}
  ivector integer_control_flags;
  dvector double_control_flags;

  // The harvest rate is 1 - exp(-exp(eta)), and eta is linear in these.
  param_init_bounded_number beta0;                   ///< Intercept.
  param_init_bounded_number betag;                   ///< Being male.
  param_init_bounded_number betaf;                   ///< Food.
  param_init_bounded_number betah;                   ///< A thousand hunters.
  param_init_bounded_number betaa1, betaa2, betaa3;  ///< The age covariates.
  param_init_bounded_vector harvest_devs_est;        ///< Each of the first four years.

  // Logits of surviving everything but the hunt.
  param_init_bounded_number logit_surv_male_age2plus, logit_surv_female_age2plus;
  param_init_bounded_number logit_surv_male_cubs, logit_surv_female_cubs;
  param_init_bounded_number logit_surv_male_age1;
  param_init_bounded_number logit_surv_efemale_age1;  ///< What female yearlings have more than male ones.

  param_init_bounded_number prop_male_cubs;

  // Deviations on the log scale: of each later year's cubs, and of the first year's numbers at age.
  param_init_bounded_vector Ncubs_devs;
  param_init_bounded_vector Ninit_male_devs, Ninit_female_devs;

  // By age.
  named_dvar_vector ages;
  named_dvar_vector repro_rate;  ///< Cubs per female.
  named_dvar_vector Ninit_male, Ninit_female;

  // By year.
  named_dvar_vector harvest_devs;
  named_dvar_vector Ncubs;
  named_dvar_vector harvest_male, harvest_female, harvest_total;

  // By year and age. The suffix _pr marks a prediction, as _ob marks an observation.
  named_dvar_matrix surv_rates_male, surv_rates_female;
  named_dvar_matrix harvest_rates_male, harvest_rates_female;
  named_dvar_matrix Nmale, Nfemale, Ntotal;                    ///< At the start of the year.
  named_dvar_matrix Nmale_midyr, Nfemale_midyr, Ntotal_midyr;  ///< Just before the hunt.
  named_dvar_matrix harvest_male_pr, harvest_female_pr;

  named_dvariable surv_male_age2plus_pr, surv_female_age2plus_pr;
  named_dvariable surv_male_cubs_pr, surv_female_cubs_pr;
  named_dvariable surv_male_age1_pr, surv_female_age1_pr;
  named_dvar_vector tetra_N_pr;

  // The objective and its terms.
  named_dvariable dzero_dum;  ///< Keeps a predicted harvest of 0 from being a divisor.
  named_dvariable obj_harvest_male, obj_harvest_female, obj_tetra, obj_penalty_cubs;
  objective_function_value obj_fcn;

 private:
  void allocate_parameters();
  void allocate_results();

  void set_survival_rates();
  void set_harvest_rates();
  void survive_and_harvest(int iyear);
  void add_cubs(int iyear);

  void report_parameters();
  void report_objective();
  void report_matrices();
  void report_observed_series();
  void report_fitted_series();

  bool report_lost_ = false;
};

/// The exit hook: ends the process with the status.
extern "C" void ad_boundf(int status);
