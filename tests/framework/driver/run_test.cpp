/*
 * Checks the run as a whole: which stages and hooks the options select, and how option values
 * reach the settings or are refused. Most tests run narrated_fit through a narration and look at
 * its order of hooks, its final facts or its messages. Where an option should have no effect, the
 * complete story is compared with that of a plain run. The help and banner tests examine printed
 * text instead.
 */
#include <cstdio>
#include <tuple>

#include "framework/driver/narration.hpp"
#include "framework/driver/utilities.hpp"

using support::contains;
using support::file_exists;

namespace {

TEST(Run, CallsTheHooksInOrder) {
  const std::string phases = "begin report begin report begin report ";
  const std::pair<std::string, std::string> cases[] = {
      {"", phases},   {"-est", phases}, {"-nohess", phases}, {"-noest", ""}, {"-est --constrained", "constrained "},
      {"-mceval", ""}};
  for (const auto& [options, estimation] : cases) {
    SCOPED_TRACE(options);
    const narration run(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.order(), estimation + "other final ");
    EXPECT_EQ(run.finally("sd_phase") + run.finally("mceval_phase"), 0);
  }
  // No phase ran, yet the current phase is the last one.
  EXPECT_EQ(narration("-noest").finally("phase"), 3);
}

// The flags say whether the Hessian files appear and whether sampling is reached. This model
// declares no sdreport object, so sampling shows itself by its complaint. It needs -mcmc, and -est
// rules it out.
TEST(Run, TheUncertaintyStageRunsUnlessAnOptionSkipsIt) {
  const std::string sampling = "You must declare at least one object of type sdreport";
  const std::tuple<std::string, bool, bool> cases[] = {
      {"", true, false},
      {"-est", false, false},
      {"-noest", false, false},
      {"-nohess", false, false},
      {"-nohess -mcmc 5", false, true},
      {"-lprof", true, false},
      {"-est -mcmc 5", false, false},
  };
  for (const auto& [options, with_hessian, sampled] : cases) {
    SCOPED_TRACE(options);
    // Files from the previous case would otherwise count as this run's.
    std::remove("varofit.hes");
    std::remove("narrated_fit.std");
    const narration run(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(file_exists("varofit.hes"), with_hessian);
    EXPECT_EQ(file_exists("narrated_fit.std"), with_hessian);
    EXPECT_EQ(static_cast<bool>(contains(run.err, sampling)), sampled);
  }
}

TEST(Run, HelpPrintsTheUsageTextAndOpensNoInput) {
  // The quotes keep the shell from treating the question mark as a wildcard.
  for (const char* option : {"'-?'", "-help"}) {
    // A narration would first create the data file, so the program is run directly here.
    const auto run = support::run_program("narrated_fit", option);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto lines = support::lines_of(run.out);
    // Three heading lines, 40 options, a second heading and 16 more options make 60 lines. The
    // assertion also guards the fixed indices below.
    ASSERT_EQ(lines.size(), 3u + 40 + 1 + 16);
    EXPECT_EQ(lines[0], " Varostat version 9.0.0");
    EXPECT_EQ(lines[1], " USAGE--narrated_fit options");
    EXPECT_EQ(lines[3], " -ainp NAME      change default ascii input parameter file name to NAME");
    EXPECT_EQ(lines[26], " -maxfn N1,N2,.. set maximum number opf function eval's to N");
    EXPECT_EQ(lines[42], " -? or -help     this message");
    EXPECT_EQ(lines[43], " Random effects options if applicable");
    EXPECT_EQ(lines[58], " -mm N          do minimax optimization");
  }
  // These three files are made even when only help is asked for, but the program's own log is not.
  for (const char* name : {"fmin.log", "variance", "eigv.rpt"}) EXPECT_TRUE(file_exists(name)) << name;
  EXPECT_FALSE(file_exists("narrated_fit.log"));
}

TEST(Run, OptionsReachTheSettingsThatTheyName) {
  const narration plain("-est");
  const narration run("-est -ams 54321 -cbs 3000 -gbs 4039 -ndv 7 -hbf -bw 4 -ttr -shess -pis -sp -lapqd");
  EXPECT_EQ(run.err, "");
  const std::tuple<const char*, double, double> settings[] = {
      {"ams", 100000, 54321}, {"cbs", 1400000, 3000}, {"gbs", 40000, 100}, {"ndv", 200, 7},
      {"hbf", 0, 1},          {"bw", 0, 4},           {"ttr", 0, 1},       {"shess", 0, 1},
      {"pis", 0, 1},          {"saddle", 0, 1},       {"lapqd", 0, 1}};
  for (const auto& [name, usual, set] : settings) {
    EXPECT_EQ(plain.finally(name), usual) << name;
    EXPECT_EQ(run.finally(name), set) << name;
  }
  // The value tells the two modes apart: -sp alone gives 1, and together with -mm it gives 2.
  EXPECT_EQ(narration("-est -mm -sp").finally("saddle"), 2);
}

TEST(Run, ABadOptionValueIsReportedAndChangesNothing) {
  const std::string maxfn = "Usage -maxfn option needs positive integer  -- ignored\n";
  const std::string crit = "Usage -crit option needs positive number  -- ignored\n";
  const std::pair<std::string, std::string> cases[] = {
      {"-maxfn", "Wrong number of options to -mafxn -- must be 1 you have 0\n"},
      {"-maxfn 900 2", "Wrong number of options to -mafxn -- must be 1 you have 2\n"},
      {"-maxfn many", maxfn},
      {"-maxfn 5,-1", maxfn},
      {"-maxfn nan", maxfn},
      {"-maxfn 1e999", maxfn},
      {"-maxfn ,", maxfn},
      {"-crit -1", "must be 1 you have 0\nUsage -crit option needs number  -- ignored\n"},
      {"-crit 0", crit},
      {"-crit 0.1,x", crit},
      {"-crit inf", crit},
      {"-crit '{1'", crit},
      {"-maxph", "Usage -maxph option needs integer  -- ignored\n"},
      {"-maxph 0", "Usage -maxph option needs positive integer  -- ignored\n"},
      {"-maxph 99999999999", "Usage -maxph option needs integer of at most 1000  -- ignored\n"},
      {"-ndv x", "Usage -ndv option needs positive integer  -- ignored\n"},
      {"-bw", "Usage -bw option needs number  -- ignored\n"},
      {"-bw 0", "Usage -bw option needs positive number  -- ignored\n"},
      {"-iprint", "Usage -iprint option needs integer  -- ignored\n"},
      {"-sob 0", " Invalid option following command line option -sob -- \n ignored\n"},
      {"-ams", "-ams option needs positive integer -- ignored\n"},
      {"-cbs -1", "-cbs option needs positive integer -- ignored\n"},
      {"-gbs", "-gbs option needs positive integer -- ignored\n"},
      {"-ams 0 -cbs x -gbs 0 -dd", ""},
  };
  // The model brings its own limits and criteria, so a bad option that wiped or replaced them
  // would show in the story.
  const std::string model = "-nohess --limits 500 --criteria 1e-3 ";
  const narration plain(model);
  for (const auto& [options, warning] : cases) {
    SCOPED_TRACE(options);
    const narration run(model + options);
    EXPECT_EQ(run.status, 0);
    // Messages may come on either stream, so both are searched.
    EXPECT_TRUE(contains(run.out + run.err, warning));
    // This compares every hook and every fact, not just the estimates.
    EXPECT_EQ(run.calls, plain.calls);
  }
}

TEST(Run, HugeOptionValuesEndInAFitOrAMessage) {
  for (const std::string options : {"-maxfn 1e300", "-maxfn 99999999999 -lmn 5", "-lmn 99999999999",
                                    "-iprint 99999999999", "-dd 99999999999", "-ndv 99999999999"}) {
    const narration run("-est " + options);
    // A run that failed may have no reports, and taking the last of none would be undefined, so
    // the test stops here first.
    ASSERT_EQ(run.status, 0) << options;
    EXPECT_NEAR(run.reported("objective").back(), 3, 1e-8) << options;
  }
  // Together, the two huge values may ask for more memory than there is, so a clear allocation
  // message is accepted in place of a fit.
  const narration run("-est -lmn 99999999999 -maxfn 99999999999");
  EXPECT_TRUE(run.status == 0 || contains(run.out + run.err, "trying to allocate")) << run.err;
}

TEST(Run, TheBannerNamesTheProductAlone) {
  EXPECT_EQ(support::stdout_of(write_banner_stuff), " Varostat version 9.0.0\n");
}

}  // namespace
