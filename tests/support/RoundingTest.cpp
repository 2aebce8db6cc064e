// RoundDigits and StripTrailingZeros.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "support/MyFunc.h"

namespace {

TEST(RoundDigits, Cases) {
  struct Case {
    int digits, mode;
    double value, want;
  } cases[] = {
      // Mode 0 truncates the magnitude.
      {2, 0, 1.239, 1.23},
      {2, 0, -1.239, -1.23},
      {0, 0, 7.99, 7},
      // Mode 1 rounds up from a tenth of the last digit, not from any remainder.
      {2, 1, 1.231, 1.24},
      {2, 1, 1.2305, 1.23},
      {2, 1, -1.231, -1.24},
      {0, 1, 2.1, 3},
      {0, 1, 2.09, 2},
      {0, 1, 2.0, 2},
      // Mode 2 (and any other mode) rounds half up on the magnitude.
      {2, 2, -1.235, -1.24},
      {2, 2, 1.234, 1.23},
      {0, 2, 2.5, 3},
      {0, 2, -2.5, -3},
      {0, 7, 2.5, 3},
      {1, -1, 0.25, 0.3},
      // The double below a tie stays below: 2.675 is 2.67499999...
      {2, 2, 2.675, 2.67},
      {1, 2, 0.15, 0.1},
      {1, 2, 0.35, 0.3},
      // The digit count: 0, negative and above 14 give whole numbers.
      {15, 2, 1.5, 2},
      {-1, 2, 1.5, 2},
      {0, 2, 1.4, 1},
      {14, 2, 0.123456789012345, 0.12345678901234},  // 0.12345678901234499...
      {8, 0, 1234.567890123, 1234.56789012},
      // Huge values are already whole.
      {2, 2, 1e300, 1e300},
      {2, 0, -1e20, -1e20},
      {2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundDigits(c.digits, c.mode, c.value), c.want)
        << "digits " << c.digits << ", mode " << c.mode << ", value " << c.value;
  }
}

TEST(RoundDigits, ProductAndAdditionInExtendedPrecision) {
  // 0.015 * 100 is 1.49999999999999994449 exactly in long double; the double
  // product rounds to 1.5 and half up would give 0.02.
  EXPECT_EQ(RoundDigits(2, 2, 0.015), 0.01);
  EXPECT_EQ(RoundDigits(2, 2, 0.155), 0.15);
  EXPECT_EQ(0.015 * 100, 1.5);  // what double arithmetic would see
  // 1.005 is 1.00499999999999989...: truncation after the extended product.
  EXPECT_EQ(RoundDigits(2, 2, 1.005), 1.0);
  EXPECT_EQ(RoundDigits(2, 0, 0.29), 0.28);  // 0.28999999999999998 * 100
}

TEST(RoundDigits, QuotientIsTheNearestDouble) {
  // The whole number of units divided by 10^digits is rounded once: the
  // result is the double of the decimal it stands for. A long double
  // quotient stored as a double would be one ulp off in these cases.
  struct Case {
    int digits, mode;
    double value, want;
  } cases[] = {
      // Fewer than 2^53 units.
      {6, 2, 73921.527016, 73921.527016},
      {8, 2, 686.19081817, 686.19081817},
      {11, 2, 0.10071126834, 0.10071126834},
      {14, 2, 0.00099420457828, 0.00099420457828},
      // More: the quotient is rounded to odd in long double first.
      {9, 0, 0x1.79bcf29deab63p+23, 0x1.79bcf29deab63p+23},
      {10, 0, 0x1.ba5e6c93859a8p+19, 0x1.ba5e6c93859a7p+19},
      {14, 0, 0x1.8ebad47131144p+6, 0x1.8ebad47131143p+6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundDigits(c.digits, c.mode, c.value), c.want)
        << std::hexfloat << "digits " << c.digits << ", mode " << c.mode << ", value " << c.value;
    EXPECT_EQ(RoundDigits(c.digits, c.mode, -c.value), -c.want) << std::hexfloat << "value " << -c.value;
  }
}

TEST(RoundDigits, DecimalsComeBackUnchanged) {
  // A double that is the nearest to k / 10^d is its own rounding at d digits.
  std::mt19937_64 rng(2675);
  for (int i = 0; i < 200000; ++i) {
    const int d = 1 + static_cast<int>(rng() % 14);
    const uint64_t units = rng() % (uint64_t{1} << 53);
    const std::string text = std::to_string(units) + "e-" + std::to_string(d);
    const double v = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(RoundDigits(d, 2, v), v) << text;
  }
}

TEST(RoundDigits, NonFiniteValuesPassThrough) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RoundDigits(2, 2, inf), inf);
  EXPECT_EQ(RoundDigits(2, 0, -inf), -inf);
  EXPECT_TRUE(std::isnan(RoundDigits(2, 1, std::numeric_limits<double>::quiet_NaN())));
}

TEST(StripTrailingZeros, Cases) {
  struct Case {
    std::u16string_view text, want;
  } cases[] = {
      {u"1.500", u"1.5"},
      {u"2.000", u"2"},
      {u"1,200.000", u"1,200"},
      {u"0.000", u"0"},
      {u"-0.50", u"-0.5"},
      // Without a point the zeros are digits of the integer.
      {u"1200", u"1200"},
      {u"0", u"0"},
      {u"", u""},
      // The exponent part is kept apart, capital E only.
      {u"1.50E-5", u"1.5E-5"},
      {u"1.00E20", u"1E20"},
      {u"100E2", u"100E2"},
      {u"1.50e5", u"1.50e5"},
      // Only the first point counts; full-width zeros are not zeros.
      {u"1.20.00", u"1.20."},
      {u"1.5\uFF10", u"1.5\uFF10"},
      {u".000", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripTrailingZeros(c.text), c.want) << "text of " << c.text.size() << " units";
  }
}

// The zeros go after the decimal separator the number was formatted with,
// never after a thousands separator.
TEST(StripTrailingZeros, TheGivenDecimalSeparator) {
  struct Case {
    char16_t decimal;
    std::u16string_view text, want;
  } cases[] = {
      {u',', u"1.000", u"1.000"},      // a grouped thousand
      {u',', u"12,500", u"12,5"},
      {u',', u"1.200,000", u"1.200"},
      {u',', u"2 000,00", u"2 000"},
      {u',', u"0,000", u"0"},
      {u',', u"1,50E-5", u"1,5E-5"},
      {u'.', u"1,000", u"1,000"},      // the default's grouped thousand
      {u'.', u"12.500", u"12.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripTrailingZeros(c.text, c.decimal), c.want) << "text of " << c.text.size() << " units";
  }
}

}  // namespace
