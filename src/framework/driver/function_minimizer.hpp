#pragma once

#include <iosfwd>
#include <memory>

#include "arrays/dvector.hpp"
#include "arrays/ivector.hpp"
#include "text/adstring_array.hpp"

class dmatrix;
class dvar_matrix;
class dvar_vector;
class dvariable;
class fmm_control;
class gradient_structure;
class independent_variables;
class laplace_approximation_calculator;

/// The second base of every model, after ad_comm. It owns the differentiation engine, estimates the parameters phase by
/// phase and measures their uncertainty. The model plugs in through the virtual members.
///
/// A point x holds the active parameters in their internal, unbounded coordinates, numbered from 1.
class function_minimizer {
 public:
  /// Takes the size in bytes of the array memory, 0 for the default. Reads "-ams", "-cbs" and "-gbs".
  explicit function_minimizer(long array_memory_size = 0);
  virtual ~function_minimizer();

  // What a model defines.

  /// Computes the objective from the parameters.
  virtual void userfunction() = 0;
  /// Sets convergence_criteria and maximum_function_evaluations, before the options that replace them are read.
  virtual void set_runtime() {}
  /// Called at the start of each phase.
  virtual void between_phases_calculations() {}
  /// Called at the end of each phase, after the estimate files, with the model evaluated at the estimates.
  virtual void report() {}
  /// Called in this order at the end of the run.
  virtual void other_calculations() {}
  virtual void final_calcs() {}
  /// Takes the place of minimize() when have_constraints is set.
  virtual void constraints_minimize() {}
  virtual void allocate() {}
  virtual void* mycast() { return this; }

  // The run. Its options are those of the command line that ad_comm keeps.

  /// The whole run: computations1(), or the replay of saved draws, then the model's closing calculations.
  void computations(int argc, char** argv);
  /// The estimation and the uncertainty stage, repeated while the Hessian asks for it.
  void computations1(int argc, char** argv);
  void computations() { minimize(); }
  /// Ends the run with status 0; should ad_exit return, the same as computations().
  void computationsx(int argc, char** argv);

  /// Estimates from the current phase to the last, writing the estimate files and the report of each. Stops the run
  /// when a phase ends at estimates or an objective that are not finite.
  virtual void minimize();

  /// Each replaces the per-phase limits by the comma-separated numbers of the text.
  virtual void set_runtime_maxfn(const char* text);
  virtual void set_runtime_crit(const char* text);

  // Evaluating the model. Each leaves the parameters, and all that the model computes from them, at x.

  /// The penalty of the bounding transforms plus the model's objective, as the result recorded last. For derivatives,
  /// pass a vector made from independent_variables, add any further terms and call gradcalc.
  dvariable penalised_objective(const dvar_vector& x);
  /// Its value.
  double objective_at(const dvector& x);
  /// Its value, with its gradient in g. Recording must be on.
  double objective_and_gradient(const independent_variables& x, const dvector& g);
  /// Calls userfunction(), and with a calculator sums the separable parts of the objective.
  void pre_userfunction();

  // The minimisers. Each moves x to the best point that it finds.

  /// Leaves the value in f and the gradient in g. A nonzero criterion replaces crit, unless there are per-phase
  /// criteria. Reads "-nox", "-dd" and "-iprint", and leaves recording off.
  void quasi_newton_block(int nvar, double criterion, independent_variables& x, const dvector& g, double& f);
  /// Gives a minimiser this driver's settings, the criterion if nonzero, and over both the current phase's limits.
  void configure(fmm_control& minimizer, double criterion = 0) const;
  /// Takes iexit, ihflag, ihang, maxfn_flag and quit_flag from a minimiser that has finished.
  void take_exit_state(const fmm_control& minimizer);

  /// The limited-memory method with m corrections. Its tolerance, left in crit, is that of "-crit", else the per-phase
  /// criterion, else 1e-5. Reads "-maxfn", "-nox" and "-iprint" too, and leaves recording off.
  void limited_memory_quasi_newton(const independent_variables& x, int m);
  /// The same with the settings given, but always the tolerance 1e-5. f receives the best value; recording stays on.
  void limited_memory_quasi_newton(double& f, const independent_variables& x, int m, int noprintx, int maxfn,
                                   double crit);

  /// Fills the rows of p with x and with x moved by delta along each axis, and y with the values there.
  void set_initial_simplex(const dmatrix& p, const dvector& y, int nvar, const dvector& x, double delta);
  /// The simplex search of Nelder and Mead from the ndim + 1 rows of p with values y, until these differ by less than
  /// the fraction ftol or 5000 evaluations are spent; nfunk is not read. The best vertex ends in row 1.
  void adamoeba(const dmatrix& p, const dvector& y, int ndim, double ftol, int nfunk);
  /// The value at vertex ihi stretched by fac from the centre of the others, a point that replaces it when lower.
  /// psum holds the column sums of p.
  double amxxx(const dmatrix& p, const dvector& y, const dvector& psum, int ndim, int ihi, double fac);

