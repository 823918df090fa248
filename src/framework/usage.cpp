/*
 * Prints the help text: the product version, the form of the command line, then two tables of
 * options. The tables are plain data, and print_line() lays out each row so that the descriptions
 * line up in a column. Only print_usage() reads them, so a change to an entry alters the printed
 * help and nothing else.
 */
#include "framework/usage.hpp"

#include "base/hooks.hpp"

namespace {

// One row of the help. Entries that give only the two strings get the usual column, so a third
// value is needed just where a description has to start elsewhere.
struct option_line {
  const char* form;
  const char* description;
  int column = 18;  ///< Where the description starts, counting from 1.
};

// Rows are printed in the order they stand here, and the loop takes its length from the array, so
// a new row needs no count to be updated. A form has room for 15 characters at the usual column;
// "-crit N1,N2,..." fills it exactly.
constexpr option_line general_options[] = {
    {"-ainp NAME", "change default ascii input parameter file name to NAME"},
    {"-binp NAME", "change default binary input parameter file name to NAME"},
    {"-est", "estimate the parameters and skip the uncertainty stage"},
    {"-noest", "skip the estimation and the Hessian"},
    {"-ind NAME", "change default input data file name to NAME"},
    {"-lmn N", "minimize by the limited-memory method, keeping N corrections"},
    {"-dd N", "start the derivative checker after N function evaluations"},
    {"-lprof", "compute likelihood profiles"},
    {"-maxph N", "raise the number of phases to N"},
    {"-mcdiag", "propose mcmc steps with a diagonal covariance matrix"},
    {"-mcmc [N]", "perform markov chain monte carlo with N simulations"},
    {"-mcmult N", "multiply the covariance of the mcmc proposals by N"},
    {"-mcr", "continue the saved mcmc chain"},
    {"-mcrb N", "weaken the correlations of the mcmc proposals, N from 1 to 9"},
    {"-mcnoscale", "do not tune the mcmc step size"},
    {"-nosdmcmc", "turn off mcmc histogram calcs to make mcsave run faster"},
    {"-mcgrope N", "mix a share N of wide steps into the mcmc proposals"},
    {"-mcseed N", "seed the mcmc random numbers with N"},
    {"-mcscale N", "tune the mcmc step size during the first N simulations"},
    {"-mcsave N", "save the parameters of every Nth simulation"},
    {"-mceval", "evaluate the model at the saved mcmc draws"},
    {"-crit N1,N2,...", "set gradient magnitude convergence criterion to N"},
    {"-iprint N", "report the minimizer's progress every N iterations"},
    {"-maxfn N1,N2,..", "set maximum number opf function eval's to N"},
    {"-rs", "accepted, without effect"},
    {"-nox", "leave the parameters and gradients out of the progress reports"},
    {"-phase N", "start minimization in phase N"},
    {"-simplex", "begin each phase with a simplex search"},
    {"-nohess", "skip the Hessian and the standard deviations"},
    {"-eigvec", "write the eigenvectors of the Hessian as well"},
    {"-sdonly", "compute the standard deviations from the existing Hessian file"},
    {"-ams N", "set the memory for differentiable arrays to N bytes"},
    {"-cbs N", "set the buffer for saved derivative data to N bytes"},
    {"-mno N", "allow N independent variables"},
    {"-mdl N", "allow N differentiable scalars"},
    {"-master", "accepted, without effect: there are no parallel runs"},
    {"-gbs N", "set the gradient tape's buffer to N / 40 entries"},
    {"-slave", "accepted, without effect: there are no parallel runs"},
    {"-pvmtime", "accepted, without effect: there are no parallel runs"},
    {"-? or -help", "this message"},
};

// Kept apart from the general options so that they can follow a heading of their own. The row for
// -mm sets its column to 17, which starts its description one place to the left of the others.
constexpr option_line random_effects_options[] = {
    {"-nr N", "limit the Newton-Raphson steps to N"},
    {"-imaxfn N", "limit the evaluations of the inner minimization to N"},
    {"-is N", "use N importance samples"},
    {"-isf N", "take the importance samples in N blocks"},
    {"-isdiag", "write importance sampling diagnostics"},
    {"-hybrid", "use the hybrid sampler for mcmc"},
    {"-hbf", "set the hybrid bounded flag for bounded parameters"},
    {"-hyeps", "mean step size of the hybrid sampler"},
    {"-hynstep", "mean number of steps of the hybrid sampler"},
    {"-noinit", "start each inner minimization where the last one ended"},
    {"-ndi N", "allow N separable function calls"},
    {"-ndb N", "take the derivatives for the random effects in N blocks"},
    {"-ddnr", "check the derivatives of the Newton-Raphson steps"},
    {"-nrdbg", "trace the Newton-Raphson steps"},
    {"-mm N", "do minimax optimization", 17},
    {"-shess", "use a sparse Hessian in the inner minimization"},
};

// The star takes the field width from the argument before the form. A leading space fills column 1
// and another separates the two texts, so the width is the column less 3: for 18 the form is
// padded to 15 and covers columns 2 to 16, column 17 is blank and the description starts at 18.
// The width is a minimum, so a longer form is not cut but pushes its description to the right.
void print_line(const option_line& line) { varo::print(" %-*s %s\n", line.column - 3, line.form, line.description); }

}  // namespace

void varo::print_usage(const char* program) {
  print(" %s\n", product_version);
  print(" USAGE--%s options\n", program);
  print(" where an option consists of -option_tag followed by arguments if necessary\n");
  for (const option_line& line : general_options) print_line(line);
  // This part is printed for every program, whether or not its model has random effects, and the
  // heading leaves it to the reader to tell if the options apply.
  print(" Random effects options if applicable\n");
  for (const option_line& line : random_effects_options) print_line(line);
}
