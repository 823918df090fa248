// Fits Rosenbrock's function, in one phase for each size on the command line:
//   console_fit DCHECK_FLAG INTERRUPTS SIZE...
// At its third evaluation it asks for each interrupt by writing its process id to descriptor 3, and waits for it.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "minimizers/interrupt.hpp"
#include "minimizers/problems.hpp"

namespace {

void await_interrupt() {
  ctlc_flag = 0;
  dprintf(3, "%d\n", getpid());
  while (!ctlc_flag) usleep(1000);
}

}  // namespace

int main(int argc, char** argv) {
  alarm(120);  // a dialogue that hangs must fail its test
  int interrupts = std::atoi(argv[2]);
  for (int phase = 3; phase < argc; ++phase) {
    problems::fit minimizer(problems::rosenbrock_start(std::atoi(argv[phase])));
    minimizer.dcheck_flag = std::atoi(argv[1]);
    minimizer.iprint = 1000;
    minimizer.run([&](const dvector& x, const dvector& g) {
      for (; minimizer.visited.size() == 3 && interrupts > 0; --interrupts) await_interrupt();
      return problems::rosenbrock(x, g);
    });
    std::printf("\nresult: quit %d x %.2f f %.2f best %.2f gmax %.1f\n", minimizer.quit_flag, minimizer.x(1),
                minimizer.f, minimizer.fbest, std::fabs(minimizer.gmax));
  }
}
