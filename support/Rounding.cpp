// Rounding of the dimension value and removal of trailing zeros.
#include <cmath>

#include "support/MyFunc.h"

namespace {

// 10^1 .. 10^14, all exact in long double.
constexpr long double kPow10[15] = {1.0L,   1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L, 1e7L,
                                    1e8L,   1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L};

// The integer part, towards zero, in long double. From 2^63 on every long
// double is already an integer (and too big for the integer conversion);
// NaN and infinity pass through unchanged.
long double Int(long double x) {
  constexpr long double kTwo63 = 9223372036854775808.0L;
  if (!(x > -kTwo63 && x < kTwo63)) return x;
  return static_cast<long double>(static_cast<int64_t>(x));
}

// n / p rounded once to the nearest double, for a whole n >= 0 and p = 10^d
// (d <= 14, exact in double). A long double quotient stored as a double
// would round twice and miss the nearest double in about one case in four
// thousand from six digits on; the result would then differ from the
// decimal literal it stands for.
double Quotient(long double n, long double p) {
  constexpr long double kTwo53 = 9007199254740992.0L;
  if (!std::isfinite(n)) return static_cast<double>(n / p);
  if (p == 1.0L) return static_cast<double>(n);
  if (n < kTwo53) return static_cast<double>(n) / static_cast<double>(p);  // both exact: one IEEE rounding
  // Round to odd in long double, then to double: with 11 spare bits this is
  // the correct rounding. The remainder n - q p is exact: q p is split into
  // hi + lo (Dekker), and n - hi cancels exactly.
  long double q = n / p;
  auto split = [](long double a, long double& high, long double& low) {
    const long double c = 4294967297.0L * a;  // 2^32 + 1
    high = c - (c - a);
    low = a - high;
  };
  long double qh, ql, ph, pl;
  split(q, qh, ql);
  split(p, ph, pl);
  const long double hi = q * p;
  const long double lo = ((qh * ph - hi) + qh * pl + ql * ph) + ql * pl;
  const long double rem = (n - hi) - lo;
  if (rem != 0) {
    int e = 0;
    const long double m = std::frexp(q, &e);  // q = m 2^e, m in [0.5, 1)
    const auto mantissa = static_cast<unsigned long long>(std::ldexp(m, 64));
    if ((mantissa & 1u) == 0) {
      // Step to the odd neighbour on the side of the exact quotient.
      const long double step = std::ldexp(1.0L, e - 64);
      q = rem > 0 ? q + step : (m == 0.5L ? q - step / 2 : q - step);
    }
  }
  return static_cast<double>(q);
}

}  // namespace

double RoundDigits(int digits, int mode, double value) {
  const long double p = digits >= 1 && digits <= 14 ? kPow10[digits] : 1.0L;
  const long double a = value < 0 ? -static_cast<long double>(value) : static_cast<long double>(value);
  long double n;
  if (mode == 0) {
    n = Int(a * p);
  } else if (mode == 1) {
    // 0.9, not a ceiling: a remainder below a tenth of the last digit drops.
    n = Int(a * p + 0.9L);
  } else {
    n = Int(a * p + 0.5L);
  }
  const double result = Quotient(n, p);
  return value < 0 ? -result : result;
}

std::u16string StripTrailingZeros(std::u16string_view text, char16_t decimalSeparator) {
  const std::size_t e = text.find(u'E');
  const std::u16string_view mantissa = e == std::u16string_view::npos ? text : text.substr(0, e);
  const std::u16string_view exponent = e == std::u16string_view::npos ? std::u16string_view() : text.substr(e);
  // Only the separator the number was formatted with: with "," as the decimal
  // separator, "1.000" is a grouped thousand and keeps its zeros.
  const std::size_t point = mantissa.find(decimalSeparator);
  if (point == std::u16string_view::npos) return std::u16string(text);

  std::size_t end = mantissa.size();
  while (end > point + 1 && mantissa[end - 1] == u'0') --end;
  if (end == point + 1) end = point;  // nothing left after the point
  std::u16string result(mantissa.substr(0, end));
  result += exponent;
  return result;
}

int ScalePixels(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + kDesignDpi / 2) / kDesignDpi
                                      : -((-scaled + kDesignDpi / 2) / kDesignDpi));
}
