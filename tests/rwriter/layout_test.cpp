/*
 * Compares the writer's output with the wanted text character by character, including commas, line
 * ends and blank lines. Most tests write one small file through body_of, which opens and closes it
 * and cuts away header and trailer. second_object_of puts an empty vector first to show the
 * separator that later objects get. Number formatting and the missing value code are tested on the
 * same path.
 */
#include <cmath>
#include <ctime>

#include "rwriter/fixture.hpp"
#include "text/adstring.hpp"

namespace {

/// What the calls write between the file's header and its trailer.
std::string body_of(const std::function<void()>& calls, int numdigits = 0) {
  // A digit count given here can outlast the file, as a test below shows, because the state is
  // reset between tests and not between calls of this function.
  open_r_file("out", numdigits);
  calls();
  close_r_file();
  const std::string text = support::read_file("out");
  const std::string header_end = "structure(list(\n\n";
  const std::size_t start = text.find(header_end) + header_end.size();
  // The cut falls before the newline that starts the trailer, so a body keeps the blank line that
  // ends its last object.
  return text.substr(start, text.find("\n### Calling close_r_file") - start);
}

/// The same for an object written after another one at its depth.
std::string second_object_of(const std::function<void()>& calls) {
  const std::string body = body_of([&] {
    wrt_r_complete_vector("first", dvector());
    calls();
  });
  // The empty first vector ends at the first blank line. What follows it starts with the ", " that
  // an object at the same depth needs.
  return body.substr(body.find("\n\n") + 2);
}

}  // namespace

TEST_F(RWriter, FramesTheFileAndSeparatesItsObjects) {
  open_r_file("ex.rdat", 0);
  open_r_info_list("info", false);
  wrt_r_item("title", "Black bear");
  wrt_r_item("n", 3);
  close_r_info_list();
  open_r_vector("like");
  wrt_r_item("lk.val", 12.5);
  wrt_r_item("w", 1.0);
  close_r_vector();
  open_r_matrix("M");
  // The matrix holds 1, 2 in its first row and 3, 4 in its second. R stores matrices by column,
  // hence the order 1, 3, 2, 4 in the file.
  wrt_r_matrix(counting_matrix<dmatrix>(1, 2, 1, 2), 1, 1, false, dum_matrix);
  close_r_matrix();
  EXPECT_EQ(support::stdout_of(close_r_file), "");

  EXPECT_EQ(support::read_file("ex.rdat"),
            "### This file written with VARO2R version 1.11\n"
            "### Read into R or S with x=dget('ex.rdat')\n\n"
            "structure(list(\n\n"
            "info = structure(list(\ntitle = \"Black bear\",\nn = 3),\n.Names = c(\"title\", \"n\"))\n\n"
            ", like = structure(c(\n12.5,\n1),\n.Names = c(\"lk.val\", \"w\"))\n\n"
            ", M = structure(c(\n1, 3, \n2, 4),\n.Dim = c(2,2),\n"
            ".Dimnames = list(\nc(\"1\", \"2\"), \nc(\"1\", \"2\")))\n\n\n"
            "### Calling close_r_file -- last call in program.\n),\n\n"
            ".Names = c(\"info\", \"like\", \"M\"))");
  EXPECT_EQ(support::read_file("varo2r.log"), clean_log);
}

TEST_F(RWriter, StampsAnInfoListWithTheDate) {
  const std::string body = body_of([] {
    open_r_info_list("info", true);
    wrt_r_item("n", 3);
    close_r_info_list();
  });
  std::tm stamp{};
  // strptime returns the first character it did not parse, or null when the text does not fit, so
  // the next assertion checks the form of the date and the rest of the list together.
  const char* const rest = strptime(body.c_str(), "info = structure(list(\ndate = \"%A, %d %b %Y at %T", &stamp);
  ASSERT_STREQ(rest, "\",\nn = 3),\n.Names = c(\"date\", \"n\"))\n\n");
  // The text does not tell whether summer time holds, so mktime has to find out. In the hour that
  // occurs twice it may choose wrongly by 3600 seconds, which the tolerance of 4000 covers.
  stamp.tm_isdst = -1;
  EXPECT_NEAR(std::difftime(std::time(nullptr), std::mktime(&stamp)), 0, 4000);  // Clocks may change by an hour.
}

