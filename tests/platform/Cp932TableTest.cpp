// The CP932 tables compiled into the POSIX build against glibc iconv, the
// source they were generated from: every byte, every byte pair and every
// UTF-16 code unit. A failure means platform/Cp932Data.cpp is stale or was
// edited by hand: run scripts/gen-cp932.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/AnsiTable.h"
#include "platform/Cp932Table.h"
#include "platform/Platform.h"

namespace {

using platform::ansi::AnsiTable;

class Cp932Compiled : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    iconv_ = new std::optional<AnsiTable>(platform::cp932::IconvTable());
    compiled_ = new AnsiTable(platform::cp932::CompiledTable());
  }
  static void TearDownTestSuite() {
    delete iconv_;
    delete compiled_;
  }
  void SetUp() override {
    if (!*iconv_) GTEST_SKIP() << "iconv has no CP932 module";
  }
  static std::optional<AnsiTable>* iconv_;
  static AnsiTable* compiled_;
};

std::optional<AnsiTable>* Cp932Compiled::iconv_ = nullptr;
AnsiTable* Cp932Compiled::compiled_ = nullptr;

TEST_F(Cp932Compiled, EveryByteDecodesAsIconvDecodesIt) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(compiled_->single[b], (*iconv_)->single[b]) << "byte " << b;
}

TEST_F(Cp932Compiled, EveryPairDecodesAsIconvDecodesIt) {
  const AnsiTable& ref = **iconv_;
  ASSERT_EQ(compiled_->pairs.size(), 0x10000u);
  ASSERT_EQ(ref.pairs.size(), 0x10000u);
  int wrong = 0;
  for (std::uint32_t seq = 0; seq < 0x10000; ++seq) {
    if (compiled_->pairs[seq] != ref.pairs[seq] && ++wrong <= 10) {
      ADD_FAILURE() << "pair " << std::hex << seq << ": " << compiled_->pairs[seq] << ", iconv " << ref.pairs[seq];
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Cp932Compiled, EveryCodeUnitEncodesAsIconvChoosesIt) {
  const AnsiTable& ref = **iconv_;
  ASSERT_EQ(compiled_->encode.size(), 0x10000u);
  ASSERT_EQ(ref.encode.size(), 0x10000u);
  int wrong = 0;
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    if (compiled_->encode[c] != ref.encode[c] && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << c << ": " << compiled_->encode[c] << ", iconv " << ref.encode[c];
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
