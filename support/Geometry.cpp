// Plane geometry of the dimension construction.
//
// Degrees and radians are converted with pi to 15 digits, 3.14159265358979,
// as the host's own tools do; the factor is held in long double.
#include <cmath>

#include "support/MyFunc.h"
#include "support/Trig.h"

namespace {

constexpr long double kDegToRad = 3.14159265358979L / 180.0L;
constexpr double kFullTurn = 6.28318530717958;

}  // namespace

void RotatePoint(double px, double py, double cx, double cy, double angle, double& x, double& y) {
  const double t = static_cast<double>(static_cast<long double>(angle) * kDegToRad);
  const double c = trig::Cos(t);
  const double s = trig::Sin(t);
  const double dx = px - cx;
  const double dy = py - cy;
  // Inputs are values, so x and y may alias the caller's px, py.
  x = cx + c * dx - s * dy;
  y = cy + s * dx + c * dy;
}

double VectorAngle(double dx, double dy) {
  if (std::fabs(static_cast<long double>(dx)) < kTolVector && std::fabs(static_cast<long double>(dy)) < kTolVector) {
    return 0;
  }
  double r = trig::Atan2(dy, dx);
  if (NearlyEqual(r, 0)) return 0;
  if (r < 0) r = r + kFullTurn;
  return r;
}

double VectorAngleDeg(double dx, double dy) {
  return static_cast<double>(static_cast<long double>(VectorAngle(dx, dy)) / kDegToRad);
}

double NormalizeAngle(double angle) {
  // Turn counts beyond two are taken off at once: fmod is exact, so this is
  // what the loops below would reach, and a huge or infinite angle cannot
  // keep them going for ever (infinity becomes NaN).
  if (!(std::fabs(angle) < 720)) angle = std::fmod(angle, 360.0);
  while (angle < 0) angle = angle + 360;
  while (angle >= 360) angle = angle - 360;
  const long double a = std::fabs(static_cast<long double>(angle));
  if (a <= kTol || std::fabs(a - 360.0L) <= kTol) return 0;
  return angle;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool NearlyEqual(double a, double b) {
  return std::fabs(static_cast<long double>(b) - static_cast<long double>(a)) <= kTol;
}
