// The number texts: parsers and formatters on arbitrary input, with invariants
// cheap enough to check on every run.
//
// Input: a flag byte, a digit-count byte, a mode byte, eight bytes of a raw
// double, then the text (UTF-8, or raw UTF-16 code units when flag bit 0 is set).
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "support/MyFunc.h"

namespace {

using fuzzcheck::Check;

// Fixed separators let the checks below look for '.' and ',' as literals. CheckFloatToText also
// compares this form with the overload that takes no format.
const NumberFormat kFmt{u'.', u','};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// One char for each code unit, so positions and length carry over. The callers rule out non-ASCII
// text first, because a '?' would make the byte form a different text from the one under test.
std::string Ascii(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// -?D+(.D+)?(E-?D+)?, no trailing zero in a fraction, at most 15 significant digits.
bool IsShortGeneralForm(std::u16string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == u'-') ++i;
  std::size_t intStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == intStart) return false;
  // A zero may stand before the point only on its own: "0.5" passes, "05" does not.
  if (i - intStart > 1 && s[intStart] == u'0') return false;
  std::size_t mantEnd = i;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    std::size_t fracStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == fracStart || s[i - 1] == u'0') return false;
    mantEnd = i;
  }
  if (i < s.size() && s[i] == u'E') {
    ++i;
    if (i < s.size() && s[i] == u'-') ++i;
    std::size_t expStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // Rejects "1E05" and "1E0" alike; a plus sign after the E has already failed as a missing
    // digit.
    if (i == expStart || s[expStart] == u'0') return false;
  }
  if (i != s.size()) return false;
  // Leading zeros are skipped across the point, so "0.00125" counts 3 digits. Zeros after the
  // first nonzero digit do count, so "1200" has 4.
  int significant = 0;
  bool leading = true;
  for (std::size_t k = intStart; k < mantEnd; ++k) {
    if (!IsDigit(s[k])) continue;
    if (leading && s[k] == u'0') continue;
    leading = false;
    ++significant;
  }
  return significant <= 15;
}

void CheckFloatToText(double d, std::u16string_view input) {
  std::u16string t = FloatToText(d, kFmt);
  if (std::isnan(d)) return Check(t == u"NAN", "FloatToText(NaN) is NAN", input, t);
  if (std::isinf(d)) return Check(t == (d > 0 ? u"INF" : u"-INF"), "FloatToText(inf) is INF/-INF", input, t);
  Check(IsShortGeneralForm(t), "FloatToText writes the short general form", input, t);
  Check(t != u"-0", "FloatToText writes zero without a sign", input, t);
  Check(FloatToText(d) == t, "FloatToText uses '.' on this platform", input, t);
  double back = StrToFloatSafe(t);
  // The largest double, 1.7976931348623157e308, becomes 1.79769313486232E308 at 15 digits, which
  // no double can hold. The limit below is the midpoint under which the digits round down to
  // ...231 and stay finite.
  if (std::isinf(back)) {
    // Rounded up to 15 digits past the largest double.
    Check(std::fabs(d) > 1.797693134862315e308, "FloatToText re-parses finite", input, t);
    return;
  }
  long double err = std::fabs(static_cast<long double>(back) - static_cast<long double>(d));
  // Half a unit in the 15th digit is at most 5e-15 of the value, reached when the mantissa is near
  // 1; the other 0.2e-15 leaves room for the parser's own rounding. The absolute term, about the
  // smallest subnormal, keeps the bound above zero for tiny values and for zero.
  long double allowed = 5.2e-15L * std::fabs(static_cast<long double>(d)) + 5e-324L;
  Check(err <= allowed, "FloatToText re-parsed lies within 15 significant digits", input, t);
}

