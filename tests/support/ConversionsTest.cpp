// Integer and number parsing, integer texts, flags, colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "support/MyFunc.h"

namespace {

// A fixed sequence of 64-bit values, the same on every run.
struct XorShift {
  uint64_t state;
  uint64_t operator()() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(StrToIntSafe, Cases) {
  struct Case {
    std::u16string_view text;
    int32_t want;
  } cases[] = {
      // Plain decimal, signs, leading spaces.
      {u"0", 0},
      {u"42", 42},
      {u"+42", 42},
      {u"-42", -42},
      {u"   7", 7},
      {u"007", 7},
      // The 32-bit limits: -2147483648 is read, one beyond either end is not.
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", 0},
      {u"-2147483649", 0},
      {u"99999999999999999999", 0},
      // Hexadecimal after $, x, X, 0x, 0X, either case, as a 32-bit pattern.
      {u"$1F", 31},
      {u"$1f", 31},
      {u"x10", 16},
      {u"X10", 16},
      {u"0x1A", 26},
      {u"0XfF", 255},
      {u"-$10", -16},
      {u"$FFFFFFFF", -1},
      {u"$80000000", INT32_MIN},
      {u"-$80000000", INT32_MIN},
      {u"$7FFFFFFF", INT32_MAX},
      // Leading zeros do not count toward the eight digits; a ninth does.
      {u"$00000000FFFFFFFF", -1},
      {u"$000", 0},
      {u"$100000000", 0},
      // Not an integer: 0.
      {u"", 0},
      {u"-", 0},
      {u"+", 0},
      {u"   ", 0},
      {u"$", 0},
      {u"0x", 0},
      {u"-$", 0},
      {u"12 ", 0},
      {u"1 2", 0},
      {u"- 1", 0},
      {u"\t1", 0},
      {u"1.0", 0},
      {u"1e3", 0},
      {u"$1G", 0},
      {u"0x-1", 0},
      {u"--1", 0},
      {u"\uFF11", 0},  // full-width 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntSafe(c.text), c.want) << "text \"" << Narrow(c.text) << "\"";
  }
  // An embedded NUL is not the end of the text.
  EXPECT_EQ(StrToIntSafe(std::u16string_view(u"12\0", 3)), 0);
}

TEST(IntToText, Cases) {
  struct Case {
    int32_t value;
    std::u16string_view want;
  } cases[] = {
      {0, u"0"}, {7, u"7"}, {-7, u"-7"}, {1000, u"1000"}, {INT32_MAX, u"2147483647"}, {INT32_MIN, u"-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.value), c.want) << "value " << c.value;
}

TEST(IntToText, RoundTripsThroughStrToIntSafe) {
  for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521 * 7) {
    EXPECT_EQ(StrToIntSafe(IntToText(static_cast<int32_t>(v))), v) << "value " << v;
  }
}

TEST(StrToFloatSafe, Cases) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::u16string_view text;
    double want;
  } cases[] = {
      // Digits, point, exponent in every combination.
      {u"1", 1},
      {u"-1.5", -1.5},
      {u"+2.25", 2.25},
      {u"  3.5", 3.5},
      {u"1.", 1},
      {u".5", 0.5},
      {u".", 0},
      {u"1e3", 1000},
      {u"1E3", 1000},
      {u"1e+3", 1000},
      {u"25e-1", 2.5},
      {u"1.5E2", 150},
      {u"0.1", 0.1},
      {u"123.456", 123.456},
      {u"-1234567.891", -1234567.891},
      {u"1.7976931348623157e308", 1.7976931348623157e308},
      // The exponent saturates; huge and tiny powers reach inf and 0.
      {u"1E5000", inf},
      {u"-1E5000", -inf},
      {u"1E-5000", 0},
      {u"1E999999999999999999999", inf},
      {u"1E-999999999999999999999", 0},
      {u"0E5000", 0},
      {u"1e400", inf},
      {u"1e-400", 0},
      // Not a number: 0.
      {u"", 0},
      {u"-", 0},
      {u"+", 0},
      {u"1e", 0},
      {u"1e+", 0},
      {u"1,5", 0},
      {u"1.5 ", 0},
      {u"1.5x", 0},
      {u"1..5", 0},
      {u"e5x", 0},
      {u"--1", 0},
      {u"\t1", 0},
      {u"\uFF11", 0},  // full-width 1
      {u"inf", 0},
      {u"nan", 0},
      {u"0x10", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToFloatSafe(c.text), c.want) << "text \"" << Narrow(c.text) << "\"";
  }
}

TEST(StrToFloatSafe, AccumulatesInExtendedPrecision) {
  // acc = acc * 10 + digit in long double, one division by the power of ten,
  // then rounding to double: these texts come out one ulp away from the
  // correctly rounded reading (strtod's), and must, for the host's numbers
  // to read the same as they always have.
  struct Case {
    std::u16string_view text;
    double want;
    double nearest;  // what a correctly rounding parser gives
  } cases[] = {
      {u"742.8976510097296", 0x1.7372e63a71014p+9, 0x1.7372e63a71015p+9},
      {u"2760969.523074236", 0x1.51084c2f418b8p+21, 0x1.51084c2f418b9p+21},
      {u"6297485.5151980347", 0x1.805e360f9012ep+22, 0x1.805e360f9012dp+22},
      {u"62266380.68166186288", 0x1.db0e065740b22p+25, 0x1.db0e065740b23p+25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToFloatSafe(c.text), c.want) << "text \"" << Narrow(c.text) << "\"";
    EXPECT_NE(c.want, c.nearest);
  }
  // Short texts are exact in the accumulator: one rounding only.
  EXPECT_EQ(StrToFloatSafe(u"0.1"), 0.1);
  EXPECT_EQ(StrToFloatSafe(u"2.675"), 2.675);
  EXPECT_EQ(StrToFloatSafe(u"9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(StrToFloatSafe(u"4.9e-324"), 4.9e-324);
}

// Powers of ten come from a table for large exponents; it must hold exactly
// what repeated multiplication by 10 in long double gives, up to the overflow.
TEST(StrToFloatSafe, LargeExponentsMatchRepeatedMultiplication) {
  for (int n : {63, 64, 65, 100, 308, 309, 330, 1000, 4000, 4931, 4932, 4933, 4950}) {
    long double p = 1.0L;
    for (int i = 0; i < n; ++i) p = p * 10.0L;
    const std::u16string digits = u"7";
    std::u16string up = digits + u"E" + IntToText(n);
    std::u16string down = digits + u"E-" + IntToText(n);
    EXPECT_EQ(StrToFloatSafe(up), static_cast<double>(7.0L * p)) << "7E" << n;
    EXPECT_EQ(StrToFloatSafe(down), static_cast<double>(7.0L / p)) << "7E-" << n;
  }
}

// The leading digits gather in a 64-bit integer; the result must be exactly
// that of accumulating every digit in long double, also past 2^64.
TEST(StrToFloatSafe, MatchesDigitByDigitLongDoubleAccumulation) {
  XorShift next{0x9E3779B97F4A7C15u};
  for (int k = 0; k < 20000; ++k) {
    const int intDigits = static_cast<int>(next() % 26);
    const int fracDigits = static_cast<int>(next() % 26);
    std::u16string text;
    long double acc = 0.0L;
    for (int d = 0; d < intDigits + fracDigits; ++d) {
      if (d == intDigits) text += u'.';
      const int digit = static_cast<int>(next() % 10);
      text += static_cast<char16_t>(u'0' + digit);
      acc = acc * 10.0L + static_cast<long double>(digit);
    }
    if (intDigits + fracDigits == 0) continue;
    long double p = 1.0L;
    for (int d = 0; d < fracDigits; ++d) p = p * 10.0L;
    const double expected = fracDigits > 0 ? static_cast<double>(acc / p) : static_cast<double>(acc);
    EXPECT_EQ(StrToFloatSafe(text), expected) << std::string(text.begin(), text.end());
  }
}

TEST(PlainDecimalPrefix, TakesOnlyAPlainNumber) {
  const struct {
    std::string_view text;
    std::size_t took;
    double value;
  } cases[] = {
      {"12.5 7", 4, 12.5},          {"-0.25\"x", 5, -0.25},  {"+3.", 3, 3.0},
      {".5E3", 2, 0.5},             {"7", 1, 7.0},            {"", 0, 0},
      {"-", 0, 0},                  {".", 0, 0},              {"-.", 0, 0},
      {"x1", 0, 0},                 {"1234567890123456789", 19, 1234567890123456789.0},
      {"12345678901234567890", 0, 0},  // 20 digits: left to StrToFloatSafe
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(PlainDecimalPrefix(c.text, value), c.took) << c.text;
    if (c.took > 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  double zero = 1;
  PlainDecimalPrefix("-0.000", zero);
  EXPECT_TRUE(std::signbit(zero));
}

TEST(StrToFloatSafe, SignOfZeroFollowsTheText) {
  EXPECT_FALSE(std::signbit(StrToFloatSafe(u"0")));
  EXPECT_TRUE(std::signbit(StrToFloatSafe(u"-0")));
  EXPECT_TRUE(std::signbit(StrToFloatSafe(u"-0.0E7")));
  // Rubbish is a plain zero.
  EXPECT_FALSE(std::signbit(StrToFloatSafe(u"-x")));
}

TEST(StrToFloatSafe, HostileLengthsStayNumbers) {
  // Thousands of digits overflow the accumulator; the exponent cannot bring
  // the value back, and inf / inf must not come out as NaN.
  const std::u16string ones(6000, u'1');
  EXPECT_EQ(StrToFloatSafe(ones), std::numeric_limits<double>::infinity());
  EXPECT_EQ(StrToFloatSafe(ones + u"E-6000"), 0);
  EXPECT_EQ(StrToFloatSafe(u"0." + std::u16string(6000, u'0') + u"1"), 0);
  // A long fraction and a matching exponent cancel exactly.
  EXPECT_EQ(StrToFloatSafe(u"0." + std::u16string(300, u'0') + u"1E301"), 1.0);
  EXPECT_EQ(StrToFloatSafe(u"-1" + std::u16string(100000, u'5')), -std::numeric_limits<double>::infinity());
}

TEST(FlagToStr, Cases) {
  EXPECT_EQ(FlagToStr(true), u"1");
  EXPECT_EQ(FlagToStr(false), u"0");
}

TEST(MakeRGB, Cases) {
  EXPECT_EQ(MakeRGB(0, 0, 0), 0);
  EXPECT_EQ(MakeRGB(255, 0, 0), 0x0000FF);
  EXPECT_EQ(MakeRGB(0, 255, 0), 0x00FF00);
  EXPECT_EQ(MakeRGB(0, 0, 255), 0xFF0000);
  EXPECT_EQ(MakeRGB(1, 2, 3), 0x030201);
  // Components out of range are plain integer arithmetic, wrapping at 32 bits.
  EXPECT_EQ(MakeRGB(256, 0, 0), 0x000100);
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
  EXPECT_EQ(MakeRGB(0, 0, 0x8000), INT32_MIN);
}

TEST(SwapFloat, ExchangesBothValues) {
  double a = 1.5, b = -2.5;
  SwapFloat(a, b);
  EXPECT_EQ(a, -2.5);
  EXPECT_EQ(b, 1.5);
}

}  // namespace

namespace {

// The number rule read plainly, one step at a time: every mantissa digit
// into acc = acc * 10 + digit in long double, the power of ten by repeated
// multiplication by 10 (infinite past the largest), one multiplication or
// division, one rounding to double. What the parser's faster paths (the
// 64-bit accumulation, the tables of powers) must agree with bit for bit.
double PlainReading(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i == t.size()) return 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') {
    negative = t[i++] == '-';
    if (i == t.size()) return 0;
  }
  auto digit = [&] { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
  long double acc = 0;
  long long scale = 0;
  for (; digit(); ++i) acc = acc * 10 + (t[i] - '0');
  if (i < t.size() && t[i] == '.') {
    for (++i; digit(); ++i, --scale) acc = acc * 10 + (t[i] - '0');
  }
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
    if (!digit()) return 0;
    long long exponent = 0;
    for (; digit(); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 100000LL);
    scale += negativeExponent ? -exponent : exponent;
  }
  if (i != t.size()) return 0;
  if (acc == 0) return negative ? -0.0 : 0.0;
  long double power = 1;
  for (long long k = 0; k < std::llabs(scale) && !std::isinf(power); ++k) power *= 10;
  const long double value = scale >= 0 ? acc * power : acc / power;
  if (std::isnan(value)) return 0;
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

std::string Shown(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g (bits %016llx)", v, static_cast<unsigned long long>(bits));
  return buf;
}

}  // namespace

// 300,000 generated texts of digits, signs, points, exponents, blanks and
// stray characters. The results' bit patterns are folded into one
// fingerprint, fixed here, so that any change to how a number parses shows;
// the first text whose result differs from the plain reading of the rule is
// named with both results. The byte form the reader uses on the exchange
// file must give the very same double for every text.
TEST(StrToFloatSafe, FingerprintOfGeneratedTexts) {
  static constexpr char kAlphabet[] = "0123456789012345678901234567890123456789..--++eE  x,";
  XorShift next{0x2545F4914F6CDD1Du};
  uint64_t fingerprint = 1469598103934665603u;
  int mismatches = 0;
  bool named = false;
  for (int k = 0; k < 300000; ++k) {
    const int length = 1 + static_cast<int>(next() % 24);
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes += kAlphabet[next() % (sizeof kAlphabet - 1)];
    if (k % 3 == 0) bytes += "E" + std::to_string(static_cast<int>(next() % 700) - 350);
    const std::u16string text(bytes.begin(), bytes.end());
    const double wide = StrToFloatSafe(text);
    const double narrow = StrToFloatSafe(std::string_view(bytes));
    uint64_t bits = 0, narrowBits = 0;
    std::memcpy(&bits, &wide, sizeof bits);
    std::memcpy(&narrowBits, &narrow, sizeof narrowBits);
    if (bits != narrowBits && ++mismatches <= 5) ADD_FAILURE() << "bytes and UTF-16 differ for \"" << bytes << "\"";
    if (const double plain = PlainReading(bytes); !named && std::memcmp(&plain, &wide, sizeof plain) != 0) {
      named = true;
      ADD_FAILURE() << "text " << k << ", \"" << bytes << "\", the first to differ: the parser gives "
                    << Shown(wide) << ", the plain reading " << Shown(plain);
    }
    // Every plain prefix reads as the same bytes alone would.
    double prefix = 0;
    if (const std::size_t took = PlainDecimalPrefix(bytes, prefix); took > 0) {
      const double alone = StrToFloatSafe(std::string_view(bytes).substr(0, took));
      if (std::memcmp(&prefix, &alone, sizeof prefix) != 0 && ++mismatches <= 5) {
        ADD_FAILURE() << "the prefix of \"" << bytes << "\" reads differently";
      }
    }
    fingerprint = (fingerprint ^ bits) * 1099511628211u;
  }
  EXPECT_EQ(fingerprint, 0x504203ac77a7c52eu) << std::hex << fingerprint;
}
