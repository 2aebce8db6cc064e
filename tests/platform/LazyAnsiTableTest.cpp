// The table filled as text needs it against the table built whole from the
// same converter: every byte, every pair and every code unit, asked in both
// orders (decoding first, and encoding first while no pair has been asked).
// A small made-up code page holds every case the encode rules tell apart; on
// Windows the same comparison runs on the system's ANSI code page, whatever
// it is, and through AnsiToUtf16 and Utf16ToAnsi.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/codepage/AnsiTable.h"
#include "platform/codepage/LazyAnsiTable.h"
#include "platform/Platform.h"
#ifdef _WIN32
#include "platform/CodePage_win32.h"
#endif

namespace {

using platform::ansi::AnsiTable;
using platform::ansi::kInvalid;
using platform::ansi::kLead;
using platform::ansi::kNone;
using platform::ansi::LazyAnsiTable;

// Lead bytes 81-84 (84 leads nothing); FD and FE both decode to U+FFFF;
// the pairs and characters commented below are the encode rules' cases.
struct MadeUpCodePage {
  int* asked = nullptr;  // counts the questions, when set

  void Count() const {
    if (asked) ++*asked;
  }

  std::int32_t Single(unsigned char b) const {
    Count();
    if (b < 0x80) return b;
    if (b >= 0x81 && b <= 0x84) return kLead;
    if (b == 0xA1) return 0xFF61;
    if (b == 0xA2) return 0x3042;
    if (b == 0xA3) return 0x2261;
    if (b == 0xFD || b == 0xFE) return 0xFFFF;
    return kInvalid;
  }

  std::uint16_t Pair(unsigned char lead, unsigned char trail) const {
    Count();
    switch ((lead << 8) | trail) {
      case 0x82A0: return 0x3042;                 // also the single byte A2
      case 0x81E6: case 0x835B: return 0x2235;    // twice; the converter names neither
      case 0x8190: case 0x8391: return 0x2261;    // also the single byte A3; the converter names none
      case 0x8161: case 0x8361: return 0x2160;    // twice; the converter prefers the later
      case 0x8360: return 0x00A5;                 // decodes, but the converter cannot write it
      default: break;
    }
    if (lead == 0x84 || trail < 0x40 || trail == 0x7F || trail > 0xFC) return kNone;
    return static_cast<std::uint16_t>(0x4E00 + (lead - 0x81) * 0xC0 + (trail - 0x40));
  }

  std::uint16_t Preferred(char16_t c) const {
    Count();
    switch (c) {
      case 0x3042: return 0x82A0;
      case 0x2235: return 0x8140;  // a pair that decodes to something else
      case 0x2261: case 0x00A5: return kNone;
      case 0x2160: return 0x8361;
      case 0x00E9: return 'e';     // a look-alike ("best fit")
      case 0xFFFF: return 0x8400;  // a pair that maps to nothing
      case 0xFF61: return 0xA1;
      default: break;
    }
    if (c < 0x80) return c;
    const int i = c - 0x4E00;
    if (i < 0 || i >= 3 * 0xC0) return kNone;
    return static_cast<std::uint16_t>(((0x81 + i / 0xC0) << 8) | (0x40 + i % 0xC0));
  }
};

// Lookups that differ, each named by its input (at most ten reported).
class Differences {
 public:
  ~Differences() { EXPECT_EQ(count_, 0) << "lookups that differ from the full table"; }
  void Check(bool same, const std::string& what) {
    if (!same && ++count_ <= 10) ADD_FAILURE() << what;
  }

 private:
  int count_ = 0;
};

std::string Hex(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(v));
  return buf;
}

template <typename Lazy>
void CompareDecode(const AnsiTable& full, const Lazy& lazy) {
  Differences d;
  for (int b = 0; b < 256; ++b) {
    d.Check(lazy.Single(static_cast<unsigned char>(b)) == full.Single(static_cast<unsigned char>(b)), "byte " + Hex(b));
  }
  for (int seq = 0; seq < 0x10000; ++seq) {
    const auto lead = static_cast<unsigned char>(seq >> 8);
    const auto trail = static_cast<unsigned char>(seq & 0xFF);
    const std::uint16_t got = lazy.Pair(lead, trail);
    d.Check(got == full.Pair(lead, trail), "pair " + Hex(seq) + ": " + Hex(got) + ", full " + Hex(full.Pair(lead, trail)));
  }
}