// FormatFixed / FormatGrouped for values below 1e18 write -?D+(.D{N})?.
void CheckFixed(int n, double d, std::u16string_view input) {
  std::u16string f = FormatFixed(n, d, kFmt);
  std::u16string g = FormatGrouped(n, d, kFmt);
  // Both formatters have already run by now, so NaN, infinities and huge values still exercise
  // them; only the checks on the form are skipped.
  if (!std::isfinite(d) || std::fabs(d) >= 1e18) return;  // the fallback forms are free
  std::size_t i = 0;
  bool negative = !f.empty() && f[0] == u'-';
  if (negative) ++i;
  std::size_t intStart = i;
  while (i < f.size() && IsDigit(f[i])) ++i;
  Check(i > intStart, "FormatFixed has integer digits", input, f);
  Check(i - intStart == 1 || f[intStart] != u'0', "FormatFixed has no leading zeros", input, f);
  std::size_t intEnd = i;
  if (n > 0) {
    Check(i < f.size() && f[i] == u'.', "FormatFixed has the separator", input, f);
    ++i;
    std::size_t fracStart = i;
    while (i < f.size() && IsDigit(f[i])) ++i;
    Check(i - fracStart == static_cast<std::size_t>(n), "FormatFixed has exactly N decimals", input, f);
  }
  Check(i == f.size(), "FormatFixed has nothing else", input, f);
  // A value that rounds to nothing must lose its sign: -0.004 with two decimals has to read
  // "0.00", not "-0.00".
  if (negative) {
    bool allZero = true;
    for (char16_t c : f) allZero = allZero && (c == u'-' || c == u'.' || c == u'0');
    Check(!allZero, "FormatFixed writes no minus sign before zero", input, f);
  }
  double back = StrToFloatSafe(f);
  long double err = std::fabs(static_cast<long double>(back) - static_cast<long double>(d));
  // Half a unit of the last decimal, 0.005 for N = 2, plus a share for the resolution of a double.
  // With N near 20 or a large value the second share dominates: near 1e17 it allows about 30.
  long double allowed = 0.5L * std::pow(10.0L, -n) * (1 + 1e-12L) + 3e-16L * std::fabs(static_cast<long double>(d));
  Check(err <= allowed, "FormatFixed is the value rounded to N decimals", input, f);

  // Grouped: the same digits, a comma before every group of three integer digits.
  std::u16string expected(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(intStart));
  // A comma goes in where the digits still to come are a multiple of three. For 1234567 that is at
  // k = 1 (6 left) and k = 4 (3 left), giving 1,234,567; k > 0 keeps 123456 from starting with a
  // comma. Sign and fraction are copied unchanged.
  std::size_t digits = intEnd - intStart;
  for (std::size_t k = 0; k < digits; ++k) {
    if (k > 0 && (digits - k) % 3 == 0) expected += u',';
    expected += f[intStart + k];
  }
  expected.append(f, intEnd);
  Check(g == expected, "FormatGrouped groups FormatFixed's digits by three", input, g);

  std::u16string wide = ToFullWidth(g);
  for (char16_t c : wide) {
    bool ok = (c >= u'０' && c <= u'９') || c == u'，' || c == u'．' || c == u'－';
    Check(ok, "a full-width number holds only full-width digits and signs", input, wide);
  }
}

// Digit counts outside 1..14 are held to whole-number rounding (p = 1), and a mode other than 0 or
// 1, including -1 and 3, to the half-step bounds.
void CheckRoundDigits(int digits, int mode, double d, std::u16string_view input) {
  double r = RoundDigits(digits, mode, d);
  if (!std::isfinite(d)) return;
  Check(std::isfinite(r), "RoundDigits of a finite value is finite", input, FloatToText(r, kFmt));
  long double p = (digits >= 1 && digits <= 14) ? std::pow(10.0L, digits) : 1.0L;
  long double a = std::fabs(static_cast<long double>(d));
  if (a * p >= 0x1p62L) return;  // beyond whole-number resolution there is nothing to round
  Check(r == 0 || std::signbit(r) == std::signbit(d), "RoundDigits keeps the sign", input, FloatToText(r, kFmt));
  // Working on the magnitude lets one pair of bounds serve both signs: -2.79 cut to -2.7 gives
  // -0.09, just as 2.79 cut to 2.7 does.
  long double delta = std::fabs(static_cast<long double>(r)) - a;  // what rounding added to the magnitude
  // Four units in the last place of a double of this size, plus a millionth of the step. The floor
  // of 1e-300 keeps ilogb away from zero, where its result is a huge negative number and
  // subtracting 52 could overflow.
  long double slack = 4 * std::ldexp(1.0L, std::ilogb(a < 1e-300L ? 1e-300L : a) - 52) + 1e-6L / p;
  long double lo = 0, hi = 0;
  if (mode == 0) {
    lo = -1 / p;
  } else if (mode == 1) {
    // Mode 1 may drop up to a tenth of a step and add up to nine tenths. At one digit, 2.72 to 2.8
    // adds 0.08 and passes, while 2.72 to 2.7 takes off 0.02 and fails against 0.01.
    lo = -0.1L / p, hi = 0.9L / p;
  } else {
    lo = -0.5L / p, hi = 0.5L / p;
  }
  Check(delta >= lo - slack && delta <= hi + slack, "RoundDigits moves the value by less than its step", input,
        FloatToText(r, kFmt));
}

