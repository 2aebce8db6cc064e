// Hostile and broken files: the reader never crashes, never reads past its
// buffers and leaves a model whose index and layer state can be trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ExchangeTestUtil.h"

namespace {

struct Blob {
  // A std::string rather than a pointer, because several inputs hold NUL bytes that would end a C
  // string early.
  const char* name;
  std::string bytes;
};

// The array reference keeps the literal's full size, so embedded NULs survive; N - 1 drops just
// the terminator the compiler adds. Building the string from a plain pointer would stop at the
// first NUL.
template <std::size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string Binary(std::size_t n) {
  std::string out(n, '\0');
  unsigned x = 12345;
  for (auto& c : out) {
    // A fixed seed and wrapping unsigned arithmetic give the same noise on each run, so a failure
    // can be repeated.
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return out;
}

TEST(BadInput, NeverBreaksTheModel) {
  // Some literals are split in two because an escape takes in the digits after it: "\0" directly
  // followed by 2 would become the single character \02, and "\xBF" followed by c would read on as
  // hex digits.
  const Blob blobs[] = {
      {"empty", ""},
      {"only a UTF-8 mark", "\xEF\xBB\xBF"},
      {"only a UTF-16 mark", "\xFF\xFE"},
      {"binary", Binary(200000)},
      {"NUL bytes", Bytes("10\0 20 30 40\r\n\0\0\0\r\nci 0\0 0 5")},
      {"invalid UTF-8", "\xEF\xBB\xBF" "ch 1 2 3 4 \"\xC3\x28\xFF\xE2\x82\r\n\xF0\x9F\x98\r\n10 20 30 40\xE2"},
      {"odd-length UTF-16", Bytes("\xFF\xFE" "1\0 \0" "2\0 \0" "3\0 \0" "4\0\r")},
      {"truncated CP932 pair", "ch 1 2 3 4 \"\x93"},
      {"CP932 lead byte before the line end", "ch 1 2 3 4 \"\x93\r\n10 20 30 40\r\n"},
      {"a line of megabytes", Repeat("1 ", 3000000) + "\r\n10 20 30 40"},
      {"a text of megabytes", "ch 1 2 10 0 \"" + Repeat("x", 4000000)},
      {"huge and strange numbers", "1e400 -1e400 nan inf\r\nci 1e999999 0 1E-5000\r\nhp1 1e400 nan\r\n"},
      {"numbers out of range", "lc99999999999\r\nhp99999999999 1 2\r\nhp-1 1 2\r\ncn99999999999\r\nch 1 2 3 4 \"x\r\n"},
      {"layer digits and names", "lgZZ 1\r\nly\xFF 2\r\nlgn\r\nlyn\r\nlgF\r\nlyF 9\r\nlynlast\r\n"},
      {"many hrgb values", "hrgb" + Repeat(" 1", 5000)},
      {"dimension never closed", "msg\r\nmsg\r\n0 0 1 1\r\nmsg\r\ncs 1 2 3 4 \"x\r\ncs 1 2 3 4 \"y\r\n"},
      {"line ends only", "\r\r\n\n\r\n\r"},
      {"many polyline groups", Repeat("pl\r\n0 0 1 1\r\n", 2000)},
      {"many indicated points", Repeat("hp7ln 1 2\r\n", 3000)},
      {"quote and equals everywhere", "\"\"\"\r\n===\r\n=\"= 1 2 3\r\nfile=\r\nhhp\r\nhhpln\r\nhp 1 2\r\n"},
  };
  for (const Blob& b : blobs) {
    SCOPED_TRACE(b.name);
    TJGdata m;
    xtest::ReadBytesInto(m, b.bytes, "exchange-bad");
    EXPECT_TRUE(xtest::IndexConsistent(m));
    // The bound equals the number of hp7ln records in the input with many indicated points, so it
    // leaves room for one point per record.
    EXPECT_LE(m.IPointN, 3000);
    // The model stays usable for the writer.
    m.S_Init();
    // Writing each stored entity back follows the index into the lists, so a bad position left by
    // the reader would show up here as well.
    m.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_GE(m.t_MemN, 0);
  }
}

TEST(BadInput, SpecificOutcomes) {
  {
    SCOPED_TRACE("a line of megabytes keeps its first 400 tokens and is not a line entity");
    TJGdata m;
    xtest::ReadBytesInto(m, Repeat("1 ", 3000000) + "\r\n10 20 30 40", "exchange-bad");
    // Four equal tokens would describe a line without length in any case, so the x1 of 10 is what
    // shows that the record after the long one was still read.
    ASSERT_EQ(m.EntLineN, 1);
    EXPECT_EQ(m.EntLine[0].x1, 10.0);
  }
  {
    SCOPED_TRACE("1e400 overflows to infinity, nan is not a number");
    TJGdata m;
    xtest::ReadBytesInto(m, "1e400 -1e400 nan 2\r\n", "exchange-bad");
    ASSERT_EQ(m.EntLineN, 1);
    EXPECT_TRUE(std::isinf(m.EntLine[0].x1));
    // The nan is the third token. It reads as 0 but keeps its place, so the 2 after it still lands
    // in y2.
    EXPECT_EQ(m.EntLine[0].x2, 0.0);
    EXPECT_EQ(m.EntLine[0].y2, 2.0);
  }
  {
    SCOPED_TRACE("odd last byte of a UTF-16 file");
    TJGdata m;
    xtest::ReadBytesInto(m, Bytes("\xFF\xFE" "1\0 \0" "2\0 \0" "3\0 \0" "4\0" "5"), "exchange-bad");
    ASSERT_EQ(m.EntLineN, 1);
    EXPECT_EQ(m.EntLine[0].x2, 3.0);
    EXPECT_EQ(m.EntLine[0].y2, 0.0) << "4 followed by U+FFFD is not a number";
    // MojiCode stays false here even though the file begins with a UTF-16 mark.
    EXPECT_FALSE(m.MojiCode);
  }
}

}  // namespace
