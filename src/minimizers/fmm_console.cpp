// What the quasi-Newton minimiser says to the user, and hears from them.

#include <iostream>

#include "base/fatal.hpp"
#include "minimizers/display.hpp"
#include "minimizers/fmm.hpp"
#include "minimizers/interrupt.hpp"
#include "minimizers/trace.hpp"

using varo::fatal;
using varo::print;

// Stops the run unless x and g are indexed from 1 and reach at least n; longer vectors pass. With
// n = 3, an x indexed 1 to 5 is accepted and one indexed 1 to 2 is not. n is tested first because
// both size checks compare against it.
void fmm::check_arguments(const point& at) const {
  if (n <= 0) fatal(1, "Error -- the number of active parameters fmin must be > 0\n");

  tracing_message(traceflag, "A7");
  if (at.x.indexmin() != 1) {
    fatal(1, "Error -- minimum valid index for independent_variables in fmin must be 1\n it is ", at.x.indexmin(),
          "\n");
  }
  if (at.x.indexmax() < n) {
    fatal(1, "Error -- the size of the independent_variables which is ", at.x.indexmax(), " must be >= ", n,
          "\n the number of independent variables in fmin\n");
  }

  // Written between the two groups of checks, so a trace that ends in A7 points to x and one that
  // ends in A8 to g or later.
  tracing_message(traceflag, "A8");
  if (at.g.indexmin() != 1) {
    fatal(1, "Error -- minimum valid index for the gradient vector in fmin must be 1\n it is ", at.g.indexmin(), "\n");
  }
  if (at.g.indexmax() < n) {
    fatal(1, "Error -- the size of the gradient vector which is ", at.g.indexmax(),
          " must be >=\n the number of independent variables in fmin\n");
  }
}

// Reads standard input only after an interrupt, so an undisturbed run never waits here. An answer
// of C returns before quit_flag is touched.
bool fmm::user_wants_derivative_check() {
  if (!ctlc_flag) return false;
  const int answer = varo::read_interrupt_answer();
  if (answer == 'C') return true;
  // The test covers both letters before the choice is made. Any other character, and EOF too, sets
  // quit_flag to 0.
  quit_flag = answer == 'Q' || answer == 'N' ? answer : 0;
  return false;
}

void fmm::save_hessian() {
  if (!hessian_.store().disk_save()) return;
  std::cout << "starting hessian save" << std::endl;
  hessian_.store().save();
  std::cout << "finished hessian save" << std::endl;
}

void fmm::restore_hessian() {
  if (!hessian_.store().disk_save()) return;
  std::cout << "starting hessian restore" << std::endl;
  hessian_.store().restore();
  std::cout << "finished hessian restore" << std::endl;
}

void fmm::print_progress(const point& at) {
  // The sign test must come first: with iprint 0 the remainder would divide by zero. An iprint of
  // 10 reports iterations 0, 10, 20 and so on.
  if (iprint <= 0 || itn % iprint != 0) return;
  if (itn == 0) {
    print("\nInitial statistics: ");
  } else if (intermediate_heading_due_) {
    print("\nIntermediate statistics: ");
    // Cleared after use, so the heading is not repeated until the flag is set again.
    intermediate_heading_due_ = false;
  }
  varo::print_counts(n, itn, ifn);
  print("Function value %15.7le; maximum gradient component mag %12.4le\n", at.f, gmax);
  print_table(at);
}

void fmm::print_table(const point& at) const { fmmdisp(at.x, at.g, n, scroll_flag != 0, noprintx); }

void fmm::print_final_report(const point& at) const {
  // Only a positive iprint explains why the run ended; a negative one skips to the statistics, and
  // 0 prints nothing at all.
  if (iprint > 0) {
    if (ialph) print("\nFunction minimizer: Step size too small -- ialph=1");
    if (ihang) {
      print("Function minimizer not making progress ... is minimum attained?\n");
      print("Minimprove criterion = %12.4le\n", min_improve);
    }
    if (iexit == exit_not_downhill) {
      print("*** grad transpose times delta x greater >= 0\n --- convergence critera may be too strict\n");
    }
    if (maxfn_flag) print("Maximum number of function evaluations exceeded");
    if (quit_flag == 'Q') print("User initiated interrupt");
  }
  if (iprint == 0) return;
  print("\n - final statistics:\n");
  varo::print_counts(n, itn, ifn);
  varo::print_value_and_gradient(at.f, gmax);
  print("Exit code = %ld;  converg criter %12.4le\n", iexit, crit);
  print_table(at);
}