// The decimal integer grammar of StrToIntSafe against the C library.
void CheckIntParse(std::u16string_view text) {
  int32_t v = StrToIntSafe(text);
  Check(StrToIntSafe(IntToText(v)) == v, "IntToText re-parses to the same integer", text, IntToText(v));
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  std::size_t j = i;
  if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
  std::size_t digitsStart = j;
  while (j < text.size() && IsDigit(text[j])) ++j;
  if (j != text.size() || j == digitsStart) return;  // not a plain decimal integer
  std::string s = Ascii(text.substr(i));
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number look out of range.
  errno = 0;
  long long ref = std::strtoll(s.c_str(), nullptr, 10);
  bool fits = errno != ERANGE && ref >= INT32_MIN && ref <= INT32_MAX;
  // Out of range means 0, not the nearest limit: "2147483648" must give 0, while "-2147483648"
  // still fits.
  Check(v == (fits ? ref : 0), "StrToIntSafe reads a decimal integer as the C library does", text, IntToText(v));
}

// Plain decimal numbers against the C library (which rounds correctly; ours may
// differ in the last bits only).
void CheckFloatParse(std::u16string_view text, double v) {
  Check(!std::isnan(v), "StrToFloatSafe never gives NaN", text, FloatToText(v, kFmt));
  if (text.empty() || text.size() > 60) return;
  // This filter keeps out spellings that strtod accepts beyond plain decimals, such as "inf",
  // "nan" and hexadecimal "0x10".
  for (char16_t c : text) {
    bool ok = IsDigit(c) || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-' || c == u' ';
    if (!ok) return;
  }
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  std::string s = Ascii(text.substr(i));
  if (s.empty()) return;
  char* end = nullptr;
  errno = 0;
  double ref = std::strtod(s.c_str(), &end);
  bool whole = end == s.c_str() + s.size();
  if (!whole) {
    // "1." and "." are numbers here; strtod stops before a lone point.
    bool lonePoint = s == "." || s == "+." || s == "-.";
    // A partly numeric text counts as no number at all: strtod stops after the 1 in "1e" and in "1
    // ", so both must give 0 rather than 1.
    if (!lonePoint) Check(v == 0, "StrToFloatSafe rejects what is no number", text, FloatToText(v, kFmt));
    return;
  }
  // Besides infinities and subnormals this also skips a reference of zero.
  if (std::isinf(ref) || std::fabs(ref) < DBL_MIN) return;  // the edges of the range are rounded differently
  long double err = std::fabs(static_cast<long double>(v) - static_cast<long double>(ref));
  Check(err <= 2e-15L * std::fabs(static_cast<long double>(ref)), "StrToFloatSafe reads a decimal number", text,
        FloatToText(v, kFmt));
}

// The exchange reader reads numbers from the file's bytes: the byte form and
// the plain-prefix reader must give the very bits the UTF-16 form gives.
void CheckByteParse(std::u16string_view text, double v) {
  for (char16_t c : text) {
    if (c >= 0x80) return;
  }
  const std::string bytes = Ascii(text);
  const double narrow = StrToFloatSafe(bytes);
  // Comparing the bits also tells -0 from 0, which == would treat as equal.
  Check(std::memcmp(&narrow, &v, sizeof v) == 0, "StrToFloatSafe reads bytes as it reads UTF-16", text,
        FloatToText(narrow, kFmt));
  double prefix = 0;
  // The return value is the number of bytes read, with 0 for no number, so the reference parses
  // exactly those bytes and not the whole text.
  if (const std::size_t took = PlainDecimalPrefix(bytes, prefix); took > 0) {
    const double alone = StrToFloatSafe(std::string_view(bytes).substr(0, took));
    Check(std::memcmp(&prefix, &alone, sizeof prefix) == 0, "PlainDecimalPrefix reads its bytes as StrToFloatSafe",
          text, FloatToText(prefix, kFmt));
  }
}

