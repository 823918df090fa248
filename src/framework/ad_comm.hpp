#pragma once

#include <iosfwd>
#include <string>

#include "base/command_line.hpp"
#include "text/adstring.hpp"

class adpvm_manager;
class adtimer;
class cifstream;
class uistream;
class uostream;

/// The first base of every model: keeps the command line, names the program's files and opens those that it reads.
/// All of its state is static.
class ad_comm {
 public:
  /// With "-?" or "-help", prints the usage text and ends the run with status 0. argv must outlive the object.
  ad_comm(int argc, char** argv);

  /// Opens the files for the command line and program name as they stand.
  ad_comm() { allocate(); }

  ad_comm(const ad_comm&) = delete;
  ad_comm& operator=(const ad_comm&) = delete;
  ~ad_comm();

  /// Finishes the program name and opens the data file, the log and the starting-value files.
  void allocate();

  virtual void get_slave_assignments() {}

  /// The program name followed by the extension, which includes its dot.
  static std::string program_file(const std::string& extension);

  /// The name of a file that the uncertainty stages hand to each other: "varofit" followed by the extension, or
  /// program_file(extension) under "-wd".
  static std::string stage_file(const std::string& extension);

  static inline int& argc = varo::command_argc;
  static inline char**& argv = varo::command_argv;

  /// The stem of the program's files: its path as typed, the last component in lower case and without extension.
  /// Under "-wd" that directory replaces the one typed.
  static inline adstring adprogram_name;
  static inline adstring working_directory_path;  ///< The "-wd" directory, with a final separator.
  static inline unsigned wd_flag = 0;
  static inline unsigned char directory_prefix = '/';

  // Owned. An input that is absent or cannot be opened is null.
  static inline cifstream* global_datafile = nullptr;
  static inline cifstream* global_parfile = nullptr;
  static inline uistream* global_bparfile = nullptr;
  static inline std::ofstream*& global_logfile = varo::run_log;

  // The estimate files, while they are being written.
  static inline std::ofstream* global_savefile = nullptr;
  static inline uostream* global_bsavefile = nullptr;

  // "-time" sets the flag and starts the two timers.
  static inline int time_flag = 0;
  static inline adtimer* ptm = nullptr;
  static inline adtimer* ptm1 = nullptr;

  static inline int no_atlas_flag = 0;  ///< Set by "-noatlas".
  static inline int bandwidth = 0;      ///< Set by "-bw".

  /// Always null: there are no parallel runs.
  static inline adpvm_manager* pvm_manager = nullptr;

  // For a model's own use.
  static inline int no_pvm_flag = 0;
  static inline int no_ln_det_choleski_flag = 0;
  static inline int print_hess_and_exit_flag = 0;
  static inline adstring subdir;
  static inline char option_flags[10] = {};
};

/// The size in bytes of the array memory that a model's main asks for; 0 leaves the choice to it.
inline long arrmblsize = 0;

/// The files "variance" and "eigv.rpt", which every start leaves empty.
extern std::ofstream ofss;
extern std::ofstream of5;

/// Drops all up to the last '/', '\' or ':' that is not the final character.
void strip_full_path(adstring& path);

/// Makes an arithmetic fault, a bad address, an illegal instruction and an interrupt end the process with status 1.
void set_signal_handlers();
