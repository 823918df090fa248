#include "minimizers/dfsdmat.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "engine/gradient_structure.hpp"
#include "minimizers/problems.hpp"
#include "support/support.hpp"
#include "text/unformatted_streams.hpp"

namespace {

namespace fs = std::filesystem;
using support::read_file;

const double packed[] = {11, 21, 22, 31, 32, 33};
const std::string packed_bytes(reinterpret_cast<const char*>(packed), sizeof packed);

void fill_with_indices(const dfsdmat& m) {
  for (int i = 1; i <= m.size(); ++i) {
    for (int j = 1; j <= i; ++j) m(i, j) = 10 * i + j;
  }
}

TEST(HessianStore, GoesThroughUnformattedFilesRowByRow) {
  const dfsdmat written(3), read(3);
  fill_with_indices(written);
  {
    uostream out("store");
    out << written;
  }
  EXPECT_EQ(read_file("store"), packed_bytes);
  uistream in("store");
  in >> read;
  EXPECT_TRUE(std::equal(read.begin(), read.end(), packed));
}

TEST(HessianStore, SavesItselfToAPrivateFileWithoutFollowingALink) {
  support::write_file("precious", "data");
  fs::create_symlink("precious", "fmm_tmp.tmp");
  dfsdmat m(3);
  fill_with_indices(m);
  m.save();
  m.save();
  EXPECT_EQ(read_file("precious"), "data");
  EXPECT_EQ(read_file("fmm_tmp.tmp"), std::string("\3\0\0\0", 4) + packed_bytes);
  EXPECT_EQ(fs::status("fmm_tmp.tmp").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  std::fill(m.begin(), m.end(), 0);
  m.restore();
  EXPECT_TRUE(std::equal(m.begin(), m.end(), packed));
  EXPECT_FALSE(support::file_exists("fmm_tmp.tmp"));
}

TEST(HessianStore, StopsTheRunWhenItsFileFails) {
  dfsdmat m(100);
  const auto save_to_a_full_disk = [&] {
    const rlimit limit{10000, 10000};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    m.save();
  };
  EXPECT_STOPS(save_to_a_full_disk(), 1, "Error writing to temporary hess file in dfsdmat::save()\n");
  EXPECT_STOPS((m.save(), fs::resize_file("fmm_tmp.tmp", 100), m.restore()), 1,
               "Error reading from temporary hess file in dfsdmat::save()\n");
  fs::create_directory("fmm_tmp.tmp");
  EXPECT_STOPS(m.save(), 1, "error trying to open temporary hessian file\n");
}

TEST(HessianStore, BorrowsMemoryOnlyWhereItFits) {
  const gradient_structure gs(1000);
  EXPECT_EQ(dfsdmat(15, gs).getminp(), gs.get_ARRAY_MEMBLOCK_BASE());
  EXPECT_NE(dfsdmat(16, gs).getminp(), gs.get_ARRAY_MEMBLOCK_BASE());

  gradient_structure::set_USE_FOR_HESSIAN(1);
  const dfsdmat small(10), large(1000);
  gradient_structure::set_USE_FOR_HESSIAN(0);
  EXPECT_EQ(small.getminp(), gs.hessian_ptr);
  EXPECT_NE(large.getminp(), gs.hessian_ptr);
  EXPECT_FALSE(large.disk_save());
}

TEST(HessianStore, InTheTapeSurvivesTheEvaluationsOfAFit) {
  const gradient_structure gs;
  problems::fit ordinary(problems::rosenbrock_start(2));
  gradient_structure::set_USE_FOR_HESSIAN(1);
  problems::fit borrowing(problems::rosenbrock_start(2));
  gradient_structure::set_USE_FOR_HESSIAN(0);

  ordinary.run(problems::rosenbrock);
  const std::string output = support::stdout_of([&] {
    borrowing.run([&](const dvector& x, const dvector& g) {
      std::fill_n(gs.hessian_ptr, 3, -1.0);
      return problems::rosenbrock(x, g);
    });
  });
  EXPECT_EQ(borrowing.visited, ordinary.visited);
  EXPECT_TRUE(support::contains(
      output, "starting hessian save\nfinished hessian save\nstarting hessian restore\nfinished hessian restore\n"));
}

}  // namespace
