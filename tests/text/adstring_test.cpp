/*
 * Tests the string class, the list that links its copies, arrays of strings and the directory
 * functions. Copies of a string or array share one text, so many tests change one object and look
 * at another. Comparing mem_count before and after an inner scope shows that the last owner frees
 * the storage. Bad indices are tested in child processes where they end the program.
 */
#include "text/adstring.hpp"

#include <climits>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>

#include "base/hooks.hpp"
#include "support/support.hpp"
#include "text/adstring_array.hpp"
#include "text/directories.hpp"
#include "text/mem.hpp"

TEST(Clist, CountsItsMembersAsTheyComeAndGo) {
  clist a;
  EXPECT_EQ(a.length(0), 1);
  auto b = std::make_unique<clist>(a);
  const clist c(*b);
  // The argument is a limit: three members pass with 3, but with 2 the answer is -1.
  EXPECT_EQ(a.length(3), 3);
  EXPECT_EQ(a.length(2), -1);
  EXPECT_EQ(c.prev(), b.get());
  // Removing the middle member must join its neighbours, so c then follows a.
  b.reset();
  EXPECT_EQ(c.prev(), &a);
  EXPECT_EQ(c.length(9), 2);
}

TEST(Adstring, CopiesShareEveryChangeAndTheLastFreesTheText) {
  const int blocks = mem_count;
  {
    auto first = std::make_unique<adstring>("one");
    adstring copy(*first), other("two");
    // Assignment changes the shared text and does not join the other string's group. Thus first
    // also becomes "two", while the later "fold" reaches other alone.
    copy = other;
    other += "fold";
    EXPECT_STREQ(*first, "two");
    *first += 's';
    (*first)(1) = 'T';
    first.reset();
    EXPECT_STREQ(copy, "Twos");
    EXPECT_STREQ(other, "twofold");
  }
  EXPECT_EQ(mem_count, blocks);
}

TEST(Adstring, AppendsInPlaceWhileThereIsRoomAndMayBeItsOwnSource) {
  // The range 1 to 5 reserves five characters but the text is empty. Four characters still fit;
  // doubling them to eight needs a new buffer, with the old text as its source.
  adstring s(1, 5);
  EXPECT_EQ(s.size(), 0u);
  s += "ab";
  s += s;
  EXPECT_STREQ(s, "abab");
  EXPECT_EQ(s.buff_size(), 5u);
  s += s;
  EXPECT_EQ(s.buff_size(), 8u);
  s.realloc(s);
  // The source lies inside the string's own buffer: from offset 5 of "abababab" the text is "bab",
  // which must be copied before the old buffer goes.
  s.realloc(s.c_str() + 5);
  EXPECT_STREQ(s, "bab");
  EXPECT_EQ(adstring(1, -3).buff_size(), 0u);
  EXPECT_STREQ(adstring(nullptr), "");
}

TEST(Adstring, JoinsComparesAndSearchesTexts) {
  adstring s = "cd";
  // A modifiable array can select other overloads than a literal does, so both kinds are compared.
  char same[] = "cd";
  EXPECT_STREQ("a" + ('b' + s) + 'e' + "f" + s + same, "abcdefcdcd");
  EXPECT_TRUE(s == same && same == s && s == "cd" && s == adstring("cd"));
  EXPECT_FALSE(s != same || "cd" != s || s != adstring("cd") || s == "c");

  const adstring text = "abcdef";
  EXPECT_STREQ(text(3, 5), "cde");
  // Positions count from 1, and 0 means not found. An empty piece is found at 1, except in an
  // empty string.
  EXPECT_EQ(pos(s, text), 3);
  EXPECT_EQ(text.pos("x"), 0);
  EXPECT_EQ(text.pos(""), 1);
  EXPECT_EQ(adstring().pos(""), 0);

  std::ostringstream out;
  // The width applies to the first character, not to the whole text: c is padded to three places
  // and d follows, which makes four.
  out << std::setw(3) << s;
  EXPECT_EQ(out.str(), "  cd");
}

