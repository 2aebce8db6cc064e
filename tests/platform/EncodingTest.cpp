// UTF-8 / UTF-16 decoding and encoding, byte-order marks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestUtil.h"
#include "platform/Encoding.h"

namespace {

using namespace std::string_literals;
using platform::DecodeUtf16;
using platform::DecodeUtf8;
using platform::EncodeUtf8;
using platform::TextEncoding;

using testutil::Hex;

std::string Units(std::u16string_view text) {
  std::string out;
  // The longest piece is a space, four digits and the terminating NUL: six bytes.
  char buf[8];
  for (char16_t c : text) {
    std::snprintf(buf, sizeof buf, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

// Also serves the UTF-16 test, where bytes holds little-endian code units instead of UTF-8.
struct Utf8Case {
  std::string bytes;
  std::u16string text;
};

// Each ill-formed stretch must give one U+FFFD for the longest prefix that could still have become
// a character, and the byte that breaks it is read again. F0 9F 41 E3 gives U+FFFD, "A", U+FFFD:
// 41 ends the first sequence but survives as a letter. ED A0 80 gives three, because A0 may not
// follow ED and the lead is therefore given up on its own.
TEST(DecodeUtf8, WellFormedAndIllFormedSequences) {
  const std::u16string R = u"\uFFFD";
  const Utf8Case cases[] = {
      // Well-formed, at the edges of each length.
      {"", u""},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"\x7F", u"\x7F"},
      {"\xC2\x80", u"\x80"},
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xE3\x81\x82", u"あ"},
      {"\xED\x9F\xBF", u"\uD7FF"},
      {"\xEE\x80\x80", u"\uE000"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\U00010000"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // Truncated sequences: one U+FFFD for the whole valid prefix.
      {"\xC3", R},
      {"\xE3\x81", R},
      {"\xF0\x9F\x98", R},
      {"\xE3\x81" "A", R + u"A"},
      {"\xF0\x9F" "A\xE3", R + u"A" + R},
      {"\xE3\x81\xE3\x81\x82", R + u"あ"},
      // Overlong forms: the lead byte or the second byte is out of range, so every byte is its own subpart.
      {"\xC0\x80", R + R},
      {"\xC1\xBF", R + R},
      {"\xE0\x80\x80", R + R + R},
      {"\xE0\x9F\xBF", R + R + R},
      {"\xF0\x80\x80\x80", R + R + R + R},
      {"\xF0\x8F\xBF\xBF", R + R + R + R},
      // Surrogates encoded in UTF-8, and code points above U+10FFFF.
      {"\xED\xA0\x80", R + R + R},
      {"\xED\xBF\xBF", R + R + R},
      {"\xED\xA0\xBD\xED\xB8\x80", R + R + R + R + R + R},
      {"\xF4\x90\x80\x80", R + R + R + R},
      // Bytes that never occur in UTF-8.
      {"\xF5", R},
      {"\xFF", R},
      {"\xFE\xFF", R + R},
      {"\xF8\x88\x80\x80\x80", R + R + R + R + R},
      // Continuation bytes without a lead.
      {"\x80", R},
      {"\xBF\x80", R + R},
      {"a\x80" "b", u"a" + R + u"b"},
      // The example of the Unicode standard (table 3-8).
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", u"a" + R + R + R + u"b" + R + u"c" + R + R + u"d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Units(DecodeUtf8(c.bytes)), Units(c.text)) << "input: " << Hex(c.bytes);
  }
}

// The byte just past each view would complete the character, so a decoder that looks beyond the
// view returns あ or the emoji instead of U+FFFD.
TEST(DecodeUtf8, StopsAtTheEndOfTheViewEvenWhenTheBufferGoesOn) {
  const std::string buffer = "\xE3\x81\x82\xF0\x9F\x98\x80";
  EXPECT_EQ(DecodeUtf8(std::string_view(buffer).substr(0, 2)), u"\uFFFD");
  EXPECT_EQ(DecodeUtf8(std::string_view(buffer).substr(0, 6)), u"あ\uFFFD");
}

// Surrogates are left out of the BMP loop because a lone one encodes as U+FFFD and could not come
// back as itself.
TEST(EncodeUtf8, RoundTripsEveryScalarValueOfTheBmpAndBeyond) {
  std::u16string text;
  // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the loop.
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) text += static_cast<char16_t>(c);
  }
  text += u"\U00010000\U0001F600\U0010FFFF";
  const std::string bytes = EncodeUtf8(text);
  EXPECT_EQ(DecodeUtf8(bytes), text);
  // The size proves that the shortest form was used: 128 one-byte characters, 1920 of two bytes,
  // 61440 of three (the BMP from U+0800 without its 2048 surrogates) and three of four, 188300
  // bytes in all.
  EXPECT_EQ(bytes.size(), 0x80u + 0x780u * 2 + (0x10000u - 0x800u - 0x800u) * 3 + 3 * 4);
}

// A high surrogate pairs only with a low one directly after it. In D83D D83D DE00 the first unit
// is replaced, and the second must still be free to pair with DE00.
TEST(EncodeUtf8, UnpairedSurrogatesBecomeReplacementCharacters) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // Literals such as "\xDC00" "b" are split because a hex escape takes in every hex digit that
  // follows, and b is one.
  const Case cases[] = {
      {u"\u00E9", "\xC3\xA9"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"a\xD800", "a\xEF\xBF\xBD"},
      {u"\xDC00" "b", "\xEF\xBF\xBD" "b"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // reversed pair
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(EncodeUtf8(c.text)), Hex(c.bytes)) << "input: " << Units(c.text);
  }
}

