/*
 * Tests the dialogue that follows an interrupt, using a real process and real signals. The helper
 * starts console_fit, which asks for its own interrupts in its third evaluation, and feeds the
 * answers through standard input. The tests then look for the question, the final report and the
 * result line of a phase in the captured output.
 */
#include "support/support.hpp"

namespace {

using support::contains;

const std::string question = "\npress q to quit or c to invoke derivative checker: ";
const std::string converged = "result: quit 0 x 1.00 f 0.00 best 0.00 gmax 0.0\n";

/// Runs two phases and sends the process as many interrupts as it asks for.
support::outcome interrupt(int times, const std::string& input, const std::string& redirection = "") {
  // The reader must run in the background first, because opening a named pipe for writing waits
  // for a reader. Its loop ends when the program exits and closes descriptor 3.
  return support::run_command("rm -f ids; mkfifo ids; while read id; do kill -INT $id; done <ids & " +
                                  support::program_path("console_fit") + " -1 " + std::to_string(times) +
                                  " 2 2 3>ids " + redirection,
                              input);
}

TEST(Interrupt, QQuitsAtTheNextTrialPoint) {
  const auto run = interrupt(1, "q\n");
  EXPECT_TRUE(contains(run.out, question + "User initiated interrupt\n - final statistics:\n"));
  EXPECT_TRUE(contains(run.out, "function evaluation 1\n"));
  // 81 is the character code of a capital Q, so the answer is stored in upper case.
  EXPECT_TRUE(contains(run.out, "result: quit 81 "));
}

TEST(Interrupt, EachTrialPointReadsAnAnswerUntilNEndsThePhase) {
  // The letters x and y are consumed at one trial point each, and N, code 78, takes effect at the
  // third.
  const auto run = interrupt(1, "xyNq");
  EXPECT_TRUE(contains(run.out, question + "\n - final statistics:\n"));
  EXPECT_TRUE(contains(run.out, "function evaluation 3\n"));
  EXPECT_TRUE(contains(run.out, "result: quit 78 "));
  EXPECT_TRUE(contains(run.out, converged)) << "the next phase must not read the q";
}

TEST(Interrupt, CStartsTheDerivativeChecker) {
  // The lines after the c answer the checker's own prompts.
  const auto run = interrupt(1, "c\n0\n1e-6\n0\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.out, question + "maxind = "));
  const std::string table = support::read_file("ders.dat");
  EXPECT_EQ(support::lines_of(table).size(), 4u);
  EXPECT_FALSE(contains(table, "**")) << "the gradient must be that of the trial point";
}

TEST(Interrupt, TheFitGoesOnWhenNobodyCanAnswer) {
  // Standard input is at its end in one case and closed in the other.
  for (const char* redirection : {"", "<&-"}) {
    const auto run = interrupt(1, "", redirection);
    EXPECT_TRUE(contains(run.out, question));
    EXPECT_TRUE(contains(run.out, converged + "\nInitial statistics"));
  }
}

TEST(Interrupt, ASecondOneEndsTheProcess) {
  // Both signals arrive within one evaluation, before an answer could be read.
  const auto run = interrupt(2, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.out, question));
  EXPECT_FALSE(contains(run.out, "result"));
}

}  // namespace
