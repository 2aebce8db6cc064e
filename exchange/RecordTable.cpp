// Classifying a line by the record table, and the bare-number shortcut.
#include "exchange/RecordTable.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "support/MyFunc.h"

namespace jwwrec {

Row Classify(const jwwtok::Tokens& t, bool dimOpen) {
  if (t.n == 0) return Row::Ignore;
  const std::u16string_view key = t[0];
  const int n = t.n;
  // A key is tested in full only when its first character matches (every
  // key has one), so a bare number meets only the "contains" rows.
  const char16_t first = key.empty() ? u'\0' : key[0];
  for (const RecordKind& k : kRecordKinds) {
    if (k.test != KeyTest::Contains && k.key[0] != first) continue;
    if (!k.Accepts(key, n)) continue;
    if (k.row == Row::Text && dimOpen && key == kTextKeys[kDimTextKind]) return Row::Dim;
    return k.row;
  }
  if (n == kLineTokens) return dimOpen ? Row::DimLine : Row::Line;
  return Row::Ignore;
}

Row ClassifyLine(std::u16string_view line) {
  jwwtok::Tokens t;
  jwwtok::Tokenize(line, t);
  return Classify(t, false);
}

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

// The plain decimal number ([sign] digits [. digits], 1 to 19 digits) that
// starts at `p` and ends at a separator or the line's end: its end, with its
// value in `out`, or null when there is none.
const unsigned char* PlainNumber(const unsigned char* p, const unsigned char* end, double& out) {
  const unsigned char* const start = p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t whole = 0;  // wraps past 19 digits, which are refused
  const unsigned char* const digits = p;
  while (p < end && static_cast<unsigned>(*p - '0') <= 9) whole = whole * 10 + (*p++ - '0');
  std::ptrdiff_t count = p - digits;
  int fraction = 0;
  if (p < end && *p == '.') {
    const unsigned char* const point = ++p;
    while (p < end && static_cast<unsigned>(*p - '0') <= 9) whole = whole * 10 + (*p++ - '0');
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
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  int n = 0;
  for (;;) {
    const auto* const blanks = p;
    while (p < end && kNumberBytes[*p] == kSeparator) ++p;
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
      if (const auto* const after = PlainNumber(p, end, first[n])) {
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

int ReadBareNumbers(std::string_view bytes, double (&first)[4]) { return ScanBareNumbers(bytes, first); }

}  // namespace jwwrec
