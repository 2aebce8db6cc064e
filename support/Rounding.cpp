// Rounding of the dimension value and removal of trailing zeros.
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

}  // namespace

double RoundDigits(int digits, int mode, double value) {
  const long double p = digits >= 1 && digits <= 14 ? kPow10[digits] : 1.0L;
  const long double a = value < 0 ? -static_cast<long double>(value) : static_cast<long double>(value);
  long double r;
  if (mode == 0) {
    r = Int(a * p) / p;
  } else if (mode == 1) {
    // 0.9, not a ceiling: a remainder below a tenth of the last digit drops.
    r = Int(a * p + 0.9L) / p;
  } else {
    r = Int(a * p + 0.5L) / p;
  }
  const double result = static_cast<double>(r);
  return value < 0 ? -result : result;
}

std::u16string StripTrailingZeros(std::u16string_view text) {
  const std::size_t e = text.find(u'E');
  const std::u16string_view mantissa = e == std::u16string_view::npos ? text : text.substr(0, e);
  const std::u16string_view exponent = e == std::u16string_view::npos ? std::u16string_view() : text.substr(e);
  const std::size_t point = mantissa.find(u'.');
  if (point == std::u16string_view::npos) return std::u16string(text);

  std::size_t end = mantissa.size();
  while (end > point + 1 && mantissa[end - 1] == u'0') --end;
  if (end == point + 1) end = point;  // nothing left after the point
  std::u16string result(mantissa.substr(0, end));
  result += exponent;
  return result;
}
