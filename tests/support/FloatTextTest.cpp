// Number texts: the 15-digit general form and the fixed and grouped forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "support/MyFunc.h"

namespace {

const NumberFormat kDot{u'.', u','};
const NumberFormat kComma{u',', u'.'};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(FloatToText, Cases) {
  struct Case {
    double value;
    const char* want;
  } cases[] = {
      // Fixed form: integers, fractions, small values down to E = -3.
      {1234.5, "1234.5"},
      {100, "100"},
      {-0.5, "-0.5"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {999999999999999, "999999999999999"},
      {123456789012345.6, "123456789012346"},
      {-98765.4321, "-98765.4321"},
      // 15 significant digits hide the binary residue.
      {0.1 + 0.2, "0.3"},
      {1.1 * 1.1, "1.21"},
      {0.1 * 3, "0.3"},
      // Scientific form: E > 15 or E < -3, exponent without "+" or zeros.
      {0.00001, "1E-5"},
      {9.99999999999999e-5, "9.99999999999999E-5"},
      {1e15, "1E15"},
      {1e20, "1E20"},
      {-2.25e20, "-2.25E20"},
      {123456789012345678.0, "1.23456789012346E17"},
      {1e100, "1E100"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {5e-324, "4.94065645841247E-324"},
      {-1.5e-10, "-1.5E-10"},
      // Rounding can move the value into the other form.
      {0.000099999999999999999, "0.0001"},
      {999999999999999.9, "1E15"},
      // Zero of either sign, and the values that are not numbers.
      {0.0, "0"},
      {-0.0, "0"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNaN, "NAN"},
      {-kNaN, "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(FloatToText(c.value, kDot)), c.want) << std::hexfloat << "value " << c.value;
  }
}

TEST(FloatToText, HalfWayRoundsAwayFromZero) {
  struct Case {
    double value;
    const char* want;
  } cases[] = {
      // Exact ties at the 16th digit: away from zero, where printf would
      // round to even.
      {450359962737048.5, "450359962737049"},
      {-450359962737048.5, "-450359962737049"},
      {100000000000000.5, "100000000000001"},
      // The two doubles around 1.000000000000005 fall on either side:
      // 1.00000000000000488... and 1.00000000000000510...
      {std::nextafter(1.000000000000005, 0.0), "1"},
      {1.000000000000005, "1.00000000000001"},
      // Just below and at 1.0000000000000005 (16 significant digits).
      {1.0000000000000004, "1"},
      {1.0000000000000007, "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(FloatToText(c.value, kDot)), c.want) << std::hexfloat << "value " << c.value;
  }
}

TEST(FloatToText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FloatToText(1234.5, kComma), u"1234,5");
  EXPECT_EQ(FloatToText(-1.5e20, kComma), u"-1,5E20");
  EXPECT_EQ(FloatToText(0.001, kComma), u"0,001");
  // Without a format: ".", whatever the user's regional settings (records and
  // the settings file are read by programs, not by the user).
  EXPECT_EQ(FloatToText(0.5), u"0.5");
  EXPECT_EQ(FloatToText(1234567.5), u"1234567.5");
}

// Splits a number text into its significant digits (no leading or trailing
// zeros) and the decimal exponent of the first one.
bool Decompose(const std::string& text, std::string& digits, int& exp, bool& scientific) {
  std::string mantissa = text;
  int e = 0;
  scientific = false;
  const std::size_t at = text.find('E');
  if (at != std::string::npos) {
    scientific = true;
    mantissa = text.substr(0, at);
    e = std::atoi(text.c_str() + at + 1);
  }
  if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
  const std::size_t point = mantissa.find('.');
  const int intDigits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
  std::string all = mantissa;
  if (point != std::string::npos) all.erase(point, 1);
  std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return false;
  digits = all.substr(first);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exp = e + intDigits - 1 - static_cast<int>(first);
  return true;
}

// The reference rounding: printf's exact expansion (glibc and MinGW print
// every digit of a double), cut at 15 digits, half away from zero.
std::string Reference15(double v, bool& tie) {
  static char exact[1100];
  std::snprintf(exact, sizeof exact, "%.800E", std::fabs(v));
  std::string digits;
  const char* p = exact;
  for (; *p != 'E'; ++p) {
    if (*p != '.') digits += *p;
  }
  int exp = std::atoi(p + 1);
  tie = digits[15] == '5' && digits.find_first_not_of('0', 16) == std::string::npos;
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exp;
    }
  }
  return digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exp);
}

TEST(FloatToText, SweepAgainstTheExactExpansion) {
  // Random doubles of every magnitude (many near 1e15, where ties at the
  // 16th digit are common): the 15 digits agree with the reference, the form
  // follows the exponent, and the text reads back within half a unit of the
  // 15th digit.
  std::mt19937_64 rng(52);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  std::uniform_int_distribution<int> expo(-30, 30);
  int ties = 0;
  for (int i = 0; i < 20000; ++i) {
    double v = mant(rng) * std::pow(10.0, expo(rng));
    if (i % 5 == 0) v = std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFull);  // any finite double
    if (i % 7 == 0) v = std::round(mant(rng) * 1e15) / 2;                     // x.5 ties
    if (i % 2) v = -v;
    if (v == 0 || !std::isfinite(v)) continue;
    const std::string text = Narrow(FloatToText(v, kDot));
    std::string wantDigits, gotDigits;
    int wantExp = 0, gotExp = 0;
    bool sci = false, refSci = false;
    bool tie = false;
    const std::string ref = Reference15(v, tie);
    ties += tie;
    ASSERT_TRUE(Decompose(ref, wantDigits, wantExp, refSci)) << ref;
    ASSERT_TRUE(Decompose(text, gotDigits, gotExp, sci)) << text;
    EXPECT_EQ(gotDigits, wantDigits) << std::hexfloat << v << " gave " << text;
    EXPECT_EQ(gotExp, wantExp) << std::hexfloat << v << " gave " << text;
    EXPECT_EQ(sci, wantExp + 1 > 15 || wantExp + 1 < -3) << text;
    EXPECT_EQ(text[0] == '-', v < 0) << text;
    const double back = StrToFloatSafe(FloatToText(v, kDot));
    EXPECT_LE(std::fabs(back - v), std::fabs(v) * 5.0000001e-15) << std::hexfloat << v << " gave " << text;
  }
  EXPECT_GT(ties, 100) << "the sweep should meet exact ties";
}

