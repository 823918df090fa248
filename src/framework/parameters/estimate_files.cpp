/*
 * Writes the current estimates to a text file and an unformatted file named after the program and
 * the phase, and writes or reads them on a stream the caller supplies. The walks take in the
 * registered objects, not just the active ones. Values carry no index of their own here, so
 * restore() must meet them in the order in which it visits the objects.
 */
#include <iomanip>
#include <string>

#include "base/result_file.hpp"
#include "framework/ad_comm.hpp"
#include "framework/data/objective_function_value.hpp"
#include "framework/parameters/initial_params.hpp"
#include "text/unformatted_streams.hpp"

namespace {

/// The extension of the last phase's file, or for another phase its dot and first letter with the phase's number.
std::string phase_extension(const std::string& of_last_phase) {
  // Of 5 phases, phase 3 turns .par into .p03 and phase 5 keeps .par.
  const int phase = initial_params::current_phase;
  if (phase == initial_params::max_number_phases) return of_last_phase;
  return of_last_phase.substr(0, 2) + (phase < 10 ? "0" : "") + std::to_string(phase);
}

void save_as_text() {
  varo::result_file<> file(ad_comm::program_file(phase_extension(".par")));
  file << std::showpoint << "# Number of parameters = " << initial_params::nvarcalc()
       << "  Objective function value = " << value(*objective_function_value::pobjfun)
       << "  Maximum gradient component = " << objective_function_value::gmax << "\n";
  // save_value() is given no stream here, so the file is offered through this pointer, which is
  // cleared before the local file is destroyed.
  ad_comm::global_savefile = &file;
  initial_params::for_each_registered([](const initial_params& object) { object.save_value(); });
  ad_comm::global_savefile = nullptr;
}

void save_unformatted() {
  varo::result_file<uostream> file(ad_comm::program_file(phase_extension(".bar")));
  ad_comm::global_bsavefile = &file;
  initial_params::for_each_registered([](const initial_params& object) { object.bsave_value(); });
  ad_comm::global_bsavefile = nullptr;
}

}  // namespace

void initial_params::save() {
  save_as_text();
  save_unformatted();
}

void initial_params::save(std::ostream& out, int precision) {
  out << std::setw(precision + 6) << std::showpoint;
  for_each_registered([&](const initial_params& object) { object.save_value(out, precision); });
}

void initial_params::restore(std::istream& in) {
  for_each_registered([&in](initial_params& object) { object.restore_value(in); });
}

adstring initial_params::get_reportfile_name() { return phase_extension(".rep").c_str(); }