  // The Hessian and the standard deviations. The steps hand their results on in files, in this order.

  /// Writes the ".hes" file: the Hessian of the penalised objective at the estimates. Leaves recording on.
  void hess_routine();
  void hess_routine_noparallel();
  /// Writes the ".dep" file: the gradients of the reported values. Leaves recording off.
  void depvars_routine();
  /// Writes the Hessian's eigenvalues to the ".eva" file and its inverse to the ".cov" file, or stops the run for a
  /// variance that is not positive. With "-spmin", directions of negative curvature set spminflag instead.
  void hess_inv();
  /// Writes the ".std" and ".cor" files, and gives the report quantities their standard deviations.
  void sd_routine();

  /// Writes to "varofit.hes" the Hessian of the Lagrangian for profile quantity iprof, counted from 0, whose gradient
  /// is g where the objective's is fg.
  void hess_routine_and_constraint(int iprof, const dvector& g, const dvector& fg);
  /// Extends the covariance S of nvar fixed effects, and their scale, to all nvar1 fixed and random effects, in BS.
  void get_bigS(int ndvar, int nvar1, int nvar, const dmatrix& S, const dmatrix& BS, const dvector& scale);

  // Likelihood profiles. The profile quantities are numbered from 0.

  /// Profiles every quantity from the current estimates, whose objective is global_min. Writes ".prf", a ".plt" for
  /// each quantity and with "-prsave" a ".pvl". Leaves the parameters at the last step.
  void likeprof_routine(double global_min);

  /// Minimises the objective plus a penalty, weight·(target - quantity i)², from the current parameters and leaves them
  /// at the solution. f receives that sum. A nonzero skip only sets f to global_min + 20.
  void prof_minimize(int i, double sigma, double target, double& f, int skip, double global_min, double& penalty,
                     double& weight);
  /// The same with the marginal objective of a new Laplace calculator.
  void prof_minimize_re(int i, double sigma, double target, double& f, int skip, double global_min, double& penalty,
                        double& weight);

  /// Takes the gradients of the objective and of quantity i at the current parameters, and prints their cosine.
  void get_particular_grad(int i, int nvar, const dvector& objective_gradient, const dvector& quantity_gradient);

  /// The log-determinant of the stored Hessian; 0, after a message, when its file cannot be used.
  double unrestricted_hess_determinant();
  /// The same within the directions orthogonal to g; -50 for a nonzero skip.
  double projected_hess_determinant(const dvector& g, int skip);

  /// Writes the densities and confidence limits of finished profiles. Row i of each table holds quantity i's steps -n
  /// to n, where n is most_steps or, if less, the last column of its objectives. Column j - offset holds the value of
  /// step j. The buffer, which must cover the steps, receives the values; extra and penalties are not read.
  void normalize_posterior_distribution(double hessian_term, const dvector& levels, std::ostream& profile_report,
                                        int most_steps, const dvector& value_buffer, const dmatrix& values,
                                        double global_min, int offset, const dmatrix& objectives, const dmatrix& extra,
                                        const dmatrix& gradient_lengths, const dmatrix& penalties);

  // Markov chain Monte Carlo. Both samplers need a report quantity, and take nmcmc or iseed0 of 0 for their default.

  /// Runs the sampler that the options ask for, if any.
  void mcmc_computations();
  /// A Metropolis-Hastings chain from the parameters' present values or, with restart_flag, from where the ".hst" file
  /// left off. dscale multiplies the covariance of its steps. Leaves recording off.
  void mcmc_routine(int nmcmc, int iseed0, double dscale, int restart_flag);
  /// A hybrid (Hamiltonian) chain, which never restarts and needs Hybrid_bounded_flag. dscale is the variance under
  /// "-mcdiag". Leaves recording and initial_params::mc_phase on.
  void hybrid_mcmc_routine(int nmcmc, int iseed0, double dscale, int restart_flag);
  /// Evaluates the model once at each state of the ".psv" file.
  void mcmc_eval();

  /// Minus the log posterior density of the external values at x, and its gradient in g.
  double get_monte_carlo_value(int nvar, const independent_variables& x);
  double get_monte_carlo_value(int nvar, const independent_variables& x, dvector& g);
  /// The same for the density of x itself, which takes in the slopes of the transforms.
  double get_hybrid_monte_carlo_value(int nvar, const independent_variables& x, const dvector& g);

