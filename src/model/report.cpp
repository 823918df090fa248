/*
 * Writes the results to a file for R, named after the program with the ending .rdat. The report
 * method first computes the yearly harvest totals, then opens the file, lets one method after
 * another write its section, and closes it. The sections go to the same open file, so each must
 * close the list, vector or frame it opens before the next begins. A failure is only remembered in
 * report_lost_, which lets the fit go on, and require_saved_report turns it into an exit status
 * afterwards.
 */
#include <fstream>
#include <iostream>

#include "model/ursm2.hpp"
#include "varo2r.hpp"

namespace {

// Announces that the names follow in a wrt_r_namevector call of their own, so a matrix that passes
// this twice needs two such calls, rows before columns.
constexpr int supplied_names = 2;

/// A matrix whose rows are named by the years and whose columns are numbered from first_column.
template <class Matrix>
void write_matrix(const char* name, const Matrix& values, const ivector& years, int first_column) {
  open_r_matrix(name);
  wrt_r_matrix(values, supplied_names, supplied_names);
  wrt_r_namevector(years, 0, 0);
  // With 8 age classes, a first column of 0 gives the names 0 to 7, which are ages, and 1 gives 1
  // to 8, which are age indices.
  wrt_r_namevector(first_column, first_column + values.colsize() - 1, 1);
  close_r_matrix();
}

/// Opens a data frame of the given number of rows, named by the years first to last, with those years as a column.
void open_yearly_frame(const char* name, int rows, int first, int last) {
  open_r_df(name, 1, rows, supplied_names);
  wrt_r_namevector(first, last, 1);
  wrt_r_df_col("year", first, last, 1);
}

void report_title() {
  open_r_info_list("info", true);
  wrt_r_item("title", "QZ black bear harvest at age");
  wrt_r_item("species", "Black bear");
  wrt_r_item("model", "Statistical Harvest at Age");
  wrt_r_item("units.haa", "number bears");
  close_r_info_list();
}

}  // namespace

/// Called after each phase. The report file stays empty: the results go to the file for R.
void model_parameters::report() {
  const std::ofstream report_file(adprogram_name + initial_params::get_reportfile_name());
  // Set afresh on each call, so a later phase that saves its report clears an earlier failure.
  report_lost_ = !report_file;
  if (report_lost_) {
    std::cerr << "error trying to open report file" << adprogram_name << ".rep";
    return;
  }
  // Must come before the sections, since report_fitted_series writes the totals that this fills
  // in.
  miscellaneous_stuff();

  open_r_file(adprogram_name + ".rdat", 6);
  report_title();
  report_parameters();
  report_objective();
  report_matrices();
  report_observed_series();
  report_fitted_series();
  close_r_file();
  // Asked only after closing, so that a failure in any section or in the closing itself counts.
  report_lost_ = varo::r_file_failed();
}

void model_parameters::require_saved_report() const {
  // The flag holds the outcome of the latest report, so this belongs after the fit.
  if (report_lost_) varo::fatal(1, "\nError trying to write file ", adprogram_name, ".rdat\n");
}

void model_parameters::report_parameters() {
  open_r_info_list("parms", false);
  wrt_r_item("Nyears", Nyears);
  wrt_r_item("Nages", Nages);
  wrt_r_item("surv.male.age2plus.logit", logit_surv_male_age2plus);
  wrt_r_item("surv.female.age2plus.logit", logit_surv_female_age2plus);
  wrt_r_item("surv.male.cubs.logit", logit_surv_male_cubs);
  wrt_r_item("surv.female.cubs.logit", logit_surv_female_cubs);
  wrt_r_item("surv.male.age2plus", surv_male_age2plus_pr);
  wrt_r_item("surv.female.age2plus", surv_female_age2plus_pr);
  wrt_r_item("surv.male.age1.logit", logit_surv_male_age1);
  // Only the amount added to the male yearling logit: with 1.0 for males and 0.5 here, female
  // yearlings survive at the inverse logit of 1.5, about 0.82.
  wrt_r_item("surv.efemale.age1.logit", logit_surv_efemale_age1);
  wrt_r_item("surv.male.cubs", surv_male_cubs_pr);
  wrt_r_item("surv.female.cubs", surv_female_cubs_pr);
  wrt_r_item("beta0", beta0);
  wrt_r_item("beta.food", betaf);
  wrt_r_item("beta.hunter", betah);
  wrt_r_item("beta.male", betag);
  wrt_r_item("beta.age1", betaa1);
  wrt_r_item("beta.age2", betaa2);
  wrt_r_item("beta.age3", betaa3);
  wrt_r_item("prop.male.cubs", prop_male_cubs);
  close_r_info_list();
}

