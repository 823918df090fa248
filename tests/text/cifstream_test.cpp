/*
 * Checks a stream that takes fields, numbers and whole lines from a text file and passes over
 * comments, plus the number extraction that works on a standard stream. Most tests put a few bytes
 * into a file named "data" through file_of, open it and compare the fields, the state bits, the
 * counters and the remembered signature and comment with values worked out by hand. As file_of
 * reuses one name, a test finishes with one stream before it prepares the next.
 */
#include "text/cifstream.hpp"

#include <sstream>

#include "support/support.hpp"
#include "text/extract.hpp"

namespace {

using namespace std::string_literals;

const char* file_of(const std::string& bytes) {
  support::write_file("data", bytes);
  return "data";
}

std::string next_field(cifstream& in) {
  adstring field;
  in >> field;
  return field.c_str();
}

/// The number that a file of this text gives; -1, the target's earlier value, when the stream fails.
template <class T>
T number_in(const std::string& text) {
  cifstream in(file_of(text));
  T x = -1;
  in >> x;
  // An input that is itself -1 would be taken for a failure here, so no text in the tables may
  // give that number.
  EXPECT_EQ(in.fail(), x == -1) << text;
  return x;
}

}  // namespace

TEST(Cifstream, SkipsCommentsAlikeWithEitherLineEnd) {
  const std::string long_comment = "#" + std::string(99, 'c');
  for (const std::string end : {"\n", "\r\n"}) {
    std::string text;
    // The list mixes literals with long_comment, so c_str() is needed to give all its elements one
    // type.
    for (const std::string line : {"11", "# first", "", "\t# 98", "12 # 99", "13", long_comment.c_str(), "a b", "c"}) {
      text += line + end;
    }
    cifstream in(file_of(text));
    int a = 0, b = 0, c = 0;
    in >> a >> b >> c;
    // The 13 stands on the sixth line of the text but line is 4, so that counter is not the
    // physical line number.
    EXPECT_EQ(std::vector({a, b, c, in.line, in.field}), std::vector({11, 12, 13, 4, 1}));
    EXPECT_STREQ(in.signature(), "# first");
    EXPECT_STREQ(in.comment(), "# 99");
    line_adstring rest;
    in >> rest;
    EXPECT_STREQ(rest, "a b\nc\n");
    // The comment has 100 characters, of which the first 80 are kept.
    EXPECT_EQ(in.comment(), long_comment.substr(0, 80));
    EXPECT_TRUE(in.good());
  }
}

TEST(Cifstream, TakesTheCurrentLineAsSignatureWhenNoCommentHasPassed) {
  cifstream in(file_of("a title\r\n% note\n#5 % no line end"), std::ios::in, '%');
  EXPECT_STREQ(in.signature(), "a title");
  EXPECT_EQ(next_field(in), "#5");
  EXPECT_EQ(next_field(in), "");
  // Comments have passed by now, but the signature stays what it was.
  EXPECT_STREQ(in.signature(), "a title");
  EXPECT_STREQ(in.comment(), "% no line end");
  EXPECT_STREQ(in.get_file_name(), "data");
}

TEST(Cifstream, ConvertsTheStartOfAFieldOrLeavesTheTargetAlone) {
  // The number ends at the first character that cannot continue it, so -12.9 gives -12, and
  // 2147483648 fails because it is one more than a 32-bit int holds.
  const std::pair<const char*, int> ints[] = {{"007", 7},   {"000", 0}, {"-12.9", -12},     {"5#6", 5},
                                              {"0x1F", -1}, {"x", -1},  {"2147483648", -1}, {"", -1}};
  for (const auto& [text, wanted] : ints) EXPECT_EQ(number_in<int>(text), wanted) << text;

  // A true zero such as 0e-400 is accepted, while 1e-400 fails because it underflows to zero. The
  // subnormal 1e-310 can still be represented and passes.
  const std::pair<const char*, double> doubles[] = {{"1.5e3abc", 1500}, {"0x1F", 0},   {"0e-400", 0},
                                                    {"1e-310", 1e-310}, {"1e400", -1}, {"1e-400", -1},
                                                    {"nan", -1},        {"# 4", -1}};
  for (const auto& [text, wanted] : doubles) EXPECT_EQ(number_in<double>(text), wanted) << text;

  EXPECT_EQ(number_in<long>("0x1F"), 0);
  EXPECT_EQ(number_in<long long>("5000000000"), 5000000000);
  EXPECT_EQ(number_in<float>("1e39"), -1);
}

TEST(Cifstream, ReadsOnAfterAFailureButNoLongerSkipsComments) {
  cifstream in(file_of("oops # 3.5 # 4"));
  double x = 0;
  int n = 0;
  in >> x >> x;
  EXPECT_EQ(x, 3.5);
  // The failbit stays set even though 3.5 has just been read, so only the target shows that a
  // later read worked.
  EXPECT_EQ(in.rdstate(), std::ios::failbit);
  in >> n;
  EXPECT_EQ(n, 0);
  in >> n >> n;
  EXPECT_EQ(n, 4);
  EXPECT_EQ(in.rdstate(), std::ios::failbit | std::ios::eofbit);
}

TEST(Cifstream, GetlineLosesNoCharacterAtAFullBuffer) {
  cifstream in(file_of("# skipped\nabcde f\r\ng;h"));
  // The 4 passed to getline counts characters without the terminating null, hence a buffer of 5.
  // What does not fit, "e f", stays for the next call.
  char buffer[5];
  for (const char* wanted : {"abcd", "e f"}) {
    in.getline(buffer, 4, '\n');
    EXPECT_STREQ(buffer, wanted);
  }
  for (const char* wanted : {"g", "h", ""}) {
    in.getline(buffer, 4, ';');
    EXPECT_STREQ(buffer, wanted);
  }
}

TEST(Cifstream, SurvivesHostileFiles) {
  for (const char* name : {"missing", "."}) {
    cifstream in(name);
    EXPECT_TRUE(in.fail()) << name;
    EXPECT_EQ(next_field(in), "");
    EXPECT_STREQ(in.signature(), "");
  }

  // Of the 8002 letters, 7999 and a null fill the buffer, and the other three come back as the
  // next field. The s suffix keeps the embedded nulls, at which c_str() makes a field appear to
  // end: "7\0\0" and 8 compare as "7".
  cifstream in(file_of(std::string(8002, 'x') + " \xff\xfe 7\0\0008 \0 9"s));
  std::vector<char> buffer(8000);
  in >> buffer.data();
  EXPECT_EQ(buffer.data(), std::string(7999, 'x'));
  for (const char* wanted : {"xxx", "\xff\xfe", "7", "", "9"}) EXPECT_EQ(next_field(in), wanted);
}

TEST(Cifstream, IsTheOnlyStreamThatReadsAString) {
  // The trailing return type makes an unsupported >> a failed substitution, which is_invocable can
  // report, and not a compile error.
  const auto read = [](auto& in, adstring& s) -> decltype(in >> s) { return in >> s; };
  static_assert(std::is_invocable_v<decltype(read), cifstream&, adstring&>);
  static_assert(!std::is_invocable_v<decltype(read), std::ifstream&, adstring&>);
}

TEST(Extract, LeavesTheTargetAloneOnFailure) {
  std::istringstream in("2.5 x");
  double x = 0;
  EXPECT_TRUE(varo::extract(in, x));
  EXPECT_FALSE(varo::extract(in, x));
  EXPECT_EQ(x, 2.5);
}