void CheckFullWidth(std::u16string_view text) {
  std::u16string w = ToFullWidth(text);
  Check(w.size() <= text.size(), "ToFullWidth never lengthens", text, w);
  for (char16_t c : w) {
    // The two ranges are printable ASCII with the blank, and Unicode's half-width katakana block
    // with its punctuation.
    bool half = (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
    Check(!half, "ToFullWidth leaves no half-width character", text, w);
  }
  Check(ToFullWidth(w) == w, "ToFullWidth of a full-width text changes nothing", text, w);
}

// The text slicing wrappers against std::u16string, at positions in and around the text.
void CheckSlicing(std::u16string_view text, int i, int count) {
  std::u16string from = TextFrom(text, i);
  // A negative position means the start, and the count is not shortened for it: position -3 with
  // count 2 must give the first two code units. Positions past the end are handled apart, since
  // substr would throw.
  std::size_t start = i < 0 ? 0 : static_cast<std::size_t>(i);
  std::u16string_view expectFrom = start >= text.size() ? std::u16string_view() : text.substr(start);
  Check(from == expectFrom, "TextFrom is the tail from the position", text, from);
  std::u16string mid = TextMid(text, i, count);
  std::u16string_view expectMid =
      (start >= text.size() || count < 0) ? std::u16string_view() : text.substr(start, static_cast<std::size_t>(count));
  Check(mid == expectMid, "TextMid is the slice from the position", text, mid);
  Check(TextLength(text) == static_cast<int>(text.size()), "TextLength counts code units", text);
  // The needle is the text's own first 0 to 3 code units, searched from the second unit on so that
  // a match is not trivially at 0. For "abab" and count 2, "ab" is found at 2, so TextPos in "bab"
  // must answer 1. An empty needle must give -1.
  std::u16string_view part = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(count & 3)));
  std::size_t at = part.empty() ? std::u16string_view::npos : text.find(part, 1);
  int pos = TextPos(part, text.substr(std::min<std::size_t>(1, text.size())));
  Check(pos == (at == std::u16string_view::npos ? -1 : static_cast<int>(at) - 1), "TextPos finds the first occurrence",
        text);
  std::u16string bare = RemoveSpaces(text);
  for (char16_t c : bare) Check(c > 0x20 && c != 0x3000, "RemoveSpaces leaves no space", text, bare);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::Bytes in{data, size};
  std::uint8_t flags = in.Byte();
  int n = in.Byte() % 21;
  int digits = static_cast<int>(in.Byte() % 24) - 4;  // -4 .. 19
  int mode = static_cast<int>(in.Byte() % 5) - 1;     // -1 .. 3
  std::uint64_t bits = in.U64();
  double raw;
  // Copying the bits reaches every kind of double, including NaN, infinities, subnormals and -0.
  std::memcpy(&raw, &bits, sizeof raw);
  std::u16string text = fuzzcheck::TextFrom(in.Rest(), (flags & 1) != 0);

  CheckIntParse(text);
  double parsed = StrToFloatSafe(text);
  CheckFloatParse(text, parsed);
  CheckByteParse(text, parsed);
  CheckFullWidth(text);
  // The input bytes are reused: the flag byte, read as signed and halved, gives a position of
  // -64..63, and the double's top byte a count of -8..247.
  CheckSlicing(text, static_cast<int>(static_cast<std::int8_t>(flags)) >> 1, static_cast<int>(bits >> 56) - 8);
  auto asInt = static_cast<int32_t>(bits);
  Check(StrToIntSafe(IntToText(asInt)) == asInt, "IntToText re-parses to the same integer", IntToText(asInt));
  (void)StripTrailingZeros(text);
  (void)EstimateTextWidth(text, 2.5, 0.5);

  // The raw bits give doubles of any size, the parsed text mostly decimals a person might write;
  // both go through the same formatting and rounding checks.
  for (double d : {raw, parsed}) {
    CheckFloatToText(d, text);
    CheckFixed(n, d, text);
    CheckRoundDigits(digits, mode, d, text);
  }
  return 0;
}
