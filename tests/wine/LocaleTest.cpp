// The Windows build under the locale of the host's users: the ANSI code page
// must be Shift-JIS, or every exchange file without a byte-order mark would be
// read and written in the wrong encoding. Run with LANG=ja_JP.UTF-8 (Wine
// takes the Windows locale from it).
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"

namespace {

TEST(JapaneseLocale, AnsiCodePageIsShiftJis) {
  EXPECT_EQ(platform::AnsiCodePage(), 932);
}

TEST(JapaneseLocale, JapaneseTextGoesOutAsShiftJisBytes) {
  // 寸法 is 90 A1 96 40 in Shift-JIS; ｍ (full-width m) is 82 8D.
  EXPECT_EQ(platform::Utf16ToAnsi(u"寸法ｍ"), std::string("\x90\xA1\x96\x40\x82\x8D"));
  EXPECT_EQ(platform::AnsiToUtf16("\x90\xA1\x96\x40\x82\x8D"), u"寸法ｍ");
}

TEST(JapaneseLocale, NumberSeparatorsAreThoseOfJapan) {
  EXPECT_EQ(platform::DecimalSeparator(), u'.');
  EXPECT_EQ(platform::ThousandSeparator(), u',');
}

}  // namespace
