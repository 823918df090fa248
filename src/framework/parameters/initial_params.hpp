#pragma once

#include <iosfwd>
#include <memory>

#include "engine/dvariable.hpp"
#include "framework/parameters/adlist_ptr.hpp"
#include "text/adstring.hpp"

class dmatrix;
class dvar_vector;
class dvector;
class index_type;
class shareinfo;

inline int withinbound(int lo, int i, int hi) { return lo <= i && i <= hi; }

/// The base of every estimated parameter and, in its static members, the registry of them all.
///
/// A parameter holds external values, those that the model computes with. The minimisers see internal values, which are
/// unbounded. Every flat vector of either kind has one entry for each independent variable of the current phase, in the
/// order of registration. An operation that takes ii starts at that entry and leaves ii just past its last.
class initial_params {
 public:
  initial_params();
  initial_params(const initial_params&) = delete;
  initial_params& operator=(const initial_params&) = delete;
  virtual ~initial_params();

  /// Registers the object for good, to be estimated from the given phase on; never, if that is negative.
  void allocate(int phase);

  /// Registers without a phase and within the first max_num_initial_params places; beyond them it stops the run.
  virtual void add_to_list();

  virtual const char* label() const = 0;

  // Phases.

  /// Whether the object is estimated in the current phase. For a shared one its groups' phases decide, not its own.
  bool is_active() const;

  /// Does not add phases to the run.
  void set_phase_start(int phase) { phase_start = phase_save = phase; }
  int get_phase_start() const { return phase_start; }
  void restore_phase_start() { phase_start = phase_save; }
  void set_active_flag() { active_flag = 1; }
  void set_inactive_flag() { active_flag = 0; }

  virtual void set_random_effects_active() {}
  virtual void set_random_effects_inactive() {}
  virtual void set_only_random_effects_active() { phase_start = -1; }
  virtual void set_only_random_effects_inactive() { restore_phase_start(); }

  // Settings.

  /// The starting value of every element in the absence of a starting-value file. Call it before allocate().
  void set_initial_value(double x) {
    initial_value = x;
    initial_value_flag = 1;
  }
  double get_initial_value() const { return initial_value; }

  /// Internal values are multiplied by the factor; 0 means none.
  void set_scalefactor(double factor) { scalefactor = factor; }
  double get_scalefactor() const { return scalefactor; }

  // The object's stretch of a flat vector.

  /// The number of elements.
  virtual int size_count() const = 0;

  /// The number of entries that the object has in a flat vector while it is active.
  int variable_count() const { return share_flags ? shared_size_count() : size_count(); }

  /// Takes the values from the internal ones in x, recording that, and adds the penalty for nearing a bound to pen.
  virtual void set_value(const dvar_vector& x, int& ii, const prevariable& pen) = 0;

  /// Writes the internal values into x.
  virtual void set_value_inv(const dvector& x, int& ii) const = 0;

  /// Write and take the external values.
  virtual void copy_value_to_vector(const dvector& x, int& ii) const = 0;
  virtual void restore_value_from_vector(const dvector& x, int& ii) = 0;

  /// Write into d the slope of each external value at the internal one in x, the same as a recorded function of x, and
  /// the second derivative.
  virtual void sd_scale(const dvector& d, const dvector& x, int& ii) const = 0;
  virtual void sd_vscale(const dvar_vector& d, const dvar_vector& x, int& ii) const = 0;
  virtual void curv_scale(const dvector& d, const dvector& x, int& ii) const = 0;
  virtual void hess_scale(const dvector& d, const dvector& x, int& ii) const = 0;

  /// Projects the object's diagonal block of h on to the directions in which its values can move.
  virtual void dev_correction(const dmatrix& h, int& ii) const = 0;

  // Simulation, which moves the external values and records nothing.

  /// Writes the lowest step that each value may take into row 1 of the matrix, and the highest into row 2.
  virtual void set_simulation_bounds(const dmatrix& bounds, int& ii) const = 0;

  /// Adds the steps y.
  virtual void add_value(const dvector& y, int& ii) = 0;

  /// Takes y steps of size w. Bounded values move by new_value_mc(), which writes jac.
  virtual void add_value(const dvector& jac, const dvector& y, int& ii, double s, const dvector& w) = 0;

  /// A bounded vector writes tangent coordinates into y and their slopes into jac. Other kinds add jac to their values.
  virtual void get_jacobian(const dvector& y, const dvector& jac, int& ii) = 0;

  /// Writes into d the ratio of the arctangent transform's slope at x to the ordinary transform's at the same value.
  virtual void mc_scale(const dvector& d, const dvector& x, int& ii) const = 0;

  // Sharing. A kind that cannot share stops the run.

  /// After allocate(), gives each element a group number and the phase from which it is estimated (0: never). The
  /// elements of a group are one independent variable, which is not scaled, and must have the same phase. The two
  /// containers are shared, not copied, and are read again in each phase: do not reuse them for other numbers.
  virtual void setshare(const index_type& groups, const index_type& phases);
  virtual int shared_size_count() const;
  virtual void shared_set_value(const dvar_vector& x, int& ii, const prevariable& pen);
  virtual void shared_set_value_inv(const dvector& x, int& ii) const;

