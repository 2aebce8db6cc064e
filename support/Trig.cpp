// sin, cos and atan2 with the same bits on every build.
//
// Each result is carried as an unevaluated sum of two long doubles (about
// 128 bits), then rounded once to double: the answer is the correctly rounded
// double unless the true value lies within about 2^-100 of a half-way point.
// Arguments of sin and cos are reduced exactly against 2/pi (the bits of
// 2/pi are a table), so large arguments are as good as small ones. Speed is
// not a concern: the construction makes a few dozen calls per run.
//
// The pair arithmetic needs every long double operation rounded to the full
// 64-bit mantissa, which holds on Linux and under MinGW's start-up code.
#include "support/Trig.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// hi + lo with |lo| at most half an ulp of hi.
struct DL {
  long double hi;
  long double lo;
};

#include "support/TrigConstants.inc"

DL FastTwoSum(long double a, long double b) {  // |a| >= |b| or a == 0
  const long double s = a + b;
  return {s, b - (s - a)};
}

DL TwoSum(long double a, long double b) {
  const long double s = a + b;
  const long double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's split of a 64-bit mantissa into two 32-bit halves.
void Split(long double a, long double& high, long double& low) {
  const long double c = 4294967297.0L * a;  // 2^32 + 1
  high = c - (c - a);
  low = a - high;
}

DL TwoProd(long double a, long double b) {
  const long double p = a * b;
  long double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DL Add(DL a, DL b) {
  const DL s = TwoSum(a.hi, b.hi);
  const long double e = s.lo + (a.lo + b.lo);
  return FastTwoSum(s.hi, e);
}

DL Neg(DL a) { return {-a.hi, -a.lo}; }

DL Sub(DL a, DL b) { return Add(a, Neg(b)); }

DL Mul(DL a, DL b) {
  const DL p = TwoProd(a.hi, b.hi);
  const long double e = p.lo + (a.hi * b.lo + a.lo * b.hi);
  return FastTwoSum(p.hi, e);
}

DL Div(DL a, DL b) {
  const long double q1 = a.hi / b.hi;
  const DL r1 = Sub(a, Mul(b, {q1, 0}));
  const long double q2 = r1.hi / b.hi;
  const DL r2 = Sub(r1, Mul(b, {q2, 0}));
  const long double q3 = r2.hi / b.hi;
  return Add(FastTwoSum(q1, q2), {q3, 0});
}

// The neighbouring double of d, upwards or downwards.
double NextDouble(double d, bool up) {
  if (d == 0) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    return up ? tiny : -tiny;
  }
  uint64_t bits = std::bit_cast<uint64_t>(d);
  bits = (d > 0) == up ? bits + 1 : bits - 1;
  return std::bit_cast<double>(bits);
}

// hi + lo rounded to the nearest double (ties to even).
double RoundToDouble(DL v) {
  const double d = static_cast<double>(v.hi);
  const long double e = v.hi - static_cast<long double>(d);  // exact
  if (e == 0 || v.lo == 0) return d;
  // Only when hi sits exactly half-way does lo decide: beyond the half-way
  // point (same side as e) the other neighbour is nearer.
  const double other = NextDouble(d, e > 0);
  const long double half = (static_cast<long double>(d) + static_cast<long double>(other)) / 2;
  if (v.hi == half && (v.lo > 0) == (e > 0)) return other;
  return d;
}

// sum c[i] z^i by Horner's rule.
template <int N>
DL Poly(const DL (&c)[N], DL z) {
  DL acc = c[N - 1];
  for (int i = N - 2; i >= 0; --i) acc = Add(Mul(acc, z), c[i]);
  return acc;
}

DL SinKernel(DL r) { return Mul(r, Poly(kSinCoef, Mul(r, r))); }
DL CosKernel(DL r) { return Poly(kCosCoef, Mul(r, r)); }
DL AtanKernel(DL u) { return Mul(u, Poly(kAtanCoef, Mul(u, u))); }

// a (positive, finite) = k * pi/2 + r with |r| <= pi/4; returns k mod 4.
int Reduce(double a, DL& r) {
  if (static_cast<long double>(a) <= kPiOver4.hi) {
    r = {a, 0};
    return 0;
  }
  // a = m * 2^e with a 53-bit integer m.
  const uint64_t bits = std::bit_cast<uint64_t>(a);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;

  // The bits of 2/pi from 2^-lo on: m * 2^e times the bits before them is a
  // multiple of 4 and drops out of k mod 4. A window of 256 bits leaves an
  // error below 2^-200 in a * 2/pi; no double comes nearer a multiple of
  // pi/2 than about 2^-61, so well over 128 significant bits remain.
  const int first = e - 1 > 1 ? e - 1 : 1;  // position of the window's top bit
  constexpr int kWords = 8;
  uint32_t w[kWords];  // w[0] least significant
  for (int t = 0; t < kWords; ++t) {
    const int offset = first - 1 + 32 * (kWords - 1 - t);  // bit offset from the table's top
    const int idx = offset / 32;
    const int shift = offset % 32;
    constexpr int kTable = static_cast<int>(sizeof kTwoOverPiBits / sizeof kTwoOverPiBits[0]);
    const uint64_t hiWord = idx < kTable ? kTwoOverPiBits[idx] : 0;
    const uint64_t loWord = idx + 1 < kTable ? kTwoOverPiBits[idx + 1] : 0;
    w[t] = static_cast<uint32_t>(((hiWord << 32 | loWord) << shift) >> 32);
  }

  // p = m * window; its lowest bit has weight 2^(e - first - 255).
  constexpr int kProduct = kWords + 2;
  uint32_t p[kProduct] = {};
  const uint32_t mw[2] = {static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32)};
  for (int i = 0; i < 2; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < kWords; ++j) {
      const uint64_t t = uint64_t{mw[i]} * w[j] + p[i + j] + carry;
      p[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    p[i + kWords] = static_cast<uint32_t>(carry);
  }
  const int point = first + 255 - e;  // fraction bits of p
  auto bit = [&](int i) -> unsigned {
    if (i < 0 || i >= 32 * kProduct) return 0;
    return (p[i / 32] >> (i % 32)) & 1u;
  };
  int k = static_cast<int>(bit(point) | bit(point + 1) << 1);

  // Fraction f in [0, 1); from one half on, take f - 1 and the next quadrant.
  bool negative = false;
  if (bit(point - 1)) {
    negative = true;
    k = (k + 1) & 3;
    // 2^point - f, in two's complement over the fraction bits.
    uint64_t borrow = 1;
    for (int i = 0; i < kProduct; ++i) {
      const uint64_t t = uint64_t{static_cast<uint32_t>(~p[i])} + borrow;
      p[i] = static_cast<uint32_t>(t);
      borrow = t >> 32;
    }
  }
  int lead = point - 1;
  while (lead >= 0 && !bit(lead)) --lead;
  if (lead < 0) {
    r = {0, 0};
    return k;
  }
  uint64_t u1 = 0, u2 = 0;
  for (int i = 0; i < 64; ++i) u1 = u1 << 1 | bit(lead - i);
  for (int i = 64; i < 128; ++i) u2 = u2 << 1 | bit(lead - i);
  const long double fh = std::ldexp(static_cast<long double>(u1), lead - 63 - point);
  const long double fl = std::ldexp(static_cast<long double>(u2), lead - 127 - point);
  DL f = FastTwoSum(fh, fl);
  if (negative) f = Neg(f);
  r = Mul(f, kPiOver2);
  return k;
}

}  // namespace

