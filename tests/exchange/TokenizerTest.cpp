#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeTestUtil.h"
#include "exchange/Tokenizer.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace {

std::vector<std::string> Split(std::u16string_view line) {
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  std::vector<std::string> out;
  for (int k = 0; k < t.n; ++k) out.push_back(xtest::Utf8(t[k]));
  return out;
}

struct Case {
  const char16_t* line;
  std::vector<std::string> tokens;
};

TEST(Tokenizer, SplitsAsTheHostWritesRecords) {
  const Case cases[] = {
      // Blanks and TABs separate; runs count once; leading ones are skipped.
      {u"10 20 30 40", {"10", "20", "30", "40"}},
      {u"  \t10\t \t20", {"10", "20"}},
      // A trailing blank opens an empty last token, which counts.
      {u"10 20 30 40 ", {"10", "20", "30", "40", ""}},
      // Nothing but separators: no token at all.
      {u"", {}},
      {u" \t  ", {}},
      // The first double quote is dropped and the rest is one token, quotes included.
      {u"ch 1 2 3 4 \"a  b\" c", {"ch", "1", "2", "3", "4", "a  b\" c"}},
      {u"ch 1 2 3 4 \"", {"ch", "1", "2", "3", "4", ""}},
      {u"cn\"$<ＭＳ ゴシック>", {"cn$<ＭＳ ゴシック>"}},
      // The first "=" stays and the rest of the line joins its token.
      {u"file=C:\\a b\\c.jww", {"file=C:\\a b\\c.jww"}},
      {u"x y=1 2", {"x", "y=1 2"}},
      // Control characters are dropped, inside quotes too (a TAB there as well).
      {u"1\x01" u"2 3", {"12", "3"}},
      {u"ch \"a\tb\x7f", {"ch", "ab\x7f"}},
      // A full-width blank never separates; surrogate pairs stay whole.
      {u"a\u3000b c", {"a\u3000b", "c"}},
      {u"x \U0001F600y", {"x", "\U0001F600y"}},
      // Half-width katakana are ordinary characters.
      {u"ｱｲ ｳ", {"ｱｲ", "ｳ"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.line), c.tokens) << "line: " << xtest::Utf8(c.line);
  }
}

TEST(Tokenizer, AsciiBytesSplitLikeTheirCodeUnits) {
  const std::string lines[] = {"10 20 30 40 ", "ch 1 2 3 4 \"a b", "file=a b", "\t1\x02" "2  3"};
  for (const std::string& line : lines) {
    jwwtok::Tokens a, b;
    ASSERT_TRUE(jwwtok::TokenizeAscii(line, a));
    jwwtok::Tokenize(xtest::FromUtf8(line), b);
    ASSERT_EQ(a.n, b.n) << line;
    for (int k = 0; k < a.n; ++k) EXPECT_EQ(a[k], b[k]) << line << " token " << k;
  }
}

// `count` lines of up to `maxPieces - 1` random pieces, the same on every run.
std::vector<std::string> RandomLines(std::initializer_list<std::string_view> pieces, unsigned maxPieces, unsigned seed,
                                     int count = 5000) {
  const std::vector<std::string_view> from(pieces);
  std::vector<std::string> lines;
  unsigned x = seed;
  auto next = [&x] {
    x = x * 1103515245u + 12345u;
    return x >> 16;
  };
  for (int round = 0; round < count; ++round) {
    std::string line;
    const unsigned len = next() % maxPieces;
    for (unsigned i = 0; i < len; ++i) line += from[next() % from.size()];
    lines.push_back(line);
  }
  return lines;
}

::testing::AssertionResult SameTokens(const jwwtok::Tokens& a, const jwwtok::Tokens& b) {
  if (a.n != b.n) return ::testing::AssertionFailure() << a.n << " tokens against " << b.n;
  for (int k = 0; k < a.n; ++k) {
    if (a[k] != b[k]) return ::testing::AssertionFailure() << "token " << k << " differs";
  }
  return ::testing::AssertionSuccess();
}

// The byte path and the code-unit path agree on every mix of separators,
// quotes, "=" and control characters.
TEST(Tokenizer, AsciiPathAgreesOnRandomLines) {
  for (const auto& line : RandomLines({" ", "\t", "\"", "=", "a", "1", "\x01", "\x7f", "-", "Z"}, 24, 7)) {
    jwwtok::Tokens a, b;
    ASSERT_TRUE(jwwtok::TokenizeAscii(line, a));
    jwwtok::Tokenize(xtest::FromUtf8(line), b);
    ASSERT_TRUE(SameTokens(a, b)) << "line [" << line << "]";
  }
  jwwtok::Tokens t;
  EXPECT_FALSE(jwwtok::TokenizeAscii("ab \"c\xC3\xA9", t)) << "a byte of 0x80 or above needs decoding";
  EXPECT_FALSE(jwwtok::TokenizeAscii(std::string(500, ' ') + "\x93", t));
}

// Only what is not ASCII is decoded: the tokens must be those of the whole
// line decoded, in UTF-8 and CP932, wherever the first high byte falls.
TEST(Tokenizer, DecodingOnlyTheRestAgreesWithDecodingTheLine) {
  const auto lines = RandomLines({" ", "\t", "\"", "=", "a", "1", "\x01", "-", "\xE6\x97\xA5", "\x93\xFA", "\xB1",
                                  "\x82", "\xEF\xBD\xB1", "\xF0\x9F\x98\x80"},
                                 16, 3);
  for (const auto& line : lines) {
    for (const jwwtok::Decoder decode : {jwwtok::Decoder(platform::DecodeUtf8), jwwtok::Decoder(platform::AnsiToUtf16)}) {
      jwwtok::Tokens a, b;
      jwwtok::TokenizeBytes(line, a, decode);
      jwwtok::Tokenize(decode(line), b);
      ASSERT_TRUE(SameTokens(a, b)) << "line [" << line << "]";
    }
  }
}

// A line of more than 400 tokens keeps the first 400 and ignores the rest.
TEST(Tokenizer, KeepsTheFirstFourHundredTokens) {
  std::u16string line;
  for (int i = 1; i <= 450; ++i) {
    line += u't';
    line += static_cast<char16_t>(u'0' + i % 10);
    line += u' ';
  }
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  ASSERT_EQ(t.n, 400);
  EXPECT_EQ(t[399], u"t0");
  EXPECT_EQ(t[400], u"") << "past the count reads empty";
  EXPECT_EQ(t[-1], u"");

  // Exactly 400 tokens and a trailing blank: the blank opens no 401st token.
  std::u16string exact;
  for (int i = 0; i < 400; ++i) exact += u"1 ";
  jwwtok::Tokenize(exact, t);
  EXPECT_EQ(t.n, 400);
}

}  // namespace
