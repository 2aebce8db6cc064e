// The bare-number and text records read straight from their bytes: the
// eight-digit reader, the quick quotient and the separators' byte classes.
#include "exchange/RecordBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "exchange/RecordTable.h"
#include "support/MyFunc.h"

namespace jwwrec {

namespace {

// Byte classes of a bare-number record.
enum NumberByte : std::uint8_t { kOther, kSeparator, kTokenByte };

constexpr std::array<std::uint8_t, 256> MakeNumberBytes() {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0x21; b <= 0x7E; ++b) t[b] = kTokenByte;
  t['"'] = kOther;  // a quote or "=" joins the rest of the line into one token
  t['='] = kOther;
  t[' '] = kSeparator;
  t['\t'] = kSeparator;
  return t;
}
constexpr std::array<std::uint8_t, 256> kNumberBytes = MakeNumberBytes();

// The separators from `p` on: where they end.
const unsigned char* SkipSeparators(const unsigned char* p, const unsigned char* end) {
  while (p < end && kNumberBytes[*p] == kSeparator) ++p;
  return p;
}

// Powers of ten that a double and a 64-bit integer hold exactly.
constexpr int kQuickPowers = 19;
constexpr std::array<double, kQuickPowers> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr std::array<std::uint64_t, kQuickPowers> MakeIntPowers() {
  std::array<std::uint64_t, kQuickPowers> p{};
  std::uint64_t v = 1;
  for (auto& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}
constexpr std::array<std::uint64_t, kQuickPowers> kPow10Int = MakeIntPowers();

// whole / 10^k as StrToFloatSafe gives it (its long double quotient rounded
// to double), from one double division where that is sure to give the same
// bits. The two differ only when the long double quotient lands on the
// halfway point between two doubles that the exact quotient is merely near;
// so the division's remainder, exact in 64-bit integers, must keep clear of
// halfway by more than a long double's rounding could move it. False when
// this cannot decide: the caller takes the general parser.
bool QuickQuotient(std::uint64_t whole, int k, double& out) {
  if (whole >= (std::uint64_t{1} << 53) || k >= kQuickPowers) return false;
  if (k == 0 || whole == 0) {
    out = static_cast<double>(whole);  // exact
    return true;
  }
  const double d = static_cast<double>(whole) / kPow10[static_cast<std::size_t>(k)];
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  const int e = static_cast<int>(bits >> 52) - 1075;  // d = m * 2^e, d a positive normal number
  if (e >= 0 || e <= -64) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const std::uint64_t p = kPow10Int[static_cast<std::size_t>(k)];
  // (whole / p - d) / 2^e * p: at most p / 2 in size, so the wrapping
  // arithmetic gives it exactly.
  const auto r = static_cast<std::int64_t>((whole << -e) - m * p);
  const std::uint64_t size = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
  const std::uint64_t half = p / 2;
  // A long double rounds within 2^-12 of a double's unit: p >> 10 leaves room.
  if ((size > half ? size - half : half - size) <= (p >> 10)) return false;
  out = d;
  return true;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101u;

// Eight bytes from `p` on, the first in the lowest byte; where the line ends
// first, zero bytes (never digits) take the place of the rest. Reads only
// inside the line, which must hold eight bytes up to `end`: near the end the
// line's last eight are read and shifted into place.
[[gnu::always_inline]] inline std::uint64_t LoadEight(const unsigned char* p, const unsigned char* end) {
  const unsigned char* const from = std::min(p, end - 8);
  std::uint64_t w;
  std::memcpy(&w, from, sizeof w);
  return w >> (8 * (p - from));
}

// The value of eight digit values (0..9, one a byte, the most significant in
// the lowest byte): pairs, then fours, then all eight, in three multiplies.
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint64_t v) {
  v = v * 10 + (v >> 8);  // bytes 0, 2, 4 and 6: two digits each
  constexpr std::uint64_t kPairs = 0x000000FF000000FFu;
  return ((v & kPairs) * (100 + (std::uint64_t{1000000} << 32)) +
          ((v >> 16) & kPairs) * (1 + (std::uint64_t{10000} << 32))) >>
         32;
}

// The run of decimal digits at `p`, appended to `whole` (which wraps where
// the run is too long to matter); returns the run's end. Eight bytes at a
// time where the line holds eight, a byte at a time on shorter lines.
[[gnu::always_inline]] inline const unsigned char* Digits(const unsigned char* p, const unsigned char* line,
                                                          const unsigned char* end, std::uint64_t& whole) {
  if constexpr (std::endian::native == std::endian::little) {
    if (end - line >= 8) {
      while (p < end) {
        const std::uint64_t v = LoadEight(p, end) - kEachByte * '0';
        // The high bit of each byte that is no digit: below '0' the
        // subtraction borrows, from ':' on adding 0x76 carries. A borrow or
        // carry only spoils later bytes, so the first flag is exact.
        const std::uint64_t others = (v | (v + kEachByte * 0x76)) & (kEachByte * 0x80);
        const int run = std::countr_zero(others) / 8;  // 8 when all are digits
        if (run == 0) break;
        // The run's digits moved to the top, zeros before them.
        whole = whole * kPow10Int[static_cast<std::size_t>(run)] + EightDigits(v << (64 - 8 * run));
        p += run;
        if (run < 8) break;
      }
      return p;
    }
  }
  while (p < end && static_cast<unsigned>(*p - '0') <= 9) whole = whole * 10 + (*p++ - '0');
  return p;
}

// The plain decimal number ([sign] digits [. digits], 1 to 19 digits) that
// starts at `p` in the line [line, end) and ends at a separator or the
// line's end: its end, with its value in `out`, or null when there is none.
[[gnu::always_inline]] inline const unsigned char* PlainNumber(const unsigned char* p, const unsigned char* line,
                                                               const unsigned char* end, double& out) {
  const unsigned char* const start = p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t whole = 0;  // wraps past 19 digits, which are refused
  const unsigned char* const digits = p;
  p = Digits(p, line, end, whole);
  std::ptrdiff_t count = p - digits;
  int fraction = 0;
  if (p < end && *p == '.') {
    const unsigned char* const point = ++p;
    p = Digits(p, line, end, whole);
    fraction = static_cast<int>(p - point);
    count += fraction;
  }
  if (count <= 0 || count > 19 || (p < end && kNumberBytes[*p] != kSeparator)) return nullptr;
  double v;
  if (!QuickQuotient(whole, fraction, v)) {
    const std::string_view text(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    PlainDecimalPrefix(text, v);
    out = v;
    return p;
  }
  out = negative ? -v : v;
  return p;
}

// The token count of a bare-number record, -1 for a line that needs the full
// rules; the first four tokens read as numbers on the way.
int ScanBareNumbers(std::string_view bytes, double* first) {
  const auto* const line = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = line + bytes.size();
  const auto* p = line;
  int n = 0;
  for (;;) {
    const auto* const blanks = p;
    p = SkipSeparators(p, end);
    if (p == end) {
      if (n > 0 && p > blanks) {  // a separator after a token opens one more, empty
        if (n < 4) first[n] = 0;
        ++n;
      }
      break;
    }
    if (n == 0 && !StartsNumber(static_cast<char16_t>(*p))) return -1;  // a record key: the full rules
    if (n < 4) {
      // The common plain number is read while its end is found.
      if (const auto* const after = PlainNumber(p, line, end, first[n])) {
        p = after;
        ++n;
        continue;
      }
    }
    const auto* const from = p;
    while (p < end && kNumberBytes[*p] == kTokenByte) ++p;
    if (p < end && kNumberBytes[*p] == kOther) return -1;  // controls, quotes, "=", non-ASCII
    if (n < 4) {
      first[n] = StrToFloatSafe(std::string_view(reinterpret_cast<const char*>(from), static_cast<std::size_t>(p - from)));
    }
    ++n;
  }
  // Past the tokenizer's limit the tokens it keeps decide; leave that to it.
  return (n == 0 || n > jwwtok::kMaxTokens) ? -1 : n;
}

}  // namespace

bool ReadTextBytes(std::string_view bytes, TextBytes& out) {
  const auto* const line = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = line + bytes.size();
  if (bytes.size() < 3 || kNumberBytes[line[2]] != kSeparator) return false;
  out.kind = -1;
  for (std::size_t i = 0; i < kTextKeys.size(); ++i) {
    if (kTextKeys[i][0] == line[0] && kTextKeys[i][1] == line[1]) out.kind = static_cast<int>(i);
  }
  if (out.kind < 0) return false;
  const unsigned char* p = line + 2;
  for (double& v : out.xy) {
    p = SkipSeparators(p, end);
    if (p == end) return false;
    p = PlainNumber(p, line, end, v);
    if (p == nullptr || p == end) return false;  // a number ends at a separator here
  }
  p = SkipSeparators(p, end);
  if (p == end || *p != '"') return false;
  ++p;
  out.text = std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
  return true;
}

int ReadBareNumbers(std::string_view bytes, double (&first)[4]) { return ScanBareNumbers(bytes, first); }

}  // namespace jwwrec
