// Integer and number parsing, integer text, flags, colours.
//
// The parsers read the host's exchange file and the settings file, millions
// of fields in a large drawing: no allocation, no locale, nothing thrown.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "support/MyFunc.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
template <class Char>
bool IsDigitChar(Char c) { return c >= Char('0') && c <= Char('9'); }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::size_t SkipSpaces(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return i;
}

// The powers of ten 10^0 .. 10^kPowTableSize-1, each built from the previous
// one by one long double multiplication: the same values the loop below
// produces, folded by the compiler with the same rounding.
constexpr int kPowTableSize = 64;
constexpr std::array<long double, kPowTableSize> MakePowers() {
  std::array<long double, kPowTableSize> p{};
  long double v = 1.0L;
  for (int i = 0; i < kPowTableSize; ++i) {
    p[i] = v;
    v = v * 10.0L;
  }
  return p;
}
constexpr std::array<long double, kPowTableSize> kPow10 = MakePowers();

// 10^0 .. 10^4932, the powers the repeated multiplication reaches before it
// overflows, built once the same way. Large exponents then cost one lookup
// instead of thousands of multiplications per number.
constexpr int kPowLargeCount = 4933;
const std::array<long double, kPowLargeCount>& LargePowers() {
  static const std::array<long double, kPowLargeCount> table = [] {
    std::array<long double, kPowLargeCount> p{};
    long double v = 1.0L;
    for (int i = 0; i < kPowLargeCount; ++i) {
      p[i] = v;
      v = v * 10.0L;
    }
    return p;
  }();
  return table;
}

// 10^n by repeated multiplication by 10 in long double (infinite past the
// largest finite power).
long double PowerOfTen(int64_t n) {
  if (n < kPowTableSize) return kPow10[n];
  if (n < kPowLargeCount) return LargePowers()[static_cast<std::size_t>(n)];
  return std::numeric_limits<long double>::infinity();
}

// The exponent part stops growing here; its further digits are still read.
constexpr int64_t kExponentLimit = 100000;

}  // namespace

std::u16string FlagToStr(bool flag) { return flag ? u"1" : u"0"; }

bool WrittenZero(std::u16string_view text) {
  if (text.find(u'0') == std::u16string_view::npos) return false;
  return std::ranges::all_of(
      text, [](char16_t c) { return std::u16string_view(u"0+-.eExX$").find(c) != std::u16string_view::npos; });
}

int32_t StrToIntSafe(std::u16string_view text) {
  std::size_t i = SkipSpaces(text);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i >= text.size()) return 0;

  bool hex = false;
  if (text[i] == u'$' || text[i] == u'x' || text[i] == u'X') {
    hex = true;
    ++i;
  } else if (text[i] == u'0' && i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return 0;

  if (hex) {
    // Up to eight significant digits, read as the 32-bit pattern.
    uint32_t value = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
      const int d = HexValue(text[i]);
      if (d < 0) return 0;
      if (value == 0 && d == 0) continue;  // leading zeros do not count
      if (++significant > 8) return 0;
      value = (value << 4) | static_cast<uint32_t>(d);
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
  }

  // Decimal: the magnitude may reach 2^31 only with a minus sign.
  const uint32_t limit = negative ? 2147483648u : 2147483647u;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    const uint32_t d = static_cast<uint32_t>(text[i] - u'0');
    if (value > (limit - d) / 10) return 0;
    value = value * 10 + d;
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::u16string IntToText(int32_t value) {
  char16_t buf[12];
  char16_t* end = buf + 12;
  char16_t* p = end;
  // Work on the magnitude in unsigned arithmetic so that INT32_MIN is fine.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    *--p = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = u'-';
  return std::u16string(p, end);
}

namespace {

// The mantissa digits `acc` times 10^scale, rounded to double once from
// long double, with the text's sign.
double Scaled(long double acc, int64_t scale, bool negative) {
  if (acc == 0.0L) return negative ? -0.0 : 0.0;
  long double value = acc;
  if (scale > 0) {
    value = acc * PowerOfTen(scale);
  } else if (scale < 0) {
    value = acc / PowerOfTen(-scale);
  }
  // Only an overflowed mantissa (thousands of digits) divided by an
  // overflowed power gets here as inf / inf: the text is not a usable number.
  if (value != value) return 0;
  const double result = static_cast<double>(value);
  return negative ? -result : result;
}

// One parser for UTF-16 texts and for the ASCII bytes of the exchange file,
// so that both read every number to the same double.
template <class Char>
double ParseFloat(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == Char(' ')) ++i;
  const std::size_t n = text.size();
  if (i >= n) return 0;

  bool negative = false;
  if (text[i] == Char('+') || text[i] == Char('-')) {
    negative = text[i] == Char('-');
    ++i;
    if (i >= n) return 0;  // something must follow the sign
  }

  // Every mantissa digit, before and after the point, goes into
  // acc = acc * 10 + digit in long double. While the value fits 64 bits that
  // arithmetic is exact, so the leading digits gather in an integer (the same
  // value, faster) and long double takes over only past 2^64.
  uint64_t whole = 0;
  bool extended = false;
  long double acc = 0.0L;
  auto push = [&](Char c) {
    const unsigned digit = static_cast<unsigned>(c - Char('0'));
    if (!extended) {
      if (whole <= (UINT64_MAX - 9) / 10) {
        whole = whole * 10 + digit;
        return;
      }
      acc = static_cast<long double>(whole);
      extended = true;
    }
    acc = acc * 10.0L + static_cast<long double>(digit);
  };
  int64_t fractionDigits = 0;
  for (; i < n && IsDigitChar(text[i]); ++i) push(text[i]);
  if (i < n && text[i] == Char('.')) {
    ++i;
    for (; i < n && IsDigitChar(text[i]); ++i) {
      push(text[i]);
      ++fractionDigits;
    }
  }
  if (!extended) acc = static_cast<long double>(whole);

  int64_t exponent = 0;
  if (i < n && (text[i] == Char('E') || text[i] == Char('e'))) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == Char('+') || text[i] == Char('-'))) {
      negativeExponent = text[i] == Char('-');
      ++i;
    }
    if (i >= n || !IsDigitChar(text[i])) return 0;
    for (; i < n && IsDigitChar(text[i]); ++i) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - Char('0'));
    }
    if (exponent > kExponentLimit) exponent = kExponentLimit;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return 0;
  return Scaled(acc, exponent - fractionDigits, negative);
}

}  // namespace

double StrToFloatSafe(std::u16string_view text) { return ParseFloat(text); }
double StrToFloatSafe(std::string_view text) { return ParseFloat(text); }

std::size_t PlainDecimalPrefix(std::string_view text, double& value) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Up to 19 digits fit 64 bits, where StrToFloatSafe's accumulation is exact.
  uint64_t whole = 0;
  int digits = 0;
  int fractionDigits = 0;
  for (; i < n && IsDigitChar(text[i]); ++i, ++digits) whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigitChar(text[i]); ++i, ++digits, ++fractionDigits) {
      whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
    }
  }
  if (digits == 0 || digits > 19) return 0;
  value = Scaled(static_cast<long double>(whole), -fractionDigits, negative);
  return i;
}

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // 32-bit arithmetic that wraps instead of overflowing.
  const uint32_t v = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u + static_cast<uint32_t>(b) * 65536u;
  return static_cast<int32_t>(v);
}

void SwapFloat(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}
