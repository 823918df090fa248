/*
 * Forces the tape and the saved data out of memory into temporary files and checks that
 * derivatives keep the same bits. A chain of steps, mixing ordinary operations, custom adjoint
 * code and a two-entry record, is first differentiated with default buffers; start() is then
 * called again with small ones and the result compared. Other tests make writes, reads or opens
 * fail and check the messages, and the last group covers the location, permissions, removal and
 * logged sizes of the files. A recording must follow the start() whose buffers it is to use.
 */
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/command_line.hpp"
#include "engine/dependents.hpp"
#include "engine/engine_fixture.hpp"
#include "engine/saved_scalars.hpp"

namespace engine_test {
namespace {

namespace fs = std::filesystem;

using Spills = fixture;
using TemporaryFiles = fixture;

// The unit of the byte counts in the expected messages: a full block of 7 entries is 336 bytes,
// one of 20 is 960.
constexpr long entry_bytes = sizeof(grad_stack_entry);
constexpr const char* file_names[] = {"gradfil1.tmp", "gradfil2.tmp", "varssave.tmp", "cmpdiff.tmp"};

/// The sine, with adjoint code of its own that goes through the saved data.
dvariable saved_sine(const prevariable& x) {
  dvariable result = nograd_assign(std::sin(value(x)));
  x.save_prevariable_value();
  x.save_prevariable_position();
  result.save_prevariable_position();
  // Saved data come back last in, first out. The adjoint code therefore restores the derivative
  // through the position of the result first, then the position of x, and the value of x at the
  // end. Changing the order on one side only would misread the data.
  grad_stack::set_gradient_stack([] {
    const double z = restore_prevariable_derivative();
    const prevariable_position argument = restore_prevariable_position();
    save_double_derivative(z * std::cos(restore_prevariable_value()), argument);
  });
  return result;
}

/// f becomes f·c + a·b, in a two-entry record.
void mix(const prevariable& f, const prevariable& a, const prevariable& b, const prevariable& c) {
  // Each address is followed by the partial derivative for it, and f is both result and operand.
  // The record must be made before f is overwritten, because the partial for c is the old value of
  // f.
  grad_stack::set_gradient_stack(default_evaluation4ind, address(f), address(f), value(c), address(a), value(b),
                                 address(b), value(a), address(c), value(f));
  value(f) = value(f) * value(c) + value(a) * value(b);
}

const numbers start_point = {0.3, -0.2, 0.999};

/// Records one entry, then five for each step and a sixth where its result is declared a dependent variable. Every step
/// counts in the result, which is returned.
double record_chain(int steps, int declare_every = 0, const numbers& at = start_point) {
  const point x(at);
  const dvariable f = x[0];
  for (int step = 0; step < steps; ++step) {
    // The product and the sine take one entry each and mix takes two; the addition below makes
    // five. Ten steps therefore give 51 entries and forty give 201.
    mix(f, saved_sine(f * x[0]), x[1], x[2]);
    f += x[0];
    // Step 0 is declared too: 41 steps with declare_every = 40 give two rows, for steps 0 and 40.
    if (declare_every > 0 && step % declare_every == 0) dvariable() << f;
  }
  return value(f);
}

numbers chain_gradient(int steps) {
  record_chain(steps);
  return gradient();
}

/// The rows with every bit of each derivative.
std::string chain_jacobian(int steps, int declare_every) {
  record_chain(steps, declare_every);
  std::ostringstream out;
  jacobcalc(3, out << std::hexfloat);
  return out.str();
}

TEST_F(Spills, TheChainInMemoryAgreesWithFiniteDifferences) {
  start();
  const numbers g = chain_gradient(41);
  // Two rows of three numbers. The second belongs to the last step, so it must equal the gradient
  // exactly.
  const numbers rows = support::numbers_in(chain_jacobian(41, 40));
  ASSERT_EQ(rows.size(), 6u);
  // The finite differences need only values, so nothing more is recorded from here on.
  engine::set_NO_DERIVATIVES();
  for (int k = 0; k < 3; ++k) {
    numbers above = start_point, below = start_point;
    above[k] += 1e-6;
    below[k] -= 1e-6;
    EXPECT_NEAR(g[k], (record_chain(41, 0, above) - record_chain(41, 0, below)) / 2e-6, 1e-5);
    EXPECT_EQ(rows[3 + k], g[k]);
  }
}

TEST_F(Spills, TinyBuffersGiveTheSameBits) {
  start();
  const numbers g = chain_gradient(40);
  const std::string rows = chain_jacobian(40, 1);
  // Between them these put a block boundary at every place in a step, the middle of the two-entry record included.
  for (const long entries : {1, 2, 3, 7, 200, 201, 202, 240, 241}) {
    for (const long bytes : {14, 45, 1000}) {
      SCOPED_TRACE(testing::Message() << entries << " entries, " << bytes << " bytes");
      start(entries, bytes);
      EXPECT_EQ(chain_gradient(40), g);
      EXPECT_EQ(chain_jacobian(40, 1), rows);
      // Repeated after the Jacobian to show that its walk through the files left them fit for
      // another recording.
      EXPECT_EQ(chain_gradient(40), g);
    }
  }
}

// 4500 steps make 22501 entries, more than two buffers full. Ten sizes in a row vary where a block
// begins within a step.
TEST_F(Spills, ABufferWithAResidentPartGivesTheSameBits) {
  start();
  const numbers g = chain_gradient(4500);
  const std::string rows = chain_jacobian(4500, 250);
  for (long entries = 10001; entries <= 10010; ++entries) {
    SCOPED_TRACE(entries);
    start(entries, 5000);
    EXPECT_EQ(chain_gradient(4500), g);
    EXPECT_EQ(chain_jacobian(4500, 250), rows);
  }
}

TEST_F(Spills, OnlyTheTopOfALongBufferIsWritten) {
  start();
  const point x({1});
  const auto record = [&](int entries) {
    // Only the first factor of each call is 2 and the others are 1, so the gradient is 2 * 2 = 4
    // however many entries are recorded.
    for (int k = 0; k < entries; ++k) x[0] *= k == 0 ? 2 : 1;
  };
  record(40000);
  EXPECT_EQ(engine::totalbytes(), 0);
  record(10000);
  EXPECT_EQ(fs::file_size("gradfil1.tmp"), 10000u * entry_bytes);
  EXPECT_EQ(engine::NUM_GRADSTACK_BYTES_WRITTEN(), 10000 * entry_bytes);
  // Asking for the count also sets it back to zero.
  EXPECT_EQ(engine::NUM_GRADSTACK_BYTES_WRITTEN(), 0);
  EXPECT_EQ(gradient(), numbers{4});
  EXPECT_EQ(engine::totalbytes(), 0);
}

TEST_F(Spills, ACallerCanWalkTheBlocksBack) {
  start(10001, 100);
  grad_stack& tape = *engine::GRAD_STACK1;
  // The entry number is stored as a multiplier, so that reading it back tells which entry the
  // pointer has reached.
  for (int k = 1; k <= 15002; ++k) tape.set_gradient_stack2(default_evaluation2, nullptr, nullptr, k);
  numbers newest, positions;
  for (long lpos = 0; tape.read_grad_stack_buffer(lpos);) {
    newest.push_back(tape.ptr->mult1);
    positions.push_back(lpos);
  }
  // The buffer of 10001 keeps 5001 entries in memory and writes 5000 at a time. Entries 5002 to
  // 10001 and 10002 to 15001 are on disk when 15002 is recorded. Each call steps back one block to
  // its newest entry, and the resident part comes last.
  EXPECT_EQ(newest, (numbers{15001, 10001, 5001}));
  EXPECT_EQ(positions, (numbers{5000 * entry_bytes, 0, 0}));
}

TEST_F(Spills, AShortWriteMovesOnToTheSecondFile) {
  start();
  const numbers g = chain_gradient(40);
  const std::string rows = chain_jacobian(40, 1);
  start(7, 100000);
  const std::string out = support::stdout_of([&] {
    // Twenty blocks of 336 bytes fit and the next gets only 100 bytes. That block has to go to the
    // second file whole, once for the gradient and once for the Jacobian, hence the two messages.
    const file_size_limit limit(20 * 7 * entry_bytes + 100);
    EXPECT_EQ(chain_gradient(40), g);
    EXPECT_GT(fs::file_size("gradfil2.tmp"), 0u);
    EXPECT_EQ(chain_jacobian(40, 1), rows);
  });
  EXPECT_EQ(out, "Wrote 100 not 336\nWrote 100 not 336\n");
}

/// Puts another file, opened for writing only, in the place of the tape's current one.
void replace_current_file(const char* name) {
  const int handle = open(name, O_WRONLY);
  dup2(handle, *gradient_structure::GRAD_STACK1->gradfile_handle());
  close(handle);
}

TEST_F(Spills, TheFirstFileMayBeFullFromTheStart) {
  start();
  const numbers g = chain_gradient(10);
  start(7, 100000);
  // Every write to this device fails with no space left, so write returns -1 at the first block.
  replace_current_file("/dev/full");
  EXPECT_EQ(support::stdout_of([&] { EXPECT_EQ(chain_gradient(10), g); }), "Wrote -1 not 336\n");
}

TEST_F(Spills, RunningOutOfRoomStopsTheRun) {
  const auto record_within = [](long bytes) {
    const file_size_limit limit(bytes);
    record_chain(100);
  };
  // The 501 entries need 25 blocks of 960 bytes. Under a limit of 1000 each file holds one block,
  // and there is no third file; under 900 not even the first block fits in the second file.
  start(20, 100000);
  EXPECT_STOPS_ON_STDOUT(record_within(1000), 1, "Wrote 40 not 960\n");
  EXPECT_STOPS(record_within(1000), 1, "Attempted to open a third gradient file -- There is\n");
  EXPECT_STOPS(record_within(900), 1, "   File name: gradfil2.tmp\n   Attempting to write 960 bytes; wrote 900.\n");
  // Now the tape stays in memory and only the saved data spill. One block of 1000 bytes fits under
  // the limit of 1500, the second does not.
  start(40000, 1000);
  EXPECT_STOPS(record_within(1500), 1, "End of file trying to write to file cmpdiff.tmp\nThere is probably no more");
}

TEST_F(Spills, ABlockThatCannotBeReadBackStopsTheRun) {
  start(7, 100);
  record_chain(10);
  // The replacement is open for writing only, so the read itself fails instead of meeting an early
  // end of file.
  EXPECT_STOPS((replace_current_file("/dev/null"), gradient()), 1, "IO error trying to read temporary gradient file");
  start(7, 100);
  record_chain(10);
  // Cutting 36 bytes from the last block of 336 leaves the 300 that the message reports.
  fs::resize_file("gradfil1.tmp", fs::file_size("gradfil1.tmp") - 36);
  EXPECT_STOPS_ON_STDOUT(gradient(), 1, "Read 300bytes from temp. grad. file\n");
  start(7, 100);
  record_chain(10);
  fs::resize_file("cmpdiff.tmp", 10);
  EXPECT_STOPS(gradient(), 1, "End of file trying to read cmpdiff.tmp\n");
}

TEST_F(Spills, ADiscardedRecordingLeavesNothingBehind) {
  start(10001, 100);
  const numbers g = chain_gradient(5);
  // Both ways of discarding must act alike. No dependent variable is declared, so jacobcalc has no
  // rows to print. The plus sign turns the lambda into a function pointer, giving both list
  // elements one type.
  for (const auto discard : {reset_gradient_stack, +[] { jacobcalc(3, std::cout); }}) {
    record_chain(3500);
    discard();
    for (const char* name : file_names) EXPECT_EQ(fs::file_size(name), 0u) << name;
    EXPECT_EQ(engine::fp->top().block_start + engine::fp->top().offset, 0);
    EXPECT_EQ(gradient(), (numbers{0, 0, 0}));
    EXPECT_EQ(chain_gradient(5), g);
  }
}

TEST_F(TemporaryFiles, ArePrivateAndNeverOpenedThroughALink) {
  support::write_file("precious", "data");
  // The links stand before start() opens its files. Following one would overwrite the target,
  // whose contents are checked at the end.
  for (const char* name : file_names) fs::create_symlink("precious", name);
  start(3, 20);
  record_chain(10);
  for (const char* name : file_names) {
    // symlink_status looks at the name itself, so a link still in place would not pass as a
    // private file.
    EXPECT_EQ(fs::symlink_status(name).permissions(), fs::perms::owner_read | fs::perms::owner_write) << name;
  }
  EXPECT_EQ(support::read_file("precious"), "data");
}

TEST_F(TemporaryFiles, LieWhereTheEnvironmentSays) {
  const std::string first(100, 'a');
  fs::create_directory(first);
  fs::create_directory("second");
  // ADTMP places the first gradient file only; ADTMP1 places the others.
  setenv("ADTMP", first.c_str(), 1);
  setenv("ADTMP1", "second", 1);
  start();
  EXPECT_TRUE(fs::exists(first + "/gradfil1.tmp"));
  for (const char* name : {"gradfil2.tmp", "varssave.tmp", "cmpdiff.tmp"}) {
    EXPECT_TRUE(fs::exists(fs::path("second") / name)) << name;
  }
  structure.reset();
  EXPECT_TRUE(fs::is_empty(first) && fs::is_empty("second"));

  // A directory under the name of a file makes opening it fail even though the path exists.
  fs::create_directory("second/varssave.tmp");
  EXPECT_STOPS(start(), 1, "  Attempting to open second/varssave.tmp\n");
  setenv("ADTMP", "missing", 1);
  EXPECT_STOPS_ON_STDOUT(start(), 1, "Error opening temporary gradient file missing/gradfil1.tmp\n");
  // With both places missing, the message names cmpdiff.tmp, which is opened before the first
  // gradient file.
  setenv("ADTMP1", "missing", 1);
  EXPECT_STOPS_ON_STDOUT(start(), 1, "Error opening temporary gradient file missing/cmpdiff.tmp\n");
}

TEST_F(TemporaryFiles, AreGoneHoweverTheRunEnds) {
  // The files must be gone after a normal end and after one with status 21, and neither may print
  // anything.
  for (const auto& [options, status] : {std::pair{"", 0}, {"stop", 21}}) {
    const support::outcome run = support::run_program("spilling_run", options);
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out + run.err, "");
    for (const char* name : file_names) EXPECT_FALSE(fs::exists(name)) << name;
  }
}

TEST_F(TemporaryFiles, AnotherRunInTheSameDirectoryDisturbsNothing) {
  start(3, 20);
  const numbers g = chain_gradient(40);
  // This recording is still waiting in the files while the other program runs, and is swept only
  // afterwards.
  record_chain(40);
  EXPECT_EQ(support::run_program("spilling_run").status, 0);
  EXPECT_EQ(gradient(), g);
}

TEST_F(TemporaryFiles, TheirLargestSizesAreLoggedOnRequest) {
  std::ofstream log("log");
  varo::run_log = &log;
  // The first pass, without the option, must log nothing; the expected text has the lines of one
  // run only.
  for (const char* options : {"", "-fsize"}) {
    support::set_options(options);
    start(20, 100);
    record_chain(10);
    // Discarding the recording empties the files, so the sizes logged at the end must be the
    // largest reached, not the current ones.
    reset_gradient_stack();
    structure.reset();
  }
  // The pointer must not outlive the local stream.
  varo::run_log = nullptr;
  // Of 51 entries two blocks of 20 are written, and of 30 saved items two blocks of 11.
  EXPECT_EQ(support::read_file("log"),
            "size of file gradfil1.tmp = 1920\nsize of file gradfil2.tmp = 0\nsize of file varssave.tmp = 0\n"
            "size of file cmpdiff.tmp = 200\n");
}

}  // namespace
}  // namespace engine_test