  // Files.

  /// Write to the text and to the unformatted estimate file, while save() has them open.
  virtual void save_value() const = 0;
  virtual void bsave_value() const = 0;

  /// Write, with that many significant digits, and read the bare values.
  virtual void save_value(std::ostream& out, int precision) const = 0;
  virtual void restore_value(std::istream& in) = 0;

  // The registry. Unless it says otherwise, an operation works on the active objects, from entry 1 of its vectors.

  /// Each calls action(object), in the order of registration.
  template <class Action>
  static void for_each_registered(Action action) {
    for (int i = 0; i < num_initial_params; ++i) action(*static_cast<initial_params*>(varsptr[i]));
  }
  template <class Action>
  static void for_each_active(Action action) {
    for_each_registered([&action](initial_params& object) {
      if (object.is_active()) action(object);
    });
  }

  /// The number of independent variables, and of active objects.
  static int nvarcalc();
  static int num_active_calc();

  /// Fills x with the internal values. xinit1() then multiplies them by s.
  static void xinit(const dvector& x);
  static void xinit1(const dvector& x, const dvector& s);

  /// Gives the objects their values from the internal ones and returns the penalty. reset1() first divides x by s.
  static dvariable reset(const dvar_vector& x);
  static dvariable reset(const dvector& x);
  static dvariable reset1(const dvar_vector& x, const dvector& s);

  /// The same, and stores each object's own penalty at its last entry in p.
  static dvariable reset(const dvar_vector& x, const dvector& p);

  /// Write and take the external values, from entry ii.
  static void copy_all_values(const dvector& x, int& ii);
  static void restore_all_values(const dvector& x, int& ii);
  static void copy_all_values(const dvector& x, int&& ii) { copy_all_values(x, ii); }
  static void restore_all_values(const dvector& x, int&& ii) { restore_all_values(x, ii); }

  /// sd_scale(), sd_vscale(), curv_scale(), mc_scale() and dev_correction(). Each returns the number of entries.
  static int stddev_scale(const dvector& d, const dvector& x);
  static int stddev_vscale(const dvar_vector& d, const dvar_vector& x);
  static int stddev_curvscale(const dvector& d, const dvector& x);
  static int montecarlo_scale(const dvector& d, const dvector& x);
  static int correct_for_dev_objects(const dmatrix& h);

  /// set_simulation_bounds(), the two forms of add_value(), and get_jacobian().
  static void set_all_simulation_bounds(const dmatrix& bounds);
  static void add_random_vector(const dvector& y);
  static void add_random_vector(const dvector& jac, const dvector& y, double s, const dvector& w);
  static void get_jacobian_value(const dvector& y, const dvector& jac);

  /// Each throws the switch of its name on every object, active or not.
  static void restore_start_phase();
  static void set_active_random_effects();
  static void set_inactive_random_effects();
  static void set_active_only_random_effects();
  static void set_inactive_only_random_effects();

  /// These would count in the random effects, of which there are none.
  static int nvarcalc_all() { return 0; }
  static void xinit_all(const dvector&) {}
  static dvariable reset_all(const dvar_vector&, const dvector&) { return 0.0; }

  /// Writes every object, active or not, to the current phase's two estimate files: ".par" and ".bar" after the last
  /// phase, ".p01" and ".b01" and so on before. A file that cannot be written stops the run.
  static void save();

  /// Write and read the bare values of every object.
  static void save(std::ostream& out, int precision);
  static void restore(std::istream& in);

  /// The extension of the current phase's report: ".rep" for the last phase, ".r01" and so on before.
  static adstring get_reportfile_name();

  static constexpr int max_num_initial_params = 250;
  static inline adlist_ptr varsptr{max_num_initial_params};
  static inline int num_initial_params = 0;

  static inline int current_phase = 1;
  static inline int max_number_phases = 1;  ///< The highest phase registered.
  static inline int restart_phase = 0;      ///< Unless 0, the phase at which the next estimation starts.
  static inline int sd_phase = 0;           ///< 1 once the uncertainty stage has started.
  static inline int mc_phase = 0;           ///< 1 during MCMC, when bounded vectors use the arctangent transform.
  static inline int mceval_phase = 0;       ///< 1 while saved draws are replayed.

  /// Makes the gradient pass through an unscaled bounded number as if its transform had the slope 1.
  static inline int straight_through_flag = 0;

  std::unique_ptr<shareinfo> share_flags;  ///< Null unless setshare() was called.
  int active_flag = 0;
  int initial_value_flag = 0;
  double initial_value = 0;
  double scalefactor = 0;
  int phase_start = 0;
  int phase_save = -9999;  ///< What restore_phase_start() goes back to.
};

/// 1 once the object has been written into the vector of independent variables.
inline int active(const initial_params& object) { return object.active_flag; }
