/*
 * Checks reading and writing of arrays as formatted text, as commented data files, as raw doubles
 * and as vectors built from a string. Elements are numbered or listed first, sent through a stream
 * and compared with exact text or values. The file tests write their own input in the working
 * directory before they open it.
 */
#include "arrays/io.hpp"

#include <iomanip>
#include <sstream>

#include "arrays/contents.hpp"
#include "support/support.hpp"

using namespace support;

namespace {

template <class Array>
std::string text_of(const Array& array, int width = 0) {
  // The closing bar makes trailing blanks and line ends visible in the expected text.
  std::ostringstream out;
  out << std::setw(width) << array << '|';
  return out.str();
}

}  // namespace

TEST(TextOutput, PutsABlankBeforeEachElementAndKeepsTheWidth) {
  const dvector v = vector_of(1, {1, 2.5, 3});
  EXPECT_EQ(text_of(v), " 1 2.5 3|");
  // The width applies to each element, not just the first, and the separating blank comes on top
  // of it: "1" takes five places at width 4.
  EXPECT_EQ(text_of(v, 4), "    1  2.5    3|");
  EXPECT_EQ(text_of(ivector(v), 2), "  1  2  3 |");
  // Row 2 has the bounds 1:0 and no elements, but still takes a line of its own.
  EXPECT_EQ(text_of(number_elements(dmatrix(1, 3, 1, vector_of<ivector>(1, {2, 0, 1}))), 2), "  1  2\n\n  3|");
  EXPECT_EQ(text_of(number_elements(imatrix(1, 2, 1, 2))), " 1 2\n 3 4|");
  EXPECT_EQ(text_of(number_elements(d3_array(1, 2, 1, 2, 1, 1))), " 1\n 2\n 3\n 4|");
  EXPECT_EQ(text_of(imatrix()), "|");
}

TEST(TextInput, LeavesWhatItCannotRead) {
  const dmatrix m = number_elements(dmatrix(1, 2, 1, 2));
  // Reading ends at the x: the first two elements become -1 and 20, the others keep 3 and 4, and
  // the 7 is not reached.
  std::istringstream in("-1\n 2e1 x 7");
  EXPECT_TRUE((in >> m).fail());
  EXPECT_EQ(elements(m), (numbers{-1, 20, 3, 4}));
}

TEST(DataFileInput, FollowsRaggedBoundsAndSkipsCommentsAndUnallocatedParts) {
  write_file("data", "# head\n1 2 # tail\n3\n\t# more\n4.5 007 8 9");
  // The number of columns follows the outermost index: 3, 0 and 1, so four numbers are taken. The
  // next two go to ints and the last to longs, while the unallocated arrays between them take
  // none.
  const d5_array reals(1, 3, 1, 1, 1, 1, 1, 1, 1, vector_of<ivector>(1, {3, 0, 1}));
  const i4_array ints(1, 2, 1, 1, 1, 1, 1, 1);
  const lvector longs(0, 0);
  cifstream in("data");
  EXPECT_FALSE((in >> reals >> dvector() >> d3_array() >> ints >> longs).fail());
  EXPECT_EQ(elements(reals), (numbers{1, 2, 3, 4.5}));
  EXPECT_EQ(elements(ints), (numbers{7, 8}));
  EXPECT_EQ(longs(0), 9);
}

TEST(UnformattedFiles, HoldTheDoublesAndNothingElse) {
  const d3_array written = number_elements(d3_array(1, 2, 1, vector_of<ivector>(1, {1, 2}), 0, 0));
  uostream("file") << written << vector_of(5, {-0.5});
  // The length is given because the text contains zero bytes, at which a C string would end. Four
  // doubles of 8 bytes make 32.
  EXPECT_EQ(read_file("file"), std::string("\0\0\0\0\0\0\xf0\x3f"
                                           "\0\0\0\0\0\0\x00\x40"
                                           "\0\0\0\0\0\0\x08\x40"
                                           "\0\0\0\0\0\0\xe0\xbf",
                                           32));
  // Has another shape than the arrays written but as many elements; the file holds no bounds, so
  // the four numbers simply fill it in order.
  const d3_array read(1, 2, 1, 1, 1, 2);
  uistream in("file");
  EXPECT_TRUE((in >> read).good());
  EXPECT_EQ(elements(read), (numbers{1, 2, 3, -0.5}));

  // Six elements are wanted and the file holds four.
  EXPECT_STOPS(uistream("file") >> dmatrix(1, 3, 1, 2), 1, " Error in dmatrix read\n");
  EXPECT_STOPS(uostream("no-folder/file") << written, 1, " Error in dmatrix write\n");
}

TEST(VectorFromText, CountsItsElementsByCommas) {
  // One more element than commas: blanks alone leave a single element, and the two commas of
  // "{1,2,}" make three, the last repeating the 2. A lone minus sign and a number too small for a
  // double both give 0.
  const std::pair<const char*, numbers> cases[] = {{"{.90,.95, .975}", {0.9, 0.95, 0.975}},
                                                   {"{1e-3 1e-5 1e-8}", {0.001}},
                                                   {"{1,2,}", {1, 2, 2}},
                                                   {"{1.5;,-}", {1.5, 0}},
                                                   {"{1e100,1e-999}", {1e100, 0}}};
  for (const auto& [text, values] : cases) {
    EXPECT_EQ(elements(dvector(text)), values) << text;
    EXPECT_EQ(dvector(text).indexmin(), 1);
  }
}

TEST(VectorFromText, ReadsAFileToItsLastNumber) {
  write_file("values", "1\n2.5 3");
  EXPECT_EQ(elements(dvector("values")), (numbers{1, 2.5, 3}));
  write_file("empty", "");
  // An empty file gives an allocated vector without elements, not an unallocated one.
  EXPECT_EQ(outline(dvector("empty")), "1:0");
}

TEST(VectorFromText, FaultsStopTheRun) {
  write_file("word", "1 2abcdef\n");
  write_file("huge", "-1e999\n");
  const std::pair<const char*, const char*> cases[] = {
      {"{1", "Unbalanced braces in dvector::dvector(const char * s)\n{1\n"},
      {"{1}{2}", "Only one level of braces allowed in dvector::dvector(const char * s)\n{1}{2}\n"},
      {"{1,2x}",
       "Error decoding field  in dvector::dvector(char * filename) \nError occurred at element 2\n"
       "Offending characters start with 2x\n"},
      {"{}", "Error decoding field  in dvector::dvector(char * filename) \nError occurred at element 1\n"},
      {"{1e999}", "Overflow Error decoding field  in dvector::dvector(char * ) \nError occurred at element 1\n"},
      {"absent", "Error opening file absent in dvector constructor dvector::dvector(char * filename)\n"},
      {".", "Error reading file . in dvector constructor dvector::dvector(char * filename)\n"},
      {"word",
       "Error decoding field word in dvector::dvector(char * filename) \nError occurred at element 2\n"
       "Offending characters start with abcd\n"},
      {"huge", "Overflow Error decoding field huge in dvector::dvector(char * filename) \n"}};
  // Braces are needed because, as a statement, dvector(text) would declare a variable named text.
  for (const auto& [text, message] : cases) EXPECT_STOPS(dvector{text}, 1, message);
}
