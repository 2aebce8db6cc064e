/*
 * Converts between bytes of a one- or two-byte code page and UTF-16 by lookup in a ready-made
 * AnsiTable. Both directions size the output for the worst case, write through a raw pointer and
 * trim to what was written. Input that has no mapping becomes a replacement character and never
 * stops the conversion.
 */
#include "platform/AnsiTable.h"

namespace platform::ansi {

std::u16string Decode(const AnsiTable& t, std::string_view bytes) {
  const std::size_t n = bytes.size();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::u16string out;
  out.resize(n);  // each byte or pair gives exactly one code unit
  char16_t* w = out.data();
  std::size_t i = 0;
  while (i < n) {
    const std::int32_t s = t.single[p[i]];
    if (s >= 0) {
      *w++ = static_cast<char16_t>(s);
      ++i;
    } else if (s == kLead && i + 1 < n && t.pairs[(p[i] << 8) | p[i + 1]] != kNone) {
      *w++ = static_cast<char16_t>(t.pairs[(p[i] << 8) | p[i + 1]]);
      // A lead byte as the last byte, or with an unmapped partner, fails the test above and
      // advances by one instead.
      i += 2;
    } else {
      *w++ = u'\uFFFD';  // a failed pair's second byte is read again on its own
      ++i;
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::string Encode(const AnsiTable& t, std::u16string_view text) {
  const std::size_t n = text.size();
  std::string out;
  // Two bytes per code unit is the most the loop writes, so the pointer cannot run past the end.
  out.resize(n * 2);
  char* w = out.data();
  std::size_t i = 0;
  while (i < n) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      *w++ = '?';  // one character outside the BMP: one "?"
      i += 2;
      continue;
    }
    const std::uint16_t e = t.encode[c];
    if (e == kNone) {
      *w++ = '?';
    } else if (e < 0x100) {
      *w++ = static_cast<char>(e);
    } else {
      *w++ = static_cast<char>(e >> 8);
      *w++ = static_cast<char>(e & 0xFF);
    }
    ++i;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

}  // namespace platform::ansi
