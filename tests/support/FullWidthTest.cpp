// ToFullWidth: ASCII, half-width katakana and the voiced pairs.
#include <gtest/gtest.h>

#include <string>

#include "support/MyFunc.h"

namespace {

TEST(ToFullWidth, Cases) {
  struct Case {
    std::u16string_view text, want;
  } cases[] = {
      // A voiced pair becomes one character; its parts alone convert alone.
      {u"ｶﾞ", u"ガ"},
      {u"ｶ", u"カ"},
      {u"ﾞ", u"゛"},
      {u"ﾟ", u"°"},  // U+00B0, not the semi-voiced mark U+309C
      {u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", u"パピプペポ"},
      {u"ｳﾞ", u"ヴ"},
      {u"ｱﾞ", u"ア゛"},  // not a pair: two characters
      {u"ﾞｶ", u"゛カ"},
      {u"ｶﾞﾞ", u"ガ゛"},
      {u"ｯﾀﾞ", u"ッダ"},
      {u"｡｢｣､･ｦｰﾝ", u"。「」、・ヲーン"},
      // The number of a value text.
      {u"1,234.50", u"１，２３４．５０"},
      {u"-0.5", u"－０．５"},
      {u"1E-5", u"１Ｅ－５"},
      // The exceptions among ASCII: quotes, backslash, space.
      {u"\"'\\ ", u"\u201D\u2019\uFFE5\u3000"},
      {u"~|`", u"～｜｀"},
      // Already full width, other scripts and control characters pass.
      {u"１２寸法", u"１２寸法"},
      {u"\t\r\n\x7F", u"\t\r\n\x7F"},
      {u"\U0001F600", u"\U0001F600"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToFullWidth(c.text), c.want) << "text of " << c.text.size() << " units";
  }
}

TEST(ToFullWidth, EveryAsciiCharacterByRule) {
  // U+0021..U+007E move by 0xFEE0, except " ' and \.
  for (char16_t c = 0x21; c <= 0x7E; ++c) {
    char16_t want = static_cast<char16_t>(c + 0xFEE0);
    if (c == u'"') want = u'\u201D';
    if (c == u'\'') want = u'\u2019';
    if (c == u'\\') want = u'\uFFE5';
    EXPECT_EQ(ToFullWidth(std::u16string(1, c)), std::u16string(1, want)) << "U+" << std::hex << int(c);
  }
}

TEST(ToFullWidth, EveryHalfWidthKatakanaLeavesTheRange) {
  // Each of U+FF61..U+FF9F becomes a different character outside the range.
  std::u16string all;
  for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
    const std::u16string one = ToFullWidth(std::u16string(1, c));
    ASSERT_EQ(one.size(), 1u) << "U+" << std::hex << int(c);
    EXPECT_TRUE(one[0] < 0xFF61 || one[0] > 0xFF9F) << "U+" << std::hex << int(c);
    EXPECT_EQ(all.find(one[0]), std::u16string::npos) << "U+" << std::hex << int(c);
    all += one;
  }
}

}  // namespace
