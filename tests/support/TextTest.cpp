// Text slicing, space removal, character classes, width estimate, files.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

namespace {

TEST(TextSlicing, LengthAndCharAt) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"abc"), 3);
  EXPECT_EQ(TextLength(u"\U0001F600"), 2);  // a surrogate pair is two units
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  EXPECT_EQ(CharAt(u"\U0001F600", 1), std::u16string(1, u'\xDE00'));
  // Outside the text (callers do not ask): nothing.
  EXPECT_EQ(CharAt(u"abc", 3), u"");
  EXPECT_EQ(CharAt(u"abc", -1), u"");
}

TEST(TextSlicing, TextPos) {
  struct Case {
    std::u16string_view part, text;
    int want;
  } cases[] = {
      {u"b", u"abcabc", 1},
      {u"ca", u"abcabc", 2},
      {u"abc", u"abc", 0},
      {u"x", u"abc", -1},
      {u"B", u"abc", -1},  // case-sensitive
      {u"abcd", u"abc", -1},
      {u"", u"abc", -1},  // an empty part is absent
      {u"", u"", -1},
      {u"寸法", u"追加寸法線", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextPos(c.part, c.text), c.want) << "part of " << c.part.size() << " in text of " << c.text.size();
  }
}

TEST(TextSlicing, TextFromAndTextMid) {
  struct FromCase {
    int index;
    std::u16string_view want;
  } from[] = {{0, u"abcde"}, {2, u"cde"}, {4, u"e"}, {5, u""}, {99, u""}, {-3, u"abcde"}};
  for (const FromCase& c : from) EXPECT_EQ(TextFrom(u"abcde", c.index), c.want) << "TextFrom index " << c.index;

  struct MidCase {
    int index, count;
    std::u16string_view want;
  } mid[] = {
      {1, 2, u"bc"},
      {0, 5, u"abcde"},
      {3, 10, u"de"},  // stops at the end
      {-2, 2, u"ab"},  // a negative start counts as 0, the count stays
      {0, 0, u""},
      {2, -1, u""},
      {5, 1, u""},
      {99, 1, u""},
      {-5, 100, u"abcde"},
  };
  for (const MidCase& c : mid) {
    EXPECT_EQ(TextMid(u"abcde", c.index, c.count), c.want) << "TextMid " << c.index << ", " << c.count;
  }
}

TEST(RemoveSpaces, Cases) {
  EXPECT_EQ(RemoveSpaces(u" \u3000\t \u3000\t"), u"");
  EXPECT_EQ(RemoveSpaces(u" 1 2\u30003\r\n"), u"123");
  EXPECT_EQ(RemoveSpaces(u"a\x01\x1F" u"b"), u"ab");  // every control character
  EXPECT_EQ(RemoveSpaces(u"\x7F\u00A0x"), u"\x7F\u00A0x");  // DEL and no-break space stay
  EXPECT_EQ(RemoveSpaces(u"寸 法\U0001F600"), u"寸法\U0001F600");
  EXPECT_EQ(RemoveSpaces(u""), u"");
}

TEST(CharacterClasses, IsHalfWidth) {
  struct Case {
    std::u16string_view text;
    bool want;
  } cases[] = {
      // The two ranges and their bounds.
      {u" ", true},       {u"~", true},       {u"A", true},       {u"\uFF61", true}, {u"\uFF9F", true},
      {u"ｶ", true},       {u"\x1F", false},   {u"\x7F", false},   {u"\uFF60", false}, {u"\uFFA0", false},
      {u"あ", false},     {u"\u3000", false}, {u"\xD83D", false}, {u"", false},
      // The whole text is compared with one-character bounds.
      {u"~~", false},     {u"a~", true},      {u"\uFF9F\uFF9F", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHalfWidth(c.text), c.want) << "first unit U+" << std::hex << (c.text.empty() ? 0 : int(c.text[0]));
  }
}

TEST(CharacterClasses, SurrogateKind) {
  EXPECT_EQ(SurrogateKind(u"\xD800"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDBFF"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDC00"), 2);
  EXPECT_EQ(SurrogateKind(u"\xDFFF"), 2);
  EXPECT_EQ(SurrogateKind(u"\xD7FF"), 0);
  EXPECT_EQ(SurrogateKind(u"\xE000"), 0);
  EXPECT_EQ(SurrogateKind(u"a\xD800"), 0);  // the first unit only
  EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(EstimateTextWidth, Cases) {
  struct Case {
    std::u16string_view text;
    double want;
  } cases[] = {
      // charWidth 2, charSpacing 0.5: half width 1.25, full width 2.5.
      {u"", 0},
      {u"12", 2.5},
      {u"寸", 2.5},
      {u"\U0001F600", 2.5},  // a surrogate pair counts once
      {u"ｶﾞ", 2.5},          // half-width katakana, two characters
      {u"1寸", 3.75},
      {u"\t", 2.5},          // control characters count as full width
      {u"\xD83D", 2.5},      // a lone high surrogate at the end
      {u"\xDE00" u"a", 3.75},  // a lone low surrogate
      {u"\xD83D\xD83D\xDE00", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EstimateTextWidth(c.text, 2, 0.5), c.want) << "text of " << c.text.size() << " units";
  }
}

TEST(EstimateTextWidth, AddsWidthThenSpacingPerCharacter) {
  // (sum + w/2) + s/2 per character, in double: 0.1 + 0.05 + 0.1 + 0.05 ...
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum = (sum + 0.2 / 2) + 0.1 / 2;
  EXPECT_EQ(EstimateTextWidth(u"abc", 0.2, 0.1), sum);
  EXPECT_NE(sum, 3 * (0.2 / 2 + 0.1 / 2));  // a different order gives other bits
}

TEST(FileWrappers, ExistAndDelete) {
  const auto dir = testutil::ScratchDir("support-files");
  const auto file = dir / "a.txt";
  testutil::WriteBytes(file, "x");
  const std::u16string name = file.u16string();
  EXPECT_TRUE(FileExistsSafe(name));
  EXPECT_FALSE(FileExistsSafe(dir.u16string()));  // a folder is not a file
  EXPECT_FALSE(FileExistsSafe(u""));
  EXPECT_TRUE(DeleteFileSafe(name));
  EXPECT_FALSE(FileExistsSafe(name));
  EXPECT_FALSE(DeleteFileSafe(name));  // already gone
  EXPECT_FALSE(DeleteFileSafe(u""));
  EXPECT_FALSE(DeleteFileSafe((dir / "missing" / "b.txt").u16string()));
}

TEST(Keyboard, EscapeIsNotHeldDuringTests) { EXPECT_FALSE(EscapePressed()); }

}  // namespace
