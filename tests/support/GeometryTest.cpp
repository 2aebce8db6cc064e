// Plane geometry: rotation, directions, angle normalisation, distances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/MyFunc.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(VectorAngle, Cases) {
  struct Case {
    const char* what;
    double dx, dy, want;
  } cases[] = {
      // No direction: both components below 1e-14, no arctangent taken.
      {"(0, 0)", 0, 0, 0},
      {"(1e-15, -1e-15)", 1e-15, -1e-15, 0},
      {"(-9.9e-15, 9.9e-15)", -9.9e-15, 9.9e-15, 0},
      // One component is enough for a direction.
      {"(0, 1e-13)", 0, 1e-13, 1.5707963267948966},
      {"(-2e-14, 0)", -2e-14, 0, 3.141592653589793},
      // The double 1e-14 lies below the long double 1e-14.
      {"(-1e-14, 1e-14)", -1e-14, 1e-14, 0},
      // Near zero from below snaps to 0; further off the full turn is the
      // 15-digit one.
      {"(1, -1e-12)", 1, -1e-12, 0},
      {"(1, -1e-9)", 1, -1e-9, 6.28318530717958 - 1e-9},
      {"(1, 1e-11)", 1, 1e-11, 0},
      // The axes and the lower half plane.
      {"(1, 0)", 1, 0, 0},
      {"(0, 1)", 0, 1, 1.5707963267948966},
      {"(-1, 0)", -1, 0, 3.141592653589793},
      {"(0, -1)", 0, -1, 6.28318530717958 - 1.5707963267948966},
      {"(-1, -0)", -1, -0.0, 6.28318530717958 - 3.141592653589793},
      {"(-1, -1)", -1, -1, 6.28318530717958 - 2.356194490192345},
  };
  for (const Case& c : cases) EXPECT_EQ(VectorAngle(c.dx, c.dy), c.want) << "VectorAngle" << c.what;
  EXPECT_LT(VectorAngle(1, -1e-9), 6.28318530717958);
}

TEST(VectorAngleDeg, Cases) {
  struct Case {
    const char* what;
    double dx, dy, want;
  } cases[] = {
      // The 15-digit pi shows: above the exact degree in the upper half
      // plane, below it in the lower.
      {"(1, 0)", 1, 0, 0},
      {"(0, 1)", 0, 1, 90.00000000000009},
      {"(-1, 0)", -1, 0, 180.00000000000017},
      {"(0, -1)", 0, -1, 269.9999999999999},
      {"(1, 1)", 1, 1, 45.000000000000043},
      {"(0, 0)", 0, 0, 0},
      {"(1, -1e-12)", 1, -1e-12, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VectorAngleDeg(c.dx, c.dy), c.want) << "VectorAngleDeg" << c.what;
  for (double a = 0.5; a < 360; a += 7.25) {
    const double rad = a / 180 * 3.141592653589793;
    const double deg = VectorAngleDeg(std::cos(rad), std::sin(rad));
    EXPECT_GE(deg, 0) << a;
    EXPECT_LT(deg, 360) << a;
    EXPECT_NEAR(deg, a, 1e-9) << a;
  }
}

TEST(NormalizeAngle, Cases) {
  struct Case {
    double angle, want;
  } cases[] = {
      {-90, 270},
      {720, 0},
      {360, 0},
      {-360, 0},
      {359.99999999995, 0},
      {-5e-11, 0},
      {1e-11, 0},
      {1e-9, 1e-9},
      {180, 180},
      {0, 0},
      {-1e-20, 0},
      {370.5, 10.5},
      {-725, 355},
      // Many turns are taken off exactly.
      {360.0 * 1000000 + 90, 90},
      {-360.0 * 1000000 - 90, 270},
      {1e300, std::fmod(1e300, 360.0)},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeAngle(c.angle), c.want) << "NormalizeAngle(" << c.angle << ")";
  // The snap gives a plain zero.
  EXPECT_FALSE(std::signbit(NormalizeAngle(-0.0)));
  EXPECT_FALSE(std::signbit(NormalizeAngle(-720)));
}

TEST(NormalizeAngle, NonFiniteAnglesEndWithoutAResult) {
  // An infinite angle has no direction; the loops must not run for ever.
  EXPECT_TRUE(std::isnan(NormalizeAngle(kInf)));
  EXPECT_TRUE(std::isnan(NormalizeAngle(-kInf)));
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RotatePoint, QuarterTurnsAndRoundTrip) {
  double x = 0, y = 0;
  RotatePoint(10, 0, 0, 0, 90, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_EQ(y, 10);
  RotatePoint(10, 0, 0, 0, -90, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_EQ(y, -10);
  RotatePoint(3, 4, 1, 1, 0, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  // The 15-digit pi leaves cos(90 degrees) at 1.6e-15, not 6e-17.
  RotatePoint(10, 0, 0, 0, 90, x, y);
  EXPECT_EQ(x, 10 * 1.6155445744325867e-15);

  const double angles[] = {33.3, -127.5, 90, 180, 1e-7};
  for (double a : angles) {
    double px = 123.456, py = -78.9;
    RotatePoint(px, py, 10, 20, a, px, py);  // the result may replace the input
    RotatePoint(px, py, 10, 20, -a, px, py);
    EXPECT_NEAR(px, 123.456, 1e-12) << a;
    EXPECT_NEAR(py, -78.9, 1e-12) << a;
  }
}

TEST(RotatePoint, EvaluatedAsWritten) {
  // t rounds to double after the long double product; the rest is double,
  // left to right: (cx + c*dx) - s*dy and (cy + s*dx) + c*dy.
  const double t = static_cast<double>(30.0L * (3.14159265358979L / 180.0L));
  const double c = 0.8660254037844389;   // cos t, correctly rounded
  const double s = 0.49999999999999956;  // sin t, correctly rounded
  ASSERT_EQ(t, 0.5235987755982984);
  double x = 0, y = 0;
  RotatePoint(7.5, 2.25, 1.125, -3.5, 30, x, y);
  EXPECT_EQ(x, (1.125 + c * 6.375) - s * 5.75);
  EXPECT_EQ(y, (-3.5 + s * 6.375) + c * 5.75);
}

TEST(PointDistance, Cases) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(3, 4, 0, 0), 5);
  EXPECT_EQ(PointDistance(1, 1, 1, 1), 0);
  EXPECT_EQ(PointDistance(-1, 0, 1, 0), 2);
  EXPECT_EQ(PointDistance(0, 0, 1e200, 1e200), kInf);  // overflow shows as such
}

TEST(NearlyEqual, Cases) {
  struct Case {
    double a, b;
    bool want;
  } cases[] = {
      {1, 1 + 5e-11, true},
      {1, 1 + 2e-10, false},
      // Inclusive, in long double: the double 1e-10 (1.0000000000000000364e-10)
      // lies above the long double 1e-10, the one below it passes.
      {0, 1e-10, false},
      {0, -1e-10, false},
      {0, 9.9999999999999994e-11, true},
      {1, 1 + 1e-10, false},
      {0.5, 0.5 + 9.99e-11, true},
      {1e20, 1e20 + 16384, false},
      {kInf, kInf, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearlyEqual(c.a, c.b), c.want) << std::hexfloat << "NearlyEqual(" << c.a << ", " << c.b << ")";
  }
}

}  // namespace
