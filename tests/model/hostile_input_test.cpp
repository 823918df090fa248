/*
 * Runs the model program on damaged data, parameter and Hessian files and on extreme options, and
 * checks the exit status, the message and that no temporary file is left. A table holds the cases,
 * each a shell preparation with the options to run after it. Every case begins by emptying the
 * working directory, so nothing carries over from the one before.
 */
#include <filesystem>

#include "support/support.hpp"

using namespace support;

// Whatever it is given, the program ends in a result, or in a message and a status other than 0, and cleans up.
TEST(HostileInput, EndsInAResultOrAMessage) {
  // 1e999 overflows a double and fails on reading, while 1e300 fits and shows only later as a
  // result that is not finite. The 544 bytes for ursm2.bin make 68 doubles with all bits set,
  // which are not numbers.
  const struct {
    const char* preparation;  // Shell commands, run beside a copy of the example.
    const char* options;
    int status;
    const char* message;
  } cases[] = {
      {"truncate -s 1500 ursm2.dat", "", 1, "Error reading data item harvest_male_ob"},
      {"sed -i 's/^0 134 110/0 bear 110/' ursm2.dat", "", 1, "Error reading data item harvest_male_ob"},
      {"sed -i 's/^0 134 110/0 1e999 110/' ursm2.dat", "", 1, "Error reading data item harvest_male_ob"},
      {"sed -i 's/^0 134 110/0 1e300 110/' ursm2.dat", "", 1, "is not finite"},
      {"sed -i 's/^0 134 110/0 1e300 110/' ursm2.dat", "-maxfn 0", 1, "is not finite"},
      {"sed -i 's/^1985 2013 11/1985 2013 1000000/' ursm2.dat", "", 1, "Error reading data item set_repro_rate"},
      {"sed -i 's/^1985 2013$/-2147483648 2147483647/' ursm2.dat", "-maxfn 0 -est", 0, "check file varo2r.log"},
      {"rm ursm2.dat; mkdir ursm2.dat", "", 1, "Error trying to open data input file"},
      {"echo 1 2 3 >ursm2.pin", "", 1, "error reading parameters from file"},
      {"head -c 544 /dev/zero | tr '\\0' '\\377' >ursm2.bin", "", 1, "is not finite"},
      {"head -c 40000 /dev/zero | tr '\\0' '\\177' >varofit.hes", "-maxfn 0 -sdonly", 1, "is wrong"},
      {"", "-ams 9", 1, "No memory for dvar_vectors"},
      {"", "-mno 1", 21, "Current maximum number of independent variables is 1"},
      {"", "-gbs 1", 1, "GRADSTACK_BUFFER_SIZE"},
      {"", "-cbs 1", 1, "CMPDIF_BUFFER_SIZE"},
      {"", "-est -maxfn 3 -maxph 99999999999999999999 -crit bear -phase", 0, "ignored"},
      {"", "-wd nowhere -ind ursm2.dat -maxfn 0", 1, "Error trying to open file nowhere/ursm2.p01"},
      {"", "-dd 0 <&-", 1, "input ended"},
      {"trap '' XFSZ; ulimit -f 40", "-gbs 4000", 1, "no more room"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.preparation) + " " + c.options);
    run_command("rm -rf ./*; ln -s '" + program_path("ursm2") + "'");
    write_file("ursm2.dat", read_file(project_file("example/ursm2.dat")));
    // A newline joins the two commands because an empty preparation before a semicolon would be a
    // syntax error. They share one shell, so a file size limit or an ignored signal set by the
    // preparation also holds for the program.
    const outcome run = run_command(std::string(c.preparation) + "\n./ursm2 -nox " + c.options);
    EXPECT_EQ(run.status, c.status);
    // The message may appear on either stream, so both are searched.
    EXPECT_TRUE(contains(run.err + run.out, c.message));
    for (const auto& file : std::filesystem::directory_iterator(".")) EXPECT_NE(file.path().extension(), ".tmp");
  }
}