// Little-endian bytes; the big-endian form swaps every complete pair.
std::string ToBigEndian(std::string le) {
  // An odd last byte stays in place, so it is left over in both byte orders. Writing the bound as
  // i + 1 keeps an empty string from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < le.size(); i += 2) std::swap(le[i], le[i + 1]);
  return le;
}

// The s suffix keeps the NUL bytes inside the inputs; a plain literal would end at the first one.
// 3D D8 00 gives two U+FFFD: one for the high surrogate without a partner, one for the half unit
// after it.
TEST(DecodeUtf16, UnpairedSurrogatesAndOddLastByte) {
  const std::u16string R = u"\uFFFD";
  const Utf8Case cases[] = {
      // Well-formed.
      {""s, u""},
      {"A\0\x42\x30"s, u"Aあ"},
      {"\x3D\xD8\x00\xDE"s, u"\U0001F600"},
      {"\xFF\xFF\x00\x00"s, std::u16string(u"\uFFFF\0", 2)},
      // Unpaired surrogates: one U+FFFD each, the next unit read on its own.
      {"\x00\xD8"s, R},
      {"\x00\xD8\x41\x00"s, R + u"A"},
      {"\x00\xDC\x00\xD8"s, R + R},
      {"\x3D\xD8\x3D\xD8\x00\xDE"s, R + u"\U0001F600"},
      {"\x00\xDE\x41\x00"s, R + u"A"},
      // An odd last byte.
      {"A"s, R},
      {"A\0B"s, u"A" + R},
      {"\x3D\xD8\x00"s, R + R},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Units(DecodeUtf16(c.bytes, false)), Units(c.text)) << "little-endian input: " << Hex(c.bytes);
    // The same rows serve both byte orders, since swapping the bytes must not change the decoded
    // text.
    const std::string be = ToBigEndian(c.bytes);
    EXPECT_EQ(Units(DecodeUtf16(be, true)), Units(c.text)) << "big-endian input: " << Hex(be);
  }
}

// The buffer holds a whole surrogate pair, but the views cut it after the high half and in the
// middle of the low half.
TEST(DecodeUtf16, StopsAtTheEndOfTheView) {
  const std::string buffer = "\x3D\xD8\x00\xDE"s;
  EXPECT_EQ(DecodeUtf16(std::string_view(buffer).substr(0, 2), false), u"\uFFFD");
  EXPECT_EQ(DecodeUtf16(std::string_view(buffer).substr(0, 3), false), u"\uFFFD\uFFFD");
}

TEST(DetectBom, RecognisesTheThreeMarks) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::size_t length;
  };
  const Case cases[] = {
      {"", TextEncoding::Ansi, 0},
      {"abc", TextEncoding::Ansi, 0},
      {"\xEF\xBB", TextEncoding::Ansi, 0},  // an incomplete mark is text
      {"\xEF\xBB\xBF", TextEncoding::Utf8, 3},
      {"\xEF\xBB\xBF\xFF\xFE", TextEncoding::Utf8, 3},
      {"\xFF\xFE", TextEncoding::Utf16LE, 2},
      {std::string("\xFF\xFE\x41\x00", 4), TextEncoding::Utf16LE, 2},
      {"\xFE\xFF", TextEncoding::Utf16BE, 2},
      {"\xFE", TextEncoding::Ansi, 0},
      {"\xBB\xBF", TextEncoding::Ansi, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value that no row expects, so a DetectBom that leaves the length unset fails
    // even where the answer is 0.
    std::size_t length = 99;
    EXPECT_EQ(platform::DetectBom(c.bytes, length), c.encoding) << "input: " << Hex(c.bytes);
    EXPECT_EQ(length, c.length) << "input: " << Hex(c.bytes);
  }
}

TEST(DecodeText, DecodesByTheMarkAndDropsIt) {
  // One variable is passed through all the calls, so text without a mark has to set it back to
  // Ansi after the UTF-16BE result.
  TextEncoding found = TextEncoding::Ansi;
  EXPECT_EQ(platform::DecodeText("\xEF\xBB\xBF\xE3\x81\x82\r\n", found), u"あ\r\n");
  EXPECT_EQ(found, TextEncoding::Utf8);
  EXPECT_EQ(platform::DecodeText(std::string("\xFF\xFE\x42\x30\x0D\x00", 6), found), u"あ\r");
  EXPECT_EQ(found, TextEncoding::Utf16LE);
  // The mark is dropped before the units are paired: 30 42 is あ, and the single 00 left over
  // becomes U+FFFD.
  EXPECT_EQ(platform::DecodeText(std::string("\xFE\xFF\x30\x42\x00", 5), found), u"あ\uFFFD");
  EXPECT_EQ(found, TextEncoding::Utf16BE);
  EXPECT_EQ(platform::DecodeText("hq\r\n", found), u"hq\r\n");
  EXPECT_EQ(found, TextEncoding::Ansi);
  EXPECT_EQ(platform::DecodeText("", found), u"");
  EXPECT_EQ(found, TextEncoding::Ansi);
}

}  // namespace
