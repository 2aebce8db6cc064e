// Number texts: FloatToText, the general form with 15 significant digits,
// and FormatFixed / FormatGrouped, the fixed and grouped forms of the
// dimension value. (Integers are written by IntToText, Conversions.cpp.)
//
// FloatToText rounds the exact decimal expansion of the double to 15 digits,
// a first dropped digit of 5 or more rounding away from zero. The fixed forms
// round twice: the exact expansion to 18 significant digits, then those digits
// at the N-th decimal, each time half away from zero. The separators come from
// the caller's NumberFormat ("." and "," unless it passes the user's), never
// from the locale. std::to_chars gives correctly rounded expansions on every
// build (it does not depend on the C runtime), so the Windows and Linux
// programs write the same texts.
#include <charconv>
#include <cmath>
#include <limits>

#include "support/MyFunc.h"

namespace {

// A positive finite value rounded to `count` significant digits:
// value ~ 0.d1d2...dcount x 10^exp.
struct Digits {
  char d[32];
  int count = 0;
  int exp = 0;
};

// Reads to_chars' scientific form "d.ddde+XX" into digits and exponent.
void ReadScientific(const char* begin, const char* end, Digits& out, int maxDigits) {
  out.count = 0;
  const char* p = begin;
  for (; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && out.count < maxDigits) out.d[out.count++] = *p;
  }
  int e = 0;
  bool negative = false;
  if (p < end) ++p;  // 'e'
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  for (; p < end; ++p) e = e * 10 + (*p - '0');
  out.exp = (negative ? -e : e) + 1;
}

// Rounds `magnitude` (positive, finite) to `count` significant digits, half
// away from zero on its exact expansion. count is at most 18.
Digits RoundSignificant(double magnitude, int count) {
  Digits out;
  // Ten more digits, correctly rounded: unless they read exactly 5000000000
  // the exact expansion lies on the same side of the half-way point.
  constexpr int kGuard = 10;
  char buf[820];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count + kGuard - 1);
  Digits wide;
  ReadScientific(buf, r.ptr, wide, count + kGuard);
  bool ambiguous = wide.d[count] == '5';
  for (int i = count + 1; ambiguous && i < count + kGuard; ++i) ambiguous = wide.d[i] == '0';
  bool roundUp = wide.d[count] >= '5';
  if (ambiguous) {
    // An exact tie (x.5 and the like) or, very rarely, a near tie: the exact
    // expansion (767 significant digits at most for a double) decides.
    r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 800);
    ReadScientific(buf, r.ptr, wide, count + 1);
    roundUp = wide.d[count] >= '5';
  }
  out.exp = wide.exp;
  out.count = count;
  for (int i = 0; i < count; ++i) out.d[i] = wide.d[i];
  if (roundUp) {
    int i = count - 1;
    while (i >= 0 && out.d[i] == '9') out.d[i--] = '0';
    if (i >= 0) {
      ++out.d[i];
    } else {
      out.d[0] = '1';  // 99..9 became 100..0
      ++out.exp;
    }
  }
  return out;
}

// The 15-digit rounding. When the shortest round-trip form of a normal
// double has at most 15 digits it is the answer: the double lies within half
// an ulp (< 1.2e-16 relative) of it, far inside half a step of the 15-digit
// grid (> 5e-16). Subnormals have wider ulps and take the long way.
Digits Round15(double magnitude) {
  if (magnitude < std::numeric_limits<double>::min()) return RoundSignificant(magnitude, 15);
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  Digits shortest;
  ReadScientific(buf, r.ptr, shortest, 18);
  if (shortest.count <= 15) return shortest;

  // 16 or 17 digits: digits 16-17 as a number of hundredths of the 15th
  // digit's unit, against the half-way point 50. The value lies within half
  // an ulp of the shortest form, at most 2^-52 (d1 + 1) 10^(E-1), which is
  // 2.23 (d1 + 1) of those hundredths: farther off, the side is certain.
  const int tail = (shortest.d[15] - '0') * 10 + (shortest.count > 16 ? shortest.d[16] - '0' : 0);
  const int margin = 3 * (shortest.d[0] - '0' + 1);  // > 2.23 (d1 + 1), rounded up
  if (tail < 50 - margin || tail > 50 + margin) {
    shortest.count = 15;
    if (tail > 50) {
      int i = 14;
      while (i >= 0 && shortest.d[i] == '9') shortest.d[i--] = '0';
      if (i >= 0) {
        ++shortest.d[i];
      } else {
        shortest.d[0] = '1';
        ++shortest.exp;
      }
    }
    return shortest;
  }
  return RoundSignificant(magnitude, 15);
}

// Appends ASCII digits and marks to a UTF-16 buffer without allocating.
template <int Size>
struct Out {
  char16_t buf[Size];
  int n = 0;
  void Put(char16_t c) {
    if (n < static_cast<int>(sizeof buf / sizeof buf[0])) buf[n++] = c;
  }
  void PutAscii(const char* s) {
    while (*s) Put(static_cast<char16_t>(*s++));
  }
  void PutInt(int v) {
    char tmp[12];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    for (const char* p = tmp; p < r.ptr; ++p) Put(static_cast<char16_t>(*p));
  }
  std::u16string Text() const { return std::u16string(buf, buf + n); }
};

