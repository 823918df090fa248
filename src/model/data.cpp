/*
 * Reads the data file item by item while the object is constructed, and derives year counts,
 * scaled hunter numbers and year indices from it. The order of the allocate calls is the order of
 * the items in the file, so moving one call shifts the values read after it. The sizes come first
 * because later vectors and matrices take their bounds from them. Values that would break an index
 * or a division in the model end the run, whereas a wrong end marker only prints warnings.
 */
#include <algorithm>
#include <climits>
#include <iostream>

#include "model/ursm2.hpp"

namespace {

template <class... Pieces>
[[noreturn]] void refuse(const Pieces&... pieces) {
  varo::fatal(1, "Error in the data: ", pieces..., "\n");
}

/// The number of years from first to last, held to the range of an int.
int span(int first, int last) { return static_cast<int>(std::clamp<long>(1L + last - first, INT_MIN, INT_MAX)); }

}  // namespace

model_data::model_data(int argc, char** argv) : ad_comm(argc, argv) {
  read_sizes();
  read_starting_values();
  read_harvest();
  read_covariates();
  read_tetracycline();
  read_end_marker();
}

void model_data::read_sizes() {
  styr.allocate("styr");
  endyr.allocate("endyr");
  Nages.allocate("Nages");
  // Both end years count, so 2001 to 2010 gives 10.
  Nyears = span(styr, endyr);
  // Four years are the least that can hold the four estimated harvest deviations, which are copied
  // into years 1 to 4.
  if (Nyears < 4) refuse("styr to endyr must span at least 4 years, but they are ", int{styr}, " and ", int{endyr});
  // The survival rates are written to age indices 1 and 2 without a further check, so both must
  // exist.
  if (Nages < 2) refuse("Nages must be at least 2, but it is ", int{Nages});
}

void model_data::read_starting_values() {
  set_logit_surv_male_age2plus.allocate("set_logit_surv_male_age2plus");
  set_logit_surv_female_age2plus.allocate("set_logit_surv_female_age2plus");
  set_logit_surv_male_cubs.allocate("set_logit_surv_male_cubs");
  set_logit_surv_female_cubs.allocate("set_logit_surv_female_cubs");
  set_logit_surv_male_age1.allocate("set_logit_surv_male_age1");
  set_logit_surv_efemale_age1.allocate("set_logit_surv_efemale_age1");
  set_prop_male_cubs.allocate("set_prop_male_cubs");
  set_harvest_devs.allocate("set_harvest_devs");
  set_Ncubs_devs.allocate("set_Ncubs_devs");
  set_Ninit_male_devs.allocate("set_Ninit_male_devs");
  set_Ninit_female_devs.allocate("set_Ninit_female_devs");
  set_repro_rate.allocate(1, Nages, "set_repro_rate");
  set_Ninit_male.allocate(1, Nages, "set_Ninit_male");
  set_Ninit_female.allocate(1, Nages, "set_Ninit_female");
  sbeta0.allocate("sbeta0");
  sbetag.allocate("sbetag");
  sbetaf.allocate("sbetaf");
  sbetah.allocate("sbetah");
  sbetaa1.allocate("sbetaa1");
  sbetaa2.allocate("sbetaa2");
  sbetaa3.allocate("sbetaa3");
}

void model_data::read_harvest() {
  // Row i belongs to age index i + 1: row 1 is for the yearlings, as cubs get a harvest rate of 0
  // and need no covariates.
  nsages.allocate(1, Nages - 1, 1, 3, "nsages");
  yrs_harvest.allocate(1, Nyears, "yrs_harvest");
  // The report turns these into ints.
  if (max(fabs(yrs_harvest)) > INT_MAX) refuse("yrs_harvest must be years of at most ", INT_MAX);
  harvest_male_ob.allocate(1, Nyears, 1, Nages, "harvest_male_ob");
  harvest_female_ob.allocate(1, Nyears, 1, Nages, "harvest_female_ob");
}

void model_data::read_covariates() {
  styr_food.allocate("styr_food");
  endyr_food.allocate("endyr_food");
  food_ob.allocate(1, Nyears, "food_ob");
  Nyears_food = span(styr_food, endyr_food);

  styr_hunters.allocate("styr_hunters");
  endyr_hunters.allocate("endyr_hunters");
  hunters_ob_1000.allocate(1, Nyears, "hunters_ob_1000");
  Nyears_hunters = span(styr_hunters, endyr_hunters);
  // A count of 2500 becomes 2.5, the scale on which betah applies.
  hunters_ob = hunters_ob_1000 / 1000;
}

void model_data::read_tetracycline() {
  Nyears_tetra.allocate("Nyears_tetra");
  // Zero is allowed: the loops over the estimates then do nothing, and their term in the objective
  // stays 0.
  if (Nyears_tetra < 0) refuse("Nyears_tetra must be at least 0, but it is ", int{Nyears_tetra});

  tetra_years.allocate(1, Nyears_tetra, "tetra_years");
  for (const int year : tetra_years) {
    // Each year is later used as a row of Ntotal, so one outside the model's span would index past
    // the matrix.
    if (year < styr || year > endyr) {
      refuse("tetra_years must lie between ", int{styr}, " and ", int{endyr}, ", but one is ", year);
    }
  }

  tetra_N_ob.allocate(1, Nyears_tetra, "tetra_N_ob");
  tetra_N_se.allocate(1, Nyears_tetra, "tetra_N_se");
  for (const double standard_error : tetra_N_se) {
    // The objective divides by the square of this.
    if (standard_error == 0) refuse("tetra_N_se must not be 0");
  }

  tetra_w.allocate("tetra_w");
  // With styr 1990, an estimate from 1993 gets index 4.
  tetra_years_index = dvector(tetra_years - styr + 1);
}

void model_data::read_end_marker() {
  // Not through allocate(), which stops the run when an item is missing: a missing marker is only a warning.
  end_of_data_file = 0;
  *global_datafile >> end_of_data_file.value();

  if (end_of_data_file == 999) {
    std::cout << "Data File read correctly" << std::endl;
  } else {
    for (int line = 0; line < 100; ++line) std::cout << "*** WARNING: Data File NOT READ CORRECTLY ****\n" << std::endl;
  }
}
