// Table-driven conversion between a double-byte ANSI code page and UTF-16.
//
// Both platforms build their tables from a system converter (glibc iconv,
// MultiByteToWideChar) asked a character at a time, the POSIX one ahead of
// time (Cp932Data.cpp), the Windows one as text needs it (LazyAnsiTable.h), so
// the replacement rules are ours and the same everywhere: a byte or pair that
// does not map gives one U+FFFD, and the second byte of a failed pair is read
// again on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ansi {

// single[b]: the code unit of byte b, kLead for a lead byte, kInvalid else.
inline constexpr std::int32_t kLead = -1;
inline constexpr std::int32_t kInvalid = -2;
// pairs / encode entries that hold nothing.
inline constexpr std::uint16_t kNone = 0xFFFF;

struct AnsiTable {
  std::int32_t single[256];
  // pairs[(lead << 8) | trail]: the code unit of that pair, or kNone
  // (U+FFFF itself is a noncharacter no code page maps).
  std::vector<std::uint16_t> pairs;
  // encode[c]: a single byte b (< 0x100), a pair (lead << 8 | trail, >= 0x8000),
  // or kNone when the code page cannot hold c.
  std::vector<std::uint16_t> encode;

  // The lookups DecodeWith and EncodeWith make.
  std::int32_t Single(unsigned char b) const { return single[b]; }
  std::uint16_t Pair(unsigned char lead, unsigned char trail) const { return pairs[(lead << 8) | trail]; }
  std::uint16_t EncodeUnit(char16_t c) const { return encode[c]; }
};

// Fills `encode` from `single` and `pairs`: a character is encodable exactly
// when some byte or pair decodes to it, so nothing is ever written as a
// look-alike ("best fit"). When several sequences decode to the same character,
// `preferred(c)` (the system encoder's own choice, or kNone) decides among
// them if it names one of them; otherwise the first in byte order wins.
template <typename Preferred>
void BuildEncodeTable(AnsiTable& t, Preferred preferred);

// A system converter asked one sequence at a time, what the tables are built from:
//   std::int32_t Single(unsigned char b): as AnsiTable::single;
//   std::uint16_t Pair(unsigned char lead, unsigned char trail), lead a lead
//     byte: the code unit of that pair, or kNone;
//   std::uint16_t Preferred(char16_t c): the converter's own sequence for c
//     (a byte or lead << 8 | trail), or kNone.
// BuildTable asks it everything at once; LazyAnsiTable.h asks as text needs it.
template <typename Source>
AnsiTable BuildTable(const Source& source);

// Whether sequence `seq` (as in `encode`) decodes to c, in tables with
// AnsiTable's lookups whose Pair gives kNone for a byte that leads nothing.
template <typename Tables>
bool DecodesTo(const Tables& t, std::uint16_t seq, char16_t c) {
  if (seq < 0x100) return t.Single(static_cast<unsigned char>(seq)) == c;
  // kNone marks a pair that maps to nothing, so U+FFFF never matches one.
  return c != kNone && t.Pair(static_cast<unsigned char>(seq >> 8), static_cast<unsigned char>(seq & 0xFF)) == c;
}

std::u16string Decode(const AnsiTable& t, std::string_view bytes);
std::string Encode(const AnsiTable& t, std::u16string_view text);

// The same on any tables with AnsiTable's three lookups (the CP932 tables
// compiled into the POSIX build keep them in another layout).
template <typename Tables>
std::u16string DecodeWith(const Tables& t, std::string_view bytes);
template <typename Tables>
std::string EncodeWith(const Tables& t, std::u16string_view text);

// ---------------------------------------------------------------------------

template <typename Preferred>
void BuildEncodeTable(AnsiTable& t, Preferred preferred) {
  t.encode.assign(0x10000, kNone);
  std::vector<bool> ambiguous(0x10000, false);
  auto offer = [&](std::uint16_t c, std::uint16_t seq) {
    if (t.encode[c] == kNone) {
      t.encode[c] = seq;
    } else if (t.encode[c] != seq) {
      ambiguous[c] = true;
    }
  };
  for (int b = 0; b < 256; ++b) {
    if (t.single[b] >= 0) offer(static_cast<std::uint16_t>(t.single[b]), static_cast<std::uint16_t>(b));
  }
  for (std::uint32_t seq = 0; seq < t.pairs.size(); ++seq) {
    if (t.pairs[seq] != kNone) offer(t.pairs[seq], static_cast<std::uint16_t>(seq));
  }
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    if (!ambiguous[c]) continue;
    const std::uint16_t p = preferred(static_cast<char16_t>(c));
    if (p != kNone && DecodesTo(t, p, static_cast<char16_t>(c))) t.encode[c] = p;
  }
}

template <typename Source>
AnsiTable BuildTable(const Source& source) {
  AnsiTable t{};
  t.pairs.assign(0x10000, kNone);
  for (int b = 0; b < 256; ++b) {
    const auto lead = static_cast<unsigned char>(b);
    t.single[b] = source.Single(lead);
    if (t.single[b] != kLead) continue;
    for (int trail = 0; trail < 256; ++trail) t.pairs[(b << 8) | trail] = source.Pair(lead, static_cast<unsigned char>(trail));
  }
  BuildEncodeTable(t, [&source](char16_t c) { return source.Preferred(c); });
  return t;
}

template <typename Tables>
std::u16string DecodeWith(const Tables& t, std::string_view bytes) {
  const std::size_t n = bytes.size();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::u16string out;
  out.resize(n);  // each byte or pair gives exactly one code unit
  char16_t* w = out.data();
  std::size_t i = 0;
  while (i < n) {
    const std::int32_t s = t.Single(p[i]);
    if (s >= 0) {
      *w++ = static_cast<char16_t>(s);
      ++i;
      continue;
    }
    const std::uint16_t pair = s == kLead && i + 1 < n ? t.Pair(p[i], p[i + 1]) : kNone;
    if (pair != kNone) {
      *w++ = static_cast<char16_t>(pair);
      i += 2;
    } else {
      *w++ = u'\uFFFD';  // a failed pair's second byte is read again on its own
      ++i;
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

template <typename Tables>
std::string EncodeWith(const Tables& t, std::u16string_view text) {
  const std::size_t n = text.size();
  std::string out;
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
    const std::uint16_t e = t.EncodeUnit(c);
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