TEST(FormatFixed, Cases) {
  struct Case {
    int digits;
    double value;
    const char* want;
  } cases[] = {
      // Rounding at the N-th decimal, half away from zero.
      {0, 2.5, "3"},
      {0, -2.5, "-3"},
      {2, 0.125, "0.13"},
      {0, 0.5, "1"},
      {0, 9.5, "10"},
      {1, 0.05, "0.1"},
      {2, 9.9951, "10.00"},
      {3, 1200, "1200.000"},
      {8, 1.0 / 3, "0.33333333"},
      {2, 1234567.891, "1234567.89"},
      // The double just below a tie stays below it...
      {1, 0.95, "0.9"},
      {2, 9.995, "9.99"},
      {0, 0.49999999999999994, "0"},
      // ...unless its 18 significant digits already reach the tie:
      // 1000.00499999999999545... is 1000.00500000000000 at 18 digits.
      {2, 1000.005, "1000.01"},
      {2, -1000.005, "-1000.01"},
      // A value that rounds to zero has no minus sign.
      {3, -0.0004, "0.000"},
      {0, -0.4, "0"},
      {2, -0.0, "0.00"},
      {5, 1e-10, "0.00000"},
      {2, -0.005, "-0.01"},
      // Up to 18 integer digits are written out.
      {2, 123456789012345678.0, "123456789012345680.00"},
      // Beyond 18 integer digits: the exponent form with 18 digits.
      {2, 1e20, "1E20"},
      {0, -123456789012345678901.0, "-1.23456789012345684E20"},
      {2, 1.7976931348623157e308, "1.79769313486231571E308"},
      // Not numbers.
      {2, kInf, "INF"},
      {2, -kInf, "-INF"},
      {2, kNaN, "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(FormatFixed(c.digits, c.value, kDot)), c.want)
        << std::hexfloat << "N = " << c.digits << ", value " << c.value;
  }
}

// The reference fixed form: printf's exact expansion as a digit string with
// the decimal exponent of its first digit, rounded half away from zero first
// at 18 significant digits, then at the N-th decimal.
std::string ReferenceFixed(int n, double v) {
  static char exact[1100];
  std::snprintf(exact, sizeof exact, "%.800E", std::fabs(v));
  std::string digits;
  const char* p = exact;
  for (; *p != 'E'; ++p) {
    if (*p != '.') digits += *p;
  }
  int exp = std::atoi(p + 1);
  // Rounds `digits` to `keep` digits (keep may be 0 or negative).
  auto roundTo = [&](int keep) {
    if (keep < 0) {
      digits = "0";
      return;
    }
    const bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    digits.resize(keep);
    int i = keep - 1;
    if (up) {
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++exp;
      }
    }
    if (digits.empty()) digits = "0";
  };
  roundTo(18);
  roundTo(exp + 1 + n);
  // Digit k of the string has the weight 10^(exp - k).
  std::string intPart, fracPart;
  for (int w = exp; w >= 0; --w) {
    const int k = exp - w;
    intPart += k < static_cast<int>(digits.size()) ? digits[k] : '0';
  }
  if (intPart.empty()) intPart = "0";
  for (int w = -1; w >= -n; --w) {
    const int k = exp - w;
    fracPart += k >= 0 && k < static_cast<int>(digits.size()) ? digits[k] : '0';
  }
  const bool zero = (intPart + fracPart).find_first_not_of('0') == std::string::npos;
  return (v < 0 && !zero ? "-" : "") + intPart + (n > 0 ? "." + fracPart : "");
}