namespace trig {

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  DL r;
  const int k = Reduce(std::fabs(x), r);
  DL v;
  switch (k) {
    case 0: v = SinKernel(r); break;
    case 1: v = CosKernel(r); break;
    case 2: v = Neg(SinKernel(r)); break;
    default: v = Neg(CosKernel(r)); break;
  }
  const double s = RoundToDouble(v);
  return std::signbit(x) ? -s : s;
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  DL r;
  const int k = Reduce(std::fabs(x), r);
  DL v;
  switch (k) {
    case 0: v = CosKernel(r); break;
    case 1: v = Neg(SinKernel(r)); break;
    case 2: v = Neg(CosKernel(r)); break;
    default: v = SinKernel(r); break;
  }
  return RoundToDouble(v);
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const bool yNegative = std::signbit(y);
  const bool xNegative = std::signbit(x);
  DL theta;  // the angle for |y|, folded by the sign of x below
  if (y == 0) {
    // The axes: +0 or -0 towards positive x, pi towards negative x.
    theta = xNegative ? kPi : DL{0, 0};
  } else if (x == 0) {
    theta = kPiOver2;
  } else if (std::isinf(y) || std::isinf(x)) {
    if (std::isinf(y) && std::isinf(x)) {
      theta = xNegative ? Sub(kPi, kPiOver4) : kPiOver4;
    } else if (std::isinf(y)) {
      theta = kPiOver2;
    } else {
      theta = xNegative ? kPi : DL{0, 0};
    }
  } else {
    const long double ax = std::fabs(static_cast<long double>(x));
    const long double ay = std::fabs(static_cast<long double>(y));
    // t = the smaller over the larger, in [0, 1].
    const bool swapped = ay > ax;
    const DL t = swapped ? Div({ax, 0}, {ay, 0}) : Div({ay, 0}, {ax, 0});
    // atan t = atan(i/8) + atan((t - i/8) / (1 + t i/8)), |that| <= 1/16.
    const int i = static_cast<int>(t.hi * 8 + 0.5L);
    const DL c = {static_cast<long double>(i) / 8, 0};
    const DL u = Div(Sub(t, c), Add({1, 0}, Mul(t, c)));
    theta = Add(kAtanEighths[i], AtanKernel(u));
    if (swapped) theta = Sub(kPiOver2, theta);
    if (xNegative) theta = Sub(kPi, theta);
  }
  const double a = RoundToDouble(theta);
  return yNegative ? -a : a;
}

}  // namespace trig
