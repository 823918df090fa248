/*
 * Starts a program: it empties the report files, reads the command line, works out the common stem
 * of the file names and opens the inputs and the log. The order matters, as the stem must be
 * finished before a default name such as the stem plus ".dat" is formed. A missing data file
 * leaves a null pointer and a message, while missing starting values that an option asked for end
 * the run. The opened inputs and the log are static pointers, which the destructor deletes and
 * sets to null.
 */
#include "framework/ad_comm.hpp"

#include <cctype>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "base/fatal.hpp"
#include "base/timer.hpp"
#include "framework/usage.hpp"
#include "minimizers/trace.hpp"
#include "text/cifstream.hpp"
#include "text/unformatted_streams.hpp"

std::ofstream ofss;
std::ofstream of5;

namespace {

constexpr char separator = '/';
constexpr const char* invalid_data_option = "Invalid input data command line option -- ignored\n";
constexpr const char* invalid_start_option = "Invalid input parameter file command line option -- ignored\n";

/// A path, split after its last separator.
struct split_path {
  // The directory keeps its separator, so the two parts join to the path again: "out/Model.exe"
  // gives "out/" and "Model.exe". Without a separator, rfind's npos plus 1 wraps to 0 and the
  // directory is empty.
  explicit split_path(const std::string& path)
      : directory(path.substr(0, path.rfind(separator) + 1)), name(path.substr(directory.size())) {}

  std::string directory;
  std::string name;
};

std::string with_name_in_lower_case(const std::string& typed) {
  split_path path(typed);
  // The cast to unsigned char matters, as tolower is undefined for negative values other than EOF.
  for (char& c : path.name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path.directory + path.name;
}

std::string before_first_dot(const std::string& name) { return name.substr(0, name.find('.')); }

/// The name that follows an option. An option without one draws the complaint.
std::optional<std::string> name_after(const varo::option& option, const char* complaint) {
  if (option.count() > 0) return option.word();
  if (option) std::cerr << complaint;
  return std::nullopt;
}

/// Done by the constructor, not by static objects, which a linker may leave out of a program that never names them.
void create_start_files() {
  varo::open_minimizer_log();
  ofss = std::ofstream("variance");
  of5 = std::ofstream("eigv.rpt");
}

// "model.exe" becomes "model", and under "-wd runs" the stem "bin/model" becomes "runs/model". An
// empty word after "-wd" sets the flag but keeps the directory.
void finish_program_name() {
  split_path path(ad_comm::adprogram_name.c_str());
  // A final dot starts no extension.
  if (path.name.find('.') + 1 < path.name.size()) path.name = before_first_dot(path.name);
  if (const auto directory = name_after(varo::option("-wd"), invalid_data_option)) {
    ad_comm::wd_flag = 1;
    if (!directory->empty()) {
      path.directory = directory->back() == separator ? *directory : *directory + separator;
      ad_comm::working_directory_path = path.directory.c_str();
    }
  }
  ad_comm::adprogram_name = (path.directory + path.name).c_str();
}

/// Null when the file cannot be opened.
template <class Stream>
Stream* open_input(const std::string& name) {
  auto file = std::make_unique<Stream>(name.c_str());
  // On failure the unique_ptr deletes the stream; on success the caller owns it.
  return file->fail() ? nullptr : file.release();
}

template <class Owned>
void release(Owned*& owned) {
  delete std::exchange(owned, nullptr);
}

void open_data_file() {
  const std::string name =
      name_after(varo::option("-ind"), invalid_data_option).value_or(ad_comm::program_file(".dat"));
  release(ad_comm::global_datafile);
  ad_comm::global_datafile = open_input<cifstream>(name);
  if (!ad_comm::global_datafile) std::cerr << "Error trying to open data input file " << name << "\n";
}

void open_log() {
  release(ad_comm::global_logfile);
  ad_comm::global_logfile = new std::ofstream(ad_comm::program_file(".log"));
}

/// The default file may be missing; one that the option asks for may not.
template <class Stream>
void open_starting_values(Stream*& file, const varo::option& option, const char* extension, const char* form) {
  // A stream that is already open is kept, so a second allocate() does not start it over.
  if (file) return;
  const std::string name = name_after(option, invalid_start_option).value_or(ad_comm::program_file(extension));
  file = open_input<Stream>(name);
  // An option without a name falls back on the default file, which must then open as well.
  if (!file && option) varo::fatal_without_hook("Error trying to open ", form, " inoput par file ", name, "\n");
}

}  // namespace

ad_comm::ad_comm(int word_count, char** words) {
  create_start_files();
  // These are references to the command line in varo, so they are set before the options below are
  // looked up.
  argc = word_count;
  argv = words;
  time_flag = varo::option("-time") ? 1 : 0;
  if (time_flag && !ptm) ptm = new adtimer;
  if (time_flag && !ptm1) ptm1 = new adtimer;
  no_atlas_flag = varo::option("-noatlas") ? 1 : 0;
  pvm_manager = nullptr;
  set_signal_handlers();
  adprogram_name = with_name_in_lower_case(argc > 0 ? argv[0] : "").c_str();
  // Leaves before allocate(), so asking for help opens neither the inputs nor the log.
  if (argc > 1 && (varo::option("-?") || varo::option("-help"))) {
    varo::print_usage(before_first_dot(split_path(adprogram_name.c_str()).name).c_str());
    varo::stop_run(0);
  }
  allocate();
}

ad_comm::~ad_comm() {
  release(ptm);
  release(ptm1);
  release(global_datafile);
  release(global_parfile);
  release(global_bparfile);
  release(global_logfile);
}

void ad_comm::allocate() {
  directory_prefix = separator;
  finish_program_name();
  open_data_file();
  open_log();
  const varo::option text_start("-ainp");
  // "-ainp" rules out the binary file altogether, even when "-binp" is given too.
  if (!text_start) open_starting_values(global_bparfile, varo::option("-binp"), ".bin", "binary");
  open_starting_values(global_parfile, text_start, ".pin", "ascii");
}

std::string ad_comm::program_file(const std::string& extension) { return adprogram_name.c_str() + extension; }

std::string ad_comm::stage_file(const std::string& extension) {
  return wd_flag ? program_file(extension) : "varofit" + extension;
}

void strip_full_path(adstring& path) {
  const std::string text = path.c_str();
  // The search starts at the last character but one, so a final separator stays: "a/b/" gives
  // "b/". The length test keeps size() - 2 from wrapping.
  if (text.size() > 1) path = text.substr(text.find_last_of("\\/:", text.size() - 2) + 1).c_str();
}

void set_signal_handlers() {
  for (const int number : {SIGFPE, SIGSEGV, SIGILL, SIGINT}) std::signal(number, exit_handler);
}
