// The CP932 tables compiled into the POSIX build against glibc iconv, the
// source they were generated from: every byte, every byte pair and every
// UTF-16 code unit. A failure means platform/codepage/Cp932Data.cpp is stale or was
// edited by hand: run scripts/gen-cp932.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/codepage/AnsiTable.h"
#include "platform/codepage/Cp932Table.h"
#include "platform/Platform.h"

namespace {

using platform::ansi::AnsiTable;

class Cp932Compiled : public testing::Test {
 protected:
  static void SetUpTestSuite() { iconv_ = new std::optional<AnsiTable>(platform::cp932::IconvTable()); }
  static void TearDownTestSuite() { delete iconv_; }
  void SetUp() override {
    if (!*iconv_) GTEST_SKIP() << "iconv has no CP932 module";
  }
  static std::optional<AnsiTable>* iconv_;
  const platform::cp932::Compiled compiled_{};
};

std::optional<AnsiTable>* Cp932Compiled::iconv_ = nullptr;

TEST_F(Cp932Compiled, EveryByteDecodesAsIconvDecodesIt) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(compiled_.Single(static_cast<unsigned char>(b)), (*iconv_)->single[b]) << "byte " << b;
  }
}

TEST_F(Cp932Compiled, EveryPairDecodesAsIconvDecodesIt) {
  const AnsiTable& ref = **iconv_;
  ASSERT_EQ(ref.pairs.size(), 0x10000u);
  int wrong = 0;
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const std::uint16_t got = compiled_.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      const std::uint16_t want = ref.pairs[(lead << 8) | trail];
      if (got != want && ++wrong <= 10) {
        ADD_FAILURE() << "pair " << std::hex << lead << " " << trail << ": " << got << ", iconv " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Cp932Compiled, EveryCodeUnitEncodesAsIconvChoosesIt) {
  const AnsiTable& ref = **iconv_;
  ASSERT_EQ(ref.encode.size(), 0x10000u);
  int wrong = 0;
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    const std::uint16_t got = compiled_.EncodeUnit(static_cast<char16_t>(c));
    if (got != ref.encode[c] && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << c << ": " << got << ", iconv " << ref.encode[c];
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Cp932Compiled, ThePlatformConvertsWithThem) {
  // The whole Shift-JIS range through the platform layer, as iconv's tables convert it.
  std::string bytes;
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      bytes += static_cast<char>(lead);
      bytes += static_cast<char>(trail);
    }
  }
  const std::u16string text = platform::AnsiToUtf16(bytes);
  EXPECT_EQ(text, platform::ansi::Decode(**iconv_, bytes));
  EXPECT_EQ(platform::Utf16ToAnsi(text), platform::ansi::Encode(**iconv_, text));
}

}  // namespace