void model_parameters::report_objective() {
  open_r_vector("like");
  wrt_r_item("lk.val", obj_fcn);
  wrt_r_item("lk.male", obj_harvest_male);
  wrt_r_item("lk.female", obj_harvest_female);
  // Stands here without its weight: a value of 12 with w.tetra at 0.5 adds 6 to lk.val. The other
  // terms enter lk.val as they are.
  wrt_r_item("lk.tetra", obj_tetra);
  wrt_r_item("lk.penalty.cubs", obj_penalty_cubs);
  wrt_r_item("w.tetra", tetra_w);
  close_r_vector();
}

void model_parameters::report_matrices() {
  // read_harvest has already refused years too large for an int.
  const ivector years(yrs_harvest);

  open_r_list("t.a.mats");
  write_matrix("N", Ntotal, years, 0);
  write_matrix("Nmale", Nmale, years, 0);
  write_matrix("Nfemale", Nfemale, years, 0);
  write_matrix("N.midyr", Ntotal_midyr, years, 0);
  write_matrix("Nmale.midyr", Nmale_midyr, years, 0);
  write_matrix("Nfemale.midyr", Nfemale_midyr, years, 0);
  write_matrix("surv.rates.male", surv_rates_male, years, 0);
  write_matrix("surv.rates.female", surv_rates_female, years, 0);
  write_matrix("harv.rates.male", harvest_rates_male, years, 0);
  write_matrix("harv.rates.female", harvest_rates_female, years, 0);
  close_r_list();

  // These columns are named by the age index, not by the age.
  open_r_list("comp.mats");
  write_matrix("acomp.harvest.male.ob", harvest_male_ob, years, 1);
  write_matrix("acomp.harvest.male.pr", harvest_male_pr, years, 1);
  write_matrix("acomp.harvest.female.ob", harvest_female_ob, years, 1);
  write_matrix("acomp.harvest.female.pr", harvest_female_pr, years, 1);
  close_r_list();
}

void model_parameters::report_observed_series() {
  open_yearly_frame("food", Nyears, styr_food, endyr_food);
  wrt_r_df_col("food.ob", food_ob);
  close_r_df();

  open_yearly_frame("hunters", Nyears, styr_hunters, endyr_hunters);
  wrt_r_df_col("hunters.ob", hunters_ob);
  close_r_df();

  // The frame takes its rows from its first column, since one that is given a single row is refused.
  open_r_df("tetracycline", -1, -1, supplied_names);
  wrt_r_df_col("years", tetra_years);
  wrt_r_df_col("years.index.locations", tetra_years_index);
  wrt_r_df_col("tetra.N.ob", tetra_N_ob);
  wrt_r_df_col("tetra.N.pr", tetra_N_pr);
  wrt_r_df_col("tetra.N.se", tetra_N_se);
  // The names come after the columns here because the number of rows is not known before the first
  // column. They number the estimates, as two of them may share a year.
  wrt_r_namevector(1, Nyears_tetra, 1);
  close_r_df();
}

void model_parameters::report_fitted_series() {
  open_yearly_frame("t.series", Nyears, styr, endyr);
  wrt_r_df_col("Ncubs", Ncubs);
  wrt_r_df_col("harv.devs", harvest_devs);
  // These start at index 2, because the first year's cubs come from the initial numbers, so there
  // is one value fewer than the frame has rows.
  wrt_r_df_col("lognormal.cub.devs", Ncubs_devs);
  wrt_r_df_col("harv.male", harvest_male);
  wrt_r_df_col("harv.female", harvest_female);
  wrt_r_df_col("harv.total", harvest_total);
  close_r_df();

  open_r_df("a.series", 1, Nages, supplied_names);
  wrt_r_namevector(0, Nages - 1, 1);
  wrt_r_df_col("age", ages);
  wrt_r_df_col("repro.rate.mean", repro_rate);
  // The initial numbers as the data file gives them, before the estimated deviations. The fitted
  // ones are the first rows of Nmale and Nfemale.
  wrt_r_df_col("Nmale.init", Ninit_male);
  wrt_r_df_col("Nfemale.init", Ninit_female);
  close_r_df();
}
