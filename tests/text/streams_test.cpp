/*
 * Checks streams that write and read raw binary values, the stop that result_file adds when
 * writing fails, and the manipulators that choose a number's notation. Expected files are spelled
 * out byte by byte, so the format itself is pinned down and not just a round trip.
 */
#include <iomanip>
#include <sstream>

#include "base/result_file.hpp"
#include "support/support.hpp"
#include "text/manipulators.hpp"
#include "text/unformatted_streams.hpp"

using namespace std::string_literals;

TEST(UnformattedStreams, HoldLittleEndianValuesWithLongsOfFourBytes) {
  support::write_file("raw", "earlier contents, longer than what replaces them");
  // The temporary stream is destroyed at the end of the statement, which completes the file before
  // it is read. Despite the app mode the earlier contents are replaced, and the text literal adds
  // no bytes.
  uostream("raw", std::ios::app) << 1 << "no text" << 1.0 << short{-2} << -3L << 0xfffffffeUL << 1.0f << 'c';
  EXPECT_EQ(support::read_file("raw"),
            "\1\0\0\0"
            "\0\0\0\0\0\0\xf0\x3f"
            "\xfe\xff"
            "\xfd\xff\xff\xff"
            "\xfe\xff\xff\xff"
            "\0\0\x80\x3f"
            "c"s);

  int i = 0;
  double d = 0;
  short s = 0;
  long l = 0;
  unsigned long u = 0;
  uistream in("raw");
  EXPECT_TRUE(in >> i >> d >> s >> l >> u);
  in >> d;  // Five bytes are left.
  EXPECT_EQ(in.rdstate(), std::ios::failbit | std::ios::eofbit);
  EXPECT_EQ(std::tuple(i, d, s, l, u), std::tuple(1, 1.0, -2, -3, 0xfffffffeUL));
}

TEST(UnformattedStreams, ReportTroubleInTheirState) {
  int i = 0;
  EXPECT_TRUE(uistream("missing").fail());
  EXPECT_TRUE((uistream(".") >> i).fail());
  EXPECT_TRUE(uostream("no-folder/raw").fail());
  // The value 2147483648 does not fit a signed long stored in four bytes, so the stream fails.
  EXPECT_TRUE((uostream("raw") << (1L << 31)).fail());
  EXPECT_STOPS(varo::result_file<uostream>("/dev/full") << 1, 1, "Error trying to write file /dev/full");
}

TEST(UnformattedStreams, AppendAndOverwriteThroughOpen) {
  varo::result_file<uostream>("raw") << 'a' << 'b';
  varo::result_file<uostream>("raw", std::ios::app) << 'c';
  uostream out;
  // Opening with in as well keeps the contents, so that seekp(1) and one character replace just
  // the b.
  out.open("raw", std::ios::in | std::ios::binary);
  out.seekp(1);
  out << 'B';
  out.close();
  EXPECT_EQ(support::read_file("raw"), "aBc");
}

TEST(Manipulators, SetTheNotation) {
  std::ostringstream out;
  // Without a fixed or scientific notation the precision counts significant digits, giving 1.0;
  // with either it counts decimals, giving 1.00.
  out << std::setprecision(2) << setshowpoint() << 1.0 << ' ' << setscientific() << 1.0 << ' ' << setfixed() << 1.0;
  EXPECT_EQ(out.str(), "1.0 1.00e+00 1.00");
}
