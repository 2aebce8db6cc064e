#include "exchange/Tokenizer.h"

#include <array>
#include <string>
#include <utility>

namespace jwwtok {

namespace {

inline bool IsHalfWidthUnit(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}
inline bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Splits `size` code units. Characters go straight into the reused buffer, which never
// needs more room than the line has units.
template <class Unit>
void Split(const Unit* p, std::size_t size, Tokens& out) {
  if (out.chars.size() < size) out.chars.resize(size);
  char16_t* const buf = out.chars.data();
  std::uint32_t len = 0;
  int cur = 0;
  out.start[0] = 0;
  bool outside = true;  // outside quotes; once false it stays false for the line
  for (std::size_t i = 0; i < size; ++i) {
    const char16_t c = static_cast<char16_t>(p[i]);
    if (c < 0x20 || IsHalfWidthUnit(c)) {
      if (outside) {
        if (c == u'"') {
          outside = false;
          continue;
        }
        if (c == u'=') {
          buf[len++] = c;
          outside = false;
          continue;
        }
        if (c == u' ' || c == u'\t') {
          if (len > out.start[cur]) {
            if (cur + 1 >= kMaxTokens) break;  // the rest of the line is ignored
            out.start[++cur] = len;
          }
          continue;
        }
      }
      if (c >= 0x20) buf[len++] = c;
      continue;
    }
    buf[len++] = c;
    // A surrogate pair travels as one character.
    if (IsHigh(c) && i + 1 < size && IsLow(static_cast<char16_t>(p[i + 1]))) {
      buf[len++] = static_cast<char16_t>(p[++i]);
    }
  }
  out.n = cur + 1;
  out.start[out.n] = len;
  if (out.n == 1 && len == 0) out.n = 0;  // nothing but separators
}

// Byte classes of the all-ASCII path.
enum ByteClass : std::uint8_t { kPlain, kBlank, kTab, kQuote, kEquals, kControl, kHigh };

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    t[b] = b >= 0x80 ? kHigh : (b < 0x20 ? kControl : kPlain);
  }
  t[' '] = kBlank;
  t['\t'] = kTab;
  t['"'] = kQuote;
  t['='] = kEquals;
  return t;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

}  // namespace

bool AppendQuotedTail(std::string_view rest, std::u16string& to, Decoder decode) {
  const auto* const p = reinterpret_cast<const unsigned char*>(rest.data());
  std::size_t i = 0;
  for (; i < rest.size() && p[i] < 0x80; ++i) {
    if (p[i] >= 0x20) to.push_back(p[i]);
  }
  if (i == rest.size()) return true;
  if (!decode) return false;
  // Bytes below 0x80 are whole characters in these encodings, so the
  // decoder starts here as it would have reached here.
  std::u16string tail = decode(rest.substr(i));
  std::erase_if(tail, [](char16_t c) { return c < 0x20; });
  if (to.empty()) {
    to = std::move(tail);  // the common text of non-ASCII characters: no copy
  } else {
    to += tail;
  }
  return true;
}

namespace {

// The same rules as Split for bytes below 0x80, one table look-up a byte.
// Bytes of 0x80 and above after the first quote or "=" are handed to `decode`
// when there is one: that part is one token whatever it holds. False, with
// `out` unusable, for a high byte before that, or any high byte without
// `decode`.
bool SplitAscii(const unsigned char* p, std::size_t size, Tokens& out, Decoder decode) {
  if (out.chars.size() < size) out.chars.resize(size);
  char16_t* const buf = out.chars.data();
  std::uint32_t len = 0;
  int cur = 0;
  out.start[0] = 0;
  std::size_t i = 0;
  for (; i < size; ++i) {
    const unsigned char b = p[i];
    switch (kClasses[b]) {
      case kPlain:
        buf[len++] = b;
        continue;
      case kBlank:
      case kTab:
        if (len > out.start[cur]) {
          if (cur + 1 >= kMaxTokens) goto done;  // the rest of the line is ignored
          out.start[++cur] = len;
        }
        continue;
      case kQuote:
        ++i;
        goto rest;
      case kEquals:
        buf[len++] = b;
        ++i;
        goto rest;
      case kControl:
        continue;
      default:
        return false;
    }
  }
  goto done;
rest:
  // After the first quote or "=": the rest of the line is one token.
  out.chars.resize(len);
  if (!AppendQuotedTail(std::string_view(reinterpret_cast<const char*>(p + i), size - i), out.chars, decode)) {
    return false;
  }
  len = static_cast<std::uint32_t>(out.chars.size());
  i = size;
done:
  for (; i < size; ++i) {
    if (p[i] >= 0x80) return false;  // the line must be decoded after all
  }
  out.n = cur + 1;
  out.start[out.n] = len;
  if (out.n == 1 && len == 0) out.n = 0;
  return true;
}

}  // namespace

void Tokenize(std::u16string_view line, Tokens& out) { Split(line.data(), line.size(), out); }

bool TokenizeAscii(std::string_view line, Tokens& out) {
  return SplitAscii(reinterpret_cast<const unsigned char*>(line.data()), line.size(), out, nullptr);
}

void TokenizeBytes(std::string_view line, Tokens& out, Decoder decode) {
  if (!SplitAscii(reinterpret_cast<const unsigned char*>(line.data()), line.size(), out, decode)) {
    Tokenize(decode(line), out);
  }
}

}  // namespace jwwtok