// INF, -INF or NAN; false for a finite value.
template <int Size>
bool PutNonFinite(double value, Out<Size>& out) {
  if (std::isnan(value)) {
    out.PutAscii("NAN");
    return true;
  }
  if (std::isinf(value)) {
    out.PutAscii(value < 0 ? "-INF" : "INF");
    return true;
  }
  return false;
}

// d1.d2d3...E-x: the exponent form of the general and the fixed formats.
template <int Size>
void PutScientific(const Digits& dg, int count, char16_t decimalSeparator, Out<Size>& out) {
  out.Put(static_cast<char16_t>(dg.d[0]));
  if (count > 1) {
    out.Put(decimalSeparator);
    for (int i = 1; i < count; ++i) out.Put(static_cast<char16_t>(dg.d[i]));
  }
  out.Put(u'E');
  out.PutInt(dg.exp - 1);
}

int WithoutTrailingZeros(const Digits& dg) {
  int count = dg.count;
  while (count > 1 && dg.d[count - 1] == '0') --count;
  return count;
}

std::u16string Fixed(int digits, double value, const NumberFormat& fmt, bool grouped) {
  Out<1600> out;  // 1100 decimals, 18 digits with separators, sign
  if (PutNonFinite(value, out)) return out.Text();
  // "%.Nf" with an absurd N would only write zeros; keep the text bounded.
  if (digits < 0) digits = 0;
  if (digits > 1100) digits = 1100;

  const double magnitude = std::fabs(value);
  Digits dg;
  dg.count = 0;
  dg.exp = 0;
  if (magnitude != 0) dg = RoundSignificant(magnitude, 18);
  if (dg.exp > 18) {
    // More than 18 integer digits: the exponent form with the 18 digits.
    if (value < 0) out.Put(u'-');
    PutScientific(dg, WithoutTrailingZeros(dg), fmt.decimalSeparator, out);
    return out.Text();
  }

  // Round the 18 digits at the N-th decimal, half away from zero.
  const int keep = dg.exp + digits;  // digits of the sequence that stay
  int kept = 0;
  int exp = dg.exp;
  char d[24];
  if (keep >= 0 && dg.count > 0) {
    kept = keep < dg.count ? keep : dg.count;
    for (int i = 0; i < kept; ++i) d[i] = dg.d[i];
    if (keep < dg.count && dg.d[keep] >= '5') {
      int i = kept - 1;
      while (i >= 0 && d[i] == '9') d[i--] = '0';
      if (i >= 0) {
        ++d[i];
      } else {
        // 0.99..9 became 1.00..0: one more digit in front.
        for (int j = kept; j > 0; --j) d[j] = d[j - 1];
        d[0] = '1';
        ++kept;
        ++exp;
      }
    }
  }
  bool allZero = true;
  for (int i = 0; i < kept; ++i) allZero = allZero && d[i] == '0';
  // Digit at position pos of 0.d1d2... x 10^exp; zeros outside what was kept.
  auto at = [&](int pos) -> char16_t { return pos >= 0 && pos < kept ? static_cast<char16_t>(d[pos]) : u'0'; };

  if (value < 0 && !allZero) out.Put(u'-');
  if (exp <= 0) {
    out.Put(u'0');
  } else {
    for (int pos = 0; pos < exp; ++pos) {
      if (grouped && pos > 0 && (exp - pos) % 3 == 0) out.Put(fmt.thousandSeparator);
      out.Put(at(pos));
    }
  }
  if (digits > 0) {
    out.Put(fmt.decimalSeparator);
    for (int pos = exp; pos < exp + digits; ++pos) out.Put(at(pos));
  }
  return out.Text();
}

}  // namespace

std::u16string ShortestText(double value) {
  // The shortest round-trip form, unless the tool's own reader (which works
  // in extended precision and rounds twice) reads it as a neighbour: then 17
  // digits, which lie far enough inside the double's interval.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  if (std::isfinite(value) && StrToFloatSafe(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf))) != value) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  }
  std::u16string out;
  for (const char* p = buf; p < r.ptr; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

std::u16string FloatToText(double value, const NumberFormat& fmt) {
  Out<32> out;  // at most "-0.000123456789012345" or "-1.23456789012345E-308"
  if (PutNonFinite(value, out)) return out.Text();
  if (value == 0) return u"0";  // either sign

  if (value < 0) out.Put(u'-');
  const Digits dg = Round15(std::fabs(value));
  const int count = WithoutTrailingZeros(dg);
  const int e = dg.exp;
  if (e > 15 || e < -3) {
    PutScientific(dg, count, fmt.decimalSeparator, out);
  } else if (e <= 0) {
    out.Put(u'0');
    out.Put(fmt.decimalSeparator);
    for (int i = 0; i < -e; ++i) out.Put(u'0');
    for (int i = 0; i < count; ++i) out.Put(static_cast<char16_t>(dg.d[i]));
  } else {
    for (int i = 0; i < e; ++i) out.Put(i < count ? static_cast<char16_t>(dg.d[i]) : u'0');
    if (count > e) {
      out.Put(fmt.decimalSeparator);
      for (int i = e; i < count; ++i) out.Put(static_cast<char16_t>(dg.d[i]));
    }
  }
  return out.Text();
}

std::u16string FormatFixed(int digits, double value, const NumberFormat& fmt) {
  return Fixed(digits, value, fmt, false);
}

std::u16string FormatGrouped(int digits, double value, const NumberFormat& fmt) {
  return Fixed(digits, value, fmt, true);
}