TEST(Adstring, FormatsNumbers) {
  // INT_MIN has no positive counterpart in an int, so plain negation would overflow. A last
  // argument of -1 selects exponent notation: a width of 10 leaves room for 1.234e+03, whereas 3
  // is too narrow and is exceeded. Of 20 decimals asked for, 11 appear.
  const std::pair<adstring, const char*> cases[] = {
      {str(0), "0"},
      {str(305), "305"},
      {str(INT_MIN), "-2147483648"},
      {itoa(6, 2), "110"},
      {str(3.14159, 5, 2), "   3.14"},
      {str(-2.5, 3, 1), " -2.5"},
      {str(0.5, 1, 20), "0.50000000000"},
      {str(INFINITY, 3, 1), " inf"},
      {str(1234.5, 10, -1), " 1.234e+03"},
      {str(-2.0, 3, -1), "-2.000000e+00"},
  };
  for (const auto& [made, wanted] : cases) EXPECT_STREQ(made, wanted);
  // 1e300 has 301 digits before the point; the point and two decimals make 304.
  EXPECT_EQ(str(1e300, 1, 2).size(), 304u);
}

TEST(Adstring, BadIndicesEndTheProcessWithoutTheExitHook) {
  adstring s = "abcde";
  const std::string report = "(const int)\nIndex value was 6 The size of this adstring is 5\n";
  // The hook would end the child with 9, so status 1 proves that it was bypassed. It is set in the
  // child process and does not affect later tests.
  EXPECT_STOPS(
      ad_exit = [](int) { std::exit(9); }; s(6), 1, report);
  EXPECT_STOPS(s(0, 9), 1, "First index out of bounds in adstring::operator () (int,int)\nIndex value was 0 ");
  EXPECT_STOPS(s(1, 9), 1, "Second index out of bounds in adstring::operator () (int,int)\nIndex value was 9 ");
  EXPECT_STOPS(s(2, 1), 1, "or equal to second index in adstring::operator () (int,int)\nIndex value was 2 ");
  EXPECT_STOPS(adstring(0, 3), 1, "minimum index for adstring must equal 1\n");

  // Square brackets report the same error but go on, and the assignment must not touch the text.
  EXPECT_TRUE(support::contains(support::stderr_of([&] { s[6] = 'x'; }), report));
  EXPECT_STREQ(s, "abcde");
}

TEST(AdstringArray, CopiesShareTheElementsUntilOneIsAllocatedAnew) {
  const int blocks = mem_count;
  {
    auto first = std::make_unique<adstring_array>(-1, 1);
    const adstring_array copy(*first);
    (*first)[-1] = "low";
    // Allocating anew detaches this array from the shared elements, so the copy keeps "low" and
    // outlives the first array.
    first->allocate(3, 3);
    EXPECT_STREQ((*first)(3), "");
    first.reset();
    EXPECT_STREQ(copy(-1), "low");
    EXPECT_STREQ(copy[1], "");
  }
  EXPECT_EQ(mem_count, blocks);
}

TEST(AdstringArray, TestsItsBounds) {
  adstring_array a(1, 5);
  EXPECT_STOPS(a[0], 1, "too low in adstring& operator [] (int i)\nvalue was 0 minimum valid index is 1\n");
  EXPECT_STOPS(a(6), 1, "too high in adstring& operator [] (int i)\nvalue was 6 maximum valid index is 5\n");
  EXPECT_STOPS(adstring_array()[1], 1, "trying to acess unallocated adstring array");
  EXPECT_STOPS(a.allocate(1, 0), 1, "max must be >= min");
}

TEST(Directories, AreMadeEnteredAndNamedAtAnyLength) {
  const std::string name(150, 'd');
  const std::filesystem::path start = std::filesystem::current_path();
  support::write_file("file", "");
  EXPECT_FALSE(ad_chdir(name.c_str()));
  EXPECT_TRUE(make_sub_directory(name.c_str()));
  // An existing directory counts as success here, whereas ad_mkdir fails on it. A regular file of
  // that name is a failure.
  EXPECT_EQ(make_sub_directory(name.c_str()), 1);
  EXPECT_FALSE(ad_mkdir(name.c_str()));
  EXPECT_FALSE(make_sub_directory("file"));
  ASSERT_TRUE(ad_chdir(name.c_str()));
  // The string is const, yet ad_getcd fills it, and the full path is longer than the 150
  // characters of the name.
  const adstring here;
  ad_getcd(here);
  EXPECT_EQ(here.c_str(), start / name);
}
