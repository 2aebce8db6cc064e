// The running executable, the keyboard and the number separators.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"

namespace {

TEST(ExecutablePath, NamesThisTestProgram) {
  const std::u16string path = platform::ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(platform::FileExists(path));
  const std::size_t slash = path.rfind(platform::PathDelimiter());
  ASSERT_NE(slash, std::u16string::npos);
  const std::u16string file = path.substr(slash + 1);
  EXPECT_TRUE(file == u"platform_tests" || file == u"platform_tests.exe");
}

TEST(Separators, AreSingleVisibleCharacters) {
#ifdef _WIN32
  EXPECT_EQ(platform::PathDelimiter(), u'\\');
  EXPECT_GT(platform::DecimalSeparator(), u' ');
  EXPECT_NE(platform::ThousandSeparator(), u'\0');
#else
  EXPECT_EQ(platform::PathDelimiter(), u'/');
  EXPECT_EQ(platform::DecimalSeparator(), u'.');
  EXPECT_EQ(platform::ThousandSeparator(), u',');
  EXPECT_FALSE(platform::EscapePressed());
#endif
}

// The injected key goes down at the query named and stays down, as a key
// that a user holds; 0 releases it.
TEST(EscapeInjection, DownFromTheNthQueryUntilReleased) {
  platform::InjectEscapeDown(3);
  EXPECT_FALSE(platform::EscapePressed());
  EXPECT_FALSE(platform::EscapePressed());
  EXPECT_TRUE(platform::EscapePressed());
  EXPECT_TRUE(platform::EscapePressed());
  platform::InjectEscapeDown(0);
  EXPECT_FALSE(platform::EscapePressed());
  platform::InjectEscapeDown(1);
  EXPECT_TRUE(platform::EscapePressed());
  platform::InjectEscapeDown(-5);
  EXPECT_FALSE(platform::EscapePressed());
}

}  // namespace