  // Parallel sampling: the first reads the options, and none does anything more.
  void pvm_master_mcmc_computations();
  void pvm_slave_mcmc_computations() { pvm_slave_mcmc_routine(); }
  void pvm_master_mcmc_routine(int, int, double, int) {}
  void pvm_slave_mcmc_routine() {}
  double pvm_master_get_monte_carlo_value(int, const dvector&) { return 0; }
  void pvm_slave_get_monte_carlo_value(int) {}

  // Random effects: an interface only, since no calculator computes anything.

  virtual void AD_uf_inner() {}
  virtual void AD_uf_outer() {}
  virtual void user_function() {}
  /// Each stops the run unless the model defines it.
  virtual dvariable user_randeff(const dvar_vector&);
  virtual dvar_vector user_dfrandeff(const dvar_vector&);
  virtual dvar_matrix user_d2frandeff(const dvar_vector&);

  /// Enter and leave a separable function, counting the calls in the calculator if there is one.
  void other_separable_stuff_begin();
  void other_separable_stuff_end();
  /// Pairs that keep the objective before a separable function, and what that adds to it. All need a calculator.
  void begin_funnel_stuff();
  void end_df1b2_funnel_stuff();
  void begin_gauss_hermite_stuff();
  void end_gauss_hermite_stuff();
  void start_get_importance_sampling_comnponent();
  void end_get_importance_sampling_comnponent();
  /// Moves the objective's value into the calculator's separable values, unrecorded.
  void get_function_difference();

  int inner_opt() { return inner_opt_flag; }
  /// Shares the vector's elements.
  void set_multinomial_weights(const dvector& weights);

  // These do nothing.
  void begin_df1b2_funnel() {}
  void end_df1b2_funnel() {}
  void setup_quadprior_calcs() {}
  void report_function_minimizer_stats() {}
  void hess_routine_random_effects() {}
  void trust_region_update(int, double, independent_variables&, const dvector&, double&) {}

  // The minimiser's settings, as in fmm_control. A maxfn of 0 or less skips the minimisation.
  int maxfn = 1000;
  int iprint = 1;
  double crit = 1e-4;
  int imax = 30;
  double dfn = 0.01;
  int scroll_flag = 1;
  double min_improve = 0;

  // How the last quasi-Newton minimisation ended, as in fmm_control.
  int ifn = 0;
  int iexit = 0;
  int ihflag = 0;
  int ihang = 0;
  int maxfn_flag = 0;
  int quit_flag = 0;

  int spminflag = 0;      ///< Set by the Hessian's inversion to ask for another minimisation.
  int repeatminflag = 0;  ///< Set while a phase is minimised for the first of two times.
  int mcmc2_flag = 0;     ///< Set by "-mcmc2".
  int robust_hybrid_flag = 0;

  std::unique_ptr<dmatrix> negdirections;  ///< Its rows are the Hessian's directions of negative curvature.
  std::unique_ptr<laplace_approximation_calculator> lapprox;
  std::unique_ptr<dvector> multinomial_weights;

  static inline int negative_eigenvalue_flag = 0;  ///< Set when the Hessian is not positive definite.
  static inline int test_trust_flag = 0;           ///< Set by "-ttr".
  static inline int random_effects_flag = 0;
  static inline int inner_opt_flag = 0;
  static inline int first_hessian_flag = 0;
  static inline int sd_flag = 0;

 protected:
  /// The limits of each phase, numbered from 1; the last holds for all later phases. Where allocated they replace crit
  /// and maxfn.
  static inline dvector convergence_criteria;
  static inline dvector maximum_function_evaluations;

  static inline int have_constraints = 0;
  static inline adstring user_data_file;
  static inline adstring user_par_file;

  double ffbest = 0;  ///< The penalised objective at the latest estimates.

 private:
  // The steps of a run.
  void read_run_options();
  void estimate();
  void measure_uncertainty();
  void compute_standard_deviations();
  /// Without that, the minimisation and the Hessian would be repeated at the same point for ever.
  void require_improvement(double earlier_objective) const;

  // The steps of a phase.
  void run_phase(double criterion);
  void explore_direction(const dvector& x);
  void search_simplex(const dvector& x);
  void minimize_by_gradient(independent_variables& x, double criterion);
  void evaluate_estimates(const independent_variables& x);

  std::unique_ptr<gradient_structure> pgs;
  adstring_array param_labels;
  ivector param_size;
};

/// For a model's own use; the library throws neither.
struct spdll_exception {
  explicit spdll_exception(int code) : e(code) {}
  int e;
};
struct function_minimizer_exception {};