TEST(FormatFixed, SweepAgainstTheExactExpansion) {
  // Random values of dimension sizes, many of them short decimals (ties and
  // near ties at the N-th decimal), with 0 to 8 decimals.
  std::mt19937_64 rng(513);
  std::uniform_real_distribution<double> size(-1e6, 1e6);
  std::uniform_int_distribution<int> places(0, 8);
  for (int i = 0; i < 20000; ++i) {
    const int n = places(rng);
    double v = size(rng) * std::pow(10.0, -static_cast<int>(rng() % 12));
    if (i % 2) v = std::round(v * 1000) / 1000 + (i % 4 == 1 ? 0.0005 : 0.0);
    EXPECT_EQ(Narrow(FormatFixed(n, v, kDot)), ReferenceFixed(n, v)) << std::hexfloat << "N = " << n << ", " << v;
  }
  // Values of the 18-digit kind: within 1e-18 relative of a tie.
  EXPECT_EQ(Narrow(FormatFixed(2, 1001.255, kDot)), ReferenceFixed(2, 1001.255));
}

TEST(FormatFixed, OutOfRangeDigitCounts) {
  // Callers pass 0 to 8; a negative count is taken as 0, a huge one is bounded.
  EXPECT_EQ(FormatFixed(-3, 2.5, kDot), u"3");
  EXPECT_EQ(FormatFixed(100000, 1.5, kDot).size(), 2u + 1100u);
}

TEST(FormatGrouped, Cases) {
  struct Case {
    int digits;
    double value;
    const char* want;
  } cases[] = {
      {2, 1234567.891, "1,234,567.89"},
      {0, 123, "123"},
      {0, 1234, "1,234"},
      {0, 999.5, "1,000"},
      {3, -1234.5, "-1,234.500"},
      {2, 0.5, "0.50"},
      {2, -0.004, "0.00"},
      {1, 123456.75, "123,456.8"},
      {0, 123456789012345678.0, "123,456,789,012,345,680"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(FormatGrouped(c.digits, c.value, kDot)), c.want)
        << std::hexfloat << "N = " << c.digits << ", value " << c.value;
  }
}

TEST(FormatGrouped, UsesTheGivenSeparators) {
  EXPECT_EQ(FormatGrouped(2, 1234567.891, kComma), u"1.234.567,89");
  EXPECT_EQ(FormatFixed(2, 1234567.891, kComma), u"1234567,89");
  const NumberFormat fullWidthComma{u'.', u'\uFF0C'};
  EXPECT_EQ(FormatGrouped(0, 1234, fullWidthComma), u"1\uFF0C234");
  const NumberFormat commaSpace{u',', u' '};
  EXPECT_EQ(FormatGrouped(3, 1234567.5, commaSpace), u"1 234 567,500");
  EXPECT_EQ(FormatGrouped(0, 999, commaSpace), u"999");
  EXPECT_EQ(FormatGrouped(1, -1000.25, commaSpace), u"-1 000,3");
  // Without a format: "." and ",".
  EXPECT_EQ(FormatGrouped(2, 1234567.891), u"1,234,567.89");
  EXPECT_EQ(FormatFixed(1, 0.25), u"0.3");
}

}  // namespace
