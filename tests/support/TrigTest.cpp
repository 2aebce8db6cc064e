// sin, cos and atan2 against correctly rounded reference values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/Trig.h"

namespace {

struct TrigCase {
  double x, sin, cos;
};
struct AtanCase {
  double y, x, atan2;
};
#include "TrigTable.inc"

// Bit-for-bit equality, so that -0 differs from +0 and a NaN matches a NaN.
::testing::AssertionResult SameDouble(double got, double want) {
  if (std::isnan(got) && std::isnan(want)) return ::testing::AssertionSuccess();
  if (std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << got << " instead of " << want;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;       // the double nearest pi
constexpr double kHalfPi = 1.5707963267948966;  // the double nearest pi/2

TEST(Trig, LongDoubleKeepsItsFullMantissa) {
  // The pair arithmetic needs 64-bit rounding of every long double operation;
  // a runtime that left the x87 unit at 53 bits would lose this bit.
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-63L;
  EXPECT_NE(one + tiny, one);
}

TEST(Trig, SinCosMatchTheReferenceTable) {
  int failures = 0;
  for (const TrigCase& c : kSinCosCases) {
    const bool ok = SameDouble(trig::Sin(c.x), c.sin) && SameDouble(trig::Cos(c.x), c.cos);
    if (!ok && ++failures <= 10) {
      ADD_FAILURE() << std::hexfloat << "x = " << c.x << ": sin " << trig::Sin(c.x) << " (want " << c.sin
                    << "), cos " << trig::Cos(c.x) << " (want " << c.cos << ")";
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(Trig, Atan2MatchesTheReferenceTable) {
  int failures = 0;
  for (const AtanCase& c : kAtan2Cases) {
    if (!SameDouble(trig::Atan2(c.y, c.x), c.atan2) && ++failures <= 10) {
      ADD_FAILURE() << std::hexfloat << "atan2(" << c.y << ", " << c.x << ") = " << trig::Atan2(c.y, c.x)
                    << ", want " << c.atan2;
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(Trig, SinCosSpecialValues) {
  struct Case {
    const char* what;
    double x, sin, cos;
  } cases[] = {
      // Signed zeros: sin keeps the sign, cos is 1.
      {"+0", 0.0, 0.0, 1.0},
      {"-0", -0.0, -0.0, 1.0},
      // Quarter turns of the double nearest pi: the residue shows.
      {"pi/2", kHalfPi, 1.0, 6.123233995736766e-17},
      {"-pi/2", -kHalfPi, -1.0, 6.123233995736766e-17},
      {"pi", kPi, 1.2246467991473532e-16, -1.0},
      {"3pi/2", 4.71238898038469, -1.0, -1.8369701987210297e-16},
      {"2pi", 6.283185307179586, -2.4492935982947064e-16, 1.0},
      // Tiny arguments: sin x rounds to x.
      {"1e-300", 1e-300, 1e-300, 1.0},
      {"denormal", 5e-324, 5e-324, 1.0},
      // Not finite: no direction.
      {"+inf", kInf, kNaN, kNaN},
      {"-inf", -kInf, kNaN, kNaN},
      {"nan", kNaN, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameDouble(trig::Sin(c.x), c.sin)) << "sin(" << c.what << ")";
    EXPECT_TRUE(SameDouble(trig::Cos(c.x), c.cos)) << "cos(" << c.what << ")";
  }
}

TEST(Trig, Atan2SpecialValues) {
  struct Case {
    const char* what;
    double y, x, want;
  } cases[] = {
      // The axes, with the sign of zero deciding between pi and -pi.
      {"(0, 1)", 0.0, 1.0, 0.0},
      {"(-0, 1)", -0.0, 1.0, -0.0},
      {"(1, 0)", 1.0, 0.0, kHalfPi},
      {"(-1, 0)", -1.0, 0.0, -kHalfPi},
      {"(0, -1)", 0.0, -1.0, kPi},
      {"(-0, -1)", -0.0, -1.0, -kPi},
      {"(0, 0)", 0.0, 0.0, 0.0},
      {"(0, -0)", 0.0, -0.0, kPi},
      {"(-0, -0)", -0.0, -0.0, -kPi},
      {"(1, -0)", 1.0, -0.0, kHalfPi},
      // The diagonals.
      {"(1, 1)", 1.0, 1.0, 0.7853981633974483},
      {"(1, -1)", 1.0, -1.0, 2.356194490192345},
      {"(-1, -1)", -1.0, -1.0, -2.356194490192345},
      // Infinities.
      {"(inf, 1)", kInf, 1.0, kHalfPi},
      {"(1, inf)", 1.0, kInf, 0.0},
      {"(1, -inf)", 1.0, -kInf, kPi},
      {"(-1, -inf)", -1.0, -kInf, -kPi},
      {"(inf, inf)", kInf, kInf, 0.7853981633974483},
      {"(inf, -inf)", kInf, -kInf, 2.356194490192345},
      {"(-inf, -inf)", -kInf, -kInf, -2.356194490192345},
      // A result below the smallest double.
      {"(1e-300, 1e300)", 1e-300, 1e300, 0.0},
      {"(-1e-300, -1e300)", -1e-300, -1e300, -kPi},
      // Not a number.
      {"(nan, 1)", kNaN, 1.0, kNaN},
      {"(1, nan)", 1.0, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameDouble(trig::Atan2(c.y, c.x), c.want)) << "atan2" << c.what;
  }
}

}  // namespace
