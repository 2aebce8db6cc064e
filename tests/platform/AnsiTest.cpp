// ANSI code page conversions. kx52's host runs with code page 932 (Shift-JIS);
// these tests need it and are skipped on a Windows system set to another one.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"
#include "platform/Platform.h"

namespace {

using platform::AnsiToUtf16;
using platform::Utf16ToAnsi;

using testutil::Hex;

class Cp932 : public testing::Test {
 protected:
  void SetUp() override {
    if (platform::AnsiCodePage() != 932) GTEST_SKIP() << "ANSI code page is " << platform::AnsiCodePage();
  }
};

TEST(AnsiCodePage, IsShiftJisWhereTheHostRuns) {
#ifdef _WIN32
  // The Wine runs of the tests set a Japanese locale; a plain Windows may not.
  if (platform::AnsiCodePage() != 932) GTEST_SKIP() << "ANSI code page is " << platform::AnsiCodePage();
#endif
  EXPECT_EQ(platform::AnsiCodePage(), 932);
  EXPECT_EQ(AnsiToUtf16("\x8A\xBF\x8E\x9A"), u"漢字");
}

TEST_F(Cp932, JapaneseTextHasItsShiftJisBytes) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      // ASCII, including the two bytes other Shift-JIS tables read as yen and overline.
      {u"hq 1.5,-2\\~", "hq 1.5,-2\\~"},
      // Kana, kanji, the long vowel mark and brackets.
      {u"あア漢字髙ー「」", "\x82\xA0\x83\x41\x8A\xBF\x8E\x9A\xFB\xFC\x81\x5B\x81\x75\x81\x76"},
      // Full-width forms: digits, letters, backslash, tilde, hyphen-minus.
      {u"０Ａ＼～－", "\x82\x4F\x82\x60\x81\x5F\x81\x60\x81\x7C"},
      // Half-width katakana and the voiced sound marks are single bytes.
      {u"ｱｶﾞﾟ", "\xB1\xB6\xDE\xDF"},
      // NEC special characters and the row-13 maths signs.
      {u"①Ⅰ≒∵", "\x87\x40\x87\x54\x81\xE0\x81\xE6"},
      {u"寸法", "\x90\xA1\x96\x40"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Utf16ToAnsi(c.text)), Hex(c.bytes)) << "encoding case " << Hex(c.bytes);
    EXPECT_EQ(AnsiToUtf16(c.bytes), c.text) << "decoding " << Hex(c.bytes);
  }
}

TEST_F(Cp932, DuplicateCodesDecodeToOneCharacter) {
  // IBM extensions that duplicate NEC row 13 decode alike and encode to the preferred form.
  EXPECT_EQ(AnsiToUtf16("\xFA\x5B"), u"∵");
  EXPECT_EQ(Hex(Utf16ToAnsi(AnsiToUtf16("\xFA\x5B"))), "81 E6");
  EXPECT_EQ(AnsiToUtf16("\xEE\xF9"), u"￢");
  EXPECT_EQ(Hex(Utf16ToAnsi(u"￢")), "81 CA");
}

TEST_F(Cp932, EveryDecodableSequenceRoundTrips) {
  // Whatever a byte or pair decodes to encodes to a sequence that decodes to
  // the same character: no look-alike is ever written.
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = -1; trail < 256; ++trail) {
      std::string bytes(1, static_cast<char>(lead));
      if (trail >= 0) bytes += static_cast<char>(trail);
      const std::u16string text = AnsiToUtf16(bytes);
      for (char16_t c : text) {
        if (c == u'\uFFFD') continue;
        const std::u16string one(1, c);
        ASSERT_EQ(AnsiToUtf16(Utf16ToAnsi(one)), one) << "decoded from " << Hex(bytes);
      }
    }
  }
}

TEST_F(Cp932, UnencodableCharactersBecomeQuestionMarks) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      // Characters outside the code page, including look-alikes a best-fit
      // mapping would substitute (wave dash, minus sign, yen sign, euro).
      {u"a€b", "a?b"},
      {u"〜−¥", "???"},
      {u"Ω漢", "\x83\xB6\x8A\xBF"},  // Greek capital omega is in the code page
      {u"\u00E9\u4E02", "??"},
      // A character beyond the BMP is one "?", an unpaired surrogate one "?".
      {u"x\U0001F600y", "x?y"},
      {u"\xD800" "z\xDC00", "?z?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Utf16ToAnsi(c.text)), Hex(c.bytes)) << "encoding case " << Hex(c.bytes);
  }
}

TEST_F(Cp932, BrokenPairsGiveOneReplacementAndTheTrailIsReadAgain) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x81\x20", u"\uFFFD "},        // trail byte out of range
      {"\x81\x7F" "A", u"\uFFFD\x7F" "A"},
      {"\x85\x40\x41", u"\uFFFD@A"},   // an empty row
      {"\x88\x82\xA0", u"\uFFFDあ"},   // the reread byte starts a valid pair
      {"\x82", u"\uFFFD"},             // lead byte at the end
      {"a\x82", u"a\uFFFD"},
      {"\x82\xA0\x82", u"あ\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToUtf16(c.bytes), c.text) << "decoding " << Hex(c.bytes);
  }
}

TEST_F(Cp932, StopsAtTheEndOfTheView) {
  const std::string buffer = "x\x82\xA0";
  EXPECT_EQ(AnsiToUtf16(std::string_view(buffer).substr(0, 2)), u"x\uFFFD");
  EXPECT_EQ(AnsiToUtf16(std::string_view(buffer)), u"xあ");
}

TEST(Ansi, EmptyInputs) {
  EXPECT_EQ(AnsiToUtf16(""), u"");
  EXPECT_EQ(Utf16ToAnsi(u""), "");
  EXPECT_EQ(AnsiToUtf16(std::string(1, '\0')), std::u16string(1, u'\0'));
}

}  // namespace