TEST_F(RWriter, LaysOutVectorsMatricesAndLists) {
  // Values, names and mask start at indices 1, 0 and 5, so they must be matched by position. The
  // mask's 2 shows that a value other than 1 also turns an element into NA.
  EXPECT_EQ(second_object_of([] {
              wrt_r_complete_vector("N", vector_from<dvector>(1, {1.5, 2, 3}),
                                    vector_from<ivector>(0, {1980, 1981, 1982}), true,
                                    vector_from<ivector>(5, {0, 0, 2}));
            }),
            ", N = structure(c(\n1.5, 2, NA),\n.Names = c(1980, 1981, 1982))\n\n");

  EXPECT_EQ(body_of([] {
              open_r_matrix("A");
              wrt_r_matrix(counting_matrix<imatrix>(1, 2, 1, 3), 1, 2);
              // The range 1 to 9 by 3 gives the three values 1, 4 and 7, as many as there are
              // columns. Asking must not use up the turn, since the column names are supplied in
              // the next call.
              EXPECT_EQ(check_rownames(1, 9, 3), "col");
              wrt_r_namevector(vector_from<ivector>(1, {10, 20, 30}), 0, 0);
              close_r_matrix();
            }),
            "A = structure(c(\n1, 4, \n2, 5, \n3, 6),\n.Dim = c(2,3),\n"
            ".Dimnames = list(\nc(\"1\", \"2\"), \nc(\"10\", \"20\", \"30\")))\n\n");

  const auto write_list = [] {
    open_r_list("L");
    open_r_info_list("a", false);
    wrt_r_item("x", 1);
    close_r_info_list();
    close_r_list();
  };
  const std::string list =
      "L = structure(list(\n\na = structure(list(\nx = 1),\n.Names = c(\"x\"))\n\n), .Names = c(\"a\"))\n\n";
  // Writing the list twice shows that the names collected for the first one do not leak into the
  // second.
  EXPECT_EQ(body_of([&] { write_list(), write_list(); }), list + ", " + list);
}

TEST_F(RWriter, LaysOutADataFrameWithEachKindOfRowNames) {
  // Indexed by the option: c(NA, 3) is R's compact form for three automatic row names, then come
  // the frame's own indices as text, then the names supplied by the test.
  const std::string row_names[] = {"c(NA, 3)", R"(c("1", "2", "3"))", R"(c("1990", "1991", "1992"))"};
  for (int option = 0; option <= 2; ++option) {
    const std::string body = second_object_of([&] {
      open_r_df("food", 1, 3, option);
      if (option == 2) wrt_r_namevector(1990, 1992, 1);
      wrt_r_df_col("year", 1990, 1992, 1);
      wrt_r_df_col("food.ob", vector_from<dvector>(1, {0.5, 1.25, 2}));
      close_r_df();
    });
    EXPECT_EQ(body,
              ", food = structure(list(\nyear = c(1990, 1991, 1992),\nfood.ob = c(0.5, 1.25, 2)),\n"
              ".Names = c(\"year\", \"food.ob\"),\nrow.names = " +
                  row_names[option] + ",\nclass = \"data.frame\")\n\n");
  }
}

// Three digits turn 1234.5678 into 1.235e+03 but leave the integer whole. The second file asks for
// 0 digits and must still look the same, so 0 keeps the earlier setting.
TEST_F(RWriter, KeepsScientificNotationForDoublesOnlyAndForLaterFiles) {
  const auto write = [] {
    wrt_r_complete_vector("d", vector_from<dvector>(1, {1234.5678}));
    wrt_r_complete_vector("i", vector_from<ivector>(1, {123456789}));
  };
  const std::string wanted =
      "d = structure(c(\n1.235e+03),\n.Names = NULL)\n\n, i = structure(c(\n123456789),\n.Names = NULL)\n\n";
  EXPECT_EQ(body_of(write, 3), wanted);
  EXPECT_EQ(body_of(write, 0), wanted);
}

TEST_F(RWriter, PutsBackticksOnlyAroundNamesThatNeedThem) {
  const auto is_tagged = [](const char* name, const std::string& tag) {
    // rfind with position 0 looks at the start of the body alone, so this tests a prefix.
    return body_of([&] { wrt_r_complete_vector(name, dvector()); }).rfind(tag + " = ", 0) == 0;
  };
  // R is case-sensitive and reserves whole words, so Null and iffy are ordinary names although
  // NULL and if are not. Below, .5 would read as a number, and in and NA are reserved.
  for (const char* name : {"a", ".", ".a1", "x_1.y", "Null", "iffy"}) EXPECT_TRUE(is_tagged(name, name)) << name;
  for (const char* name : {"7", ".5", "_a", "a b", "a-b", "in", "NA"}) {
    EXPECT_TRUE(is_tagged(name, '`' + std::string(name) + '`')) << name;
  }
}

TEST_F(RWriter, AppliesTheMissingValueCodeOnlyWhenGivenOne) {
  // An empty pack leaves the code argument out of the call, which is different from passing some
  // number as the code.
  const auto written = [](double x, auto... code) {
    open_r_file("out", 0, code...);
    wrt_r_complete_vector("v", vector_from<dvector>(1, {x}));
    close_r_file();
    // Five header lines and the line that opens the vector come first, so index 6 is the line with
    // the value.
    return support::lines_of(support::read_file("out")).at(6);
  };
  // The match has a tolerance: -99999.04 counts as the code -99999, while -99999.06 does not and
  // appears as -99999.1. Without a code even -99999 stays a number, and NaN must not match a code
  // of 0.
  EXPECT_EQ(written(-99999.04, -99999), "NA),");
  EXPECT_EQ(written(-99999.06, -99999), "-99999.1),");
  EXPECT_EQ(written(-99999), "-99999),");
  EXPECT_EQ(written(-9999999, -9999999), "NA),");
  EXPECT_EQ(written(std::nan(""), 0), "NaN),");
}

TEST(Convert, GivesAnIntAsAnyKindOfText) {
  EXPECT_STREQ(convert<char*>(-3), "-3");
  EXPECT_EQ(convert<std::string>(1980), "1980");
  EXPECT_STREQ(convert<adstring>(1980), "1980");
}