// Encodable code units first, in order, then the rest.
template <typename Lazy>
void CompareEncode(const AnsiTable& full, const Lazy& lazy) {
  Differences d;
  for (int pass = 0; pass < 2; ++pass) {
    for (int c = 0; c < 0x10000; ++c) {
      const std::uint16_t want = full.EncodeUnit(static_cast<char16_t>(c));
      if ((want == kNone) != (pass == 1)) continue;
      const std::uint16_t got = lazy.EncodeUnit(static_cast<char16_t>(c));
      d.Check(got == want, "U+" + Hex(c) + ": " + Hex(got) + ", full " + Hex(want));
    }
  }
}

template <typename Source>
void CompareBothOrders(const Source& source) {
  const AnsiTable full = platform::ansi::BuildTable(source);
  {
    SCOPED_TRACE("decoding first");
    const LazyAnsiTable<Source> lazy(source);
    CompareDecode(full, lazy);
    CompareEncode(full, lazy);
  }
  {
    SCOPED_TRACE("encoding first");
    const LazyAnsiTable<Source> lazy(source);
    CompareEncode(full, lazy);
    CompareDecode(full, lazy);
  }
}

TEST(LazyAnsiTable, MadeUpCodePageAsTheFullBuild) {
  // What the encode rules give, in both tables, so the comparison covers each case.
  struct Case {
    char16_t c;
    std::uint16_t seq;
  };
  const Case cases[] = {
      {u'A', 0x41},
      {u'\u3042', 0x82A0},  // the converter's pair over the earlier single byte
      {u'\u2160', 0x8361},  // the converter's pair over the earlier pair
      {u'\u2235', 0x81E6},  // the converter's choice decodes to another: the first
      {u'\u2261', 0xA3},    // the converter names none: the first, single bytes before pairs
      {u'\u00A5', 0x8360},  // decodable though the converter cannot write it
      {u'\u00E9', kNone},   // only a look-alike
      {u'\uFFFF', 0xFD},    // an unmapped pair never counts as decoding to U+FFFF
      {u'\u4E00', 0x8140},
  };
  const MadeUpCodePage source;
  const AnsiTable full = platform::ansi::BuildTable(source);
  const LazyAnsiTable<MadeUpCodePage> lazy(source);
  for (const Case& k : cases) {
    EXPECT_EQ(Hex(full.EncodeUnit(k.c)), Hex(k.seq)) << "full table, U+" << Hex(k.c);
    EXPECT_EQ(Hex(lazy.EncodeUnit(k.c)), Hex(k.seq)) << "lazy table, U+" << Hex(k.c);
  }
  CompareBothOrders(source);
}

TEST(LazyAnsiTable, AsksOnlyWhatTheTextNeeds) {
  int asked = 0;
  const LazyAnsiTable<MadeUpCodePage> lazy(MadeUpCodePage{&asked});
  EXPECT_EQ(platform::ansi::EncodeWith(lazy, u"hq 1.5 \u3042"), "hq 1.5 \x82\xA0");
  EXPECT_EQ(platform::ansi::DecodeWith(lazy, "lc3 \x82\xA0\x81\x40"), u"lc3 \u3042\u4E00");
  // The 256 bytes, then one question per distinct character written (7) and
  // per distinct pair read (2).
  EXPECT_EQ(asked, 256 + 7 + 2);
}

#ifdef _WIN32
using platform::ansi::SystemCodePage;

TEST(SystemCodePage, LazyTableAsTheFullBuild) {
  if (platform::AnsiCodePage() == 65001) GTEST_SKIP() << "UTF-8 needs no table";
  SCOPED_TRACE("ANSI code page " + std::to_string(platform::AnsiCodePage()));
  CompareBothOrders(SystemCodePage{});
}

TEST(SystemCodePage, ThePlatformConvertsAsTheFullBuild) {
  if (platform::AnsiCodePage() == 65001) GTEST_SKIP() << "UTF-8 needs no table";
  const AnsiTable full = platform::ansi::BuildTable(SystemCodePage{});
  std::string bytes;
  for (int seq = 0; seq < 0x10000; ++seq) {
    bytes += static_cast<char>(seq >> 8);
    bytes += static_cast<char>(seq & 0xFF);
  }
  EXPECT_EQ(platform::AnsiToUtf16(bytes), platform::ansi::Decode(full, bytes)) << "every pair";
  std::u16string text;
  for (int c = 0; c < 0x10000; ++c) text += static_cast<char16_t>(c);
  EXPECT_EQ(platform::Utf16ToAnsi(text), platform::ansi::Encode(full, text)) << "every code unit";
}
#endif

}  // namespace
