// UTF-8 and UTF-16 conversions and byte-order-mark detection.
//
// The exchange reader pushes whole files through these, so each decoder
// writes into a buffer sized for the worst case once and shrinks it at the
// end; the inner loops index the input only after checking its length.
#include "platform/Encoding.h"

#include <cstdint>

#include "platform/Platform.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

inline unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Allowed range of the second byte after a lead byte (Unicode table 3-7);
// the third and fourth bytes are always 80..BF.
struct SecondRange {
  unsigned char lo, hi;
};

inline SecondRange SecondByteRange(unsigned char lead) {
  if (lead == 0xE0) return {0xA0, 0xBF};  // no overlong three-byte forms
  if (lead == 0xED) return {0x80, 0x9F};  // no encoded surrogates
  if (lead == 0xF0) return {0x90, 0xBF};  // no overlong four-byte forms
  if (lead == 0xF4) return {0x80, 0x8F};  // nothing above U+10FFFF
  return {0x80, 0xBF};
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
  const std::size_t n = bytes.size();
  std::u16string out;
  out.resize(n);  // each byte gives at most one code unit
  char16_t* w = out.data();
  std::size_t i = 0;
  while (i < n) {
    unsigned char b = Byte(bytes, i);
    if (b < 0x80) {
      *w++ = b;
      ++i;
      continue;
    }
    int length;
    char32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07;
    } else {
      // 80..C1 and F5..FF never start a sequence: one U+FFFD each.
      *w++ = kReplacement;
      ++i;
      continue;
    }
    // Consume the longest valid prefix; on the first byte that does not fit,
    // emit one U+FFFD for the prefix and read that byte again.
    const SecondRange second = SecondByteRange(b);
    std::size_t j = i + 1;
    bool complete = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= n) {
        complete = false;
        break;
      }
      unsigned char c = Byte(bytes, j);
      unsigned char lo = k == 1 ? second.lo : 0x80;
      unsigned char hi = k == 1 ? second.hi : 0xBF;
      if (c < lo || c > hi) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!complete) {
      *w++ = kReplacement;
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *w++ = static_cast<char16_t>(cp);
    }
    i = j;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  const std::size_t n = text.size();
  // Size the result exactly first: a worst-case buffer of three bytes per
  // unit costs more in fresh pages than this pass does.
  std::size_t size = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    size += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;  // a valid pair: 3 + 3 counted, 4 written
  }
  std::string out;
  out.resize(size);
  char* w = out.data();
  std::size_t i = 0;
  while (i < n) {
    char32_t c = text[i];
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
      ++i;
      continue;
    }
    if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      *w++ = static_cast<char>(0xF0 | (cp >> 18));
      *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
      i += 2;
      continue;
    }
    if (IsHighSurrogate(c) || IsLowSurrogate(c)) c = kReplacement;
    if (c < 0x800) {
      *w++ = static_cast<char>(0xC0 | (c >> 6));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *w++ = static_cast<char>(0xE0 | (c >> 12));
      *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    ++i;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  const std::size_t units = bytes.size() / 2;
  const bool oddByte = bytes.size() % 2 != 0;
  std::u16string out;
  out.resize(units + (oddByte ? 1 : 0));
  char16_t* w = out.data();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const int hiShift = bigEndian ? 8 : 0;
  const int loShift = bigEndian ? 0 : 8;
  auto unitAt = [&](std::size_t k) {
    return static_cast<char16_t>((p[2 * k] << hiShift) | (p[2 * k + 1] << loShift));
  };
  std::size_t k = 0;
  while (k < units) {
    char16_t c = unitAt(k);
    if (c < 0xD800 || c > 0xDFFF) {
      *w++ = c;
      ++k;
    } else if (IsHighSurrogate(c) && k + 1 < units && IsLowSurrogate(unitAt(k + 1))) {
      *w++ = c;
      *w++ = unitAt(k + 1);
      k += 2;
    } else {
      *w++ = kReplacement;  // unpaired surrogate; the next unit is read on its own
      ++k;
    }
  }
  if (oddByte) *w++ = kReplacement;
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

TextEncoding DetectBom(std::string_view bytes, std::size_t& bomLength) {
  if (bytes.size() >= 3 && Byte(bytes, 0) == 0xEF && Byte(bytes, 1) == 0xBB && Byte(bytes, 2) == 0xBF) {
    bomLength = 3;
    return TextEncoding::Utf8;
  }
  if (bytes.size() >= 2 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xFE) {
    bomLength = 2;
    return TextEncoding::Utf16LE;
  }
  if (bytes.size() >= 2 && Byte(bytes, 0) == 0xFE && Byte(bytes, 1) == 0xFF) {
    bomLength = 2;
    return TextEncoding::Utf16BE;
  }
  bomLength = 0;
  return TextEncoding::Ansi;
}

std::u16string DecodeText(std::string_view bytes, TextEncoding& found) {
  std::size_t bomLength = 0;
  found = DetectBom(bytes, bomLength);
  const std::string_view body = bytes.substr(bomLength);
  switch (found) {
    case TextEncoding::Utf8:
      return DecodeUtf8(body);
    case TextEncoding::Utf16LE:
      return DecodeUtf16(body, false);
    case TextEncoding::Utf16BE:
      return DecodeUtf16(body, true);
    case TextEncoding::Ansi:
      break;
  }
  return AnsiToUtf16(body);
}

}  // namespace platform
