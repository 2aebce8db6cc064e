// The CP932 tables as glibc iconv gives them, a character at a time: the
// source of the compiled tables (Cp932Data.cpp, written by scripts/gen-cp932)
// and what the tests hold them against.
#include <errno.h>
#include <iconv.h>

#include <cstdint>

#include "platform/AnsiTable.h"
#include "platform/Cp932Table.h"

namespace platform::cp932 {

namespace {

// Converts one byte sequence completely into one UTF-16 code unit.
std::int32_t IconvOne(iconv_t cd, const unsigned char* in, std::size_t inSize, bool& incomplete) {
  incomplete = false;
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char inBuf[2] = {static_cast<char>(in[0]), inSize > 1 ? static_cast<char>(in[1]) : '\0'};
  char outBuf[8];
  char* inPtr = inBuf;
  char* outPtr = outBuf;
  std::size_t inLeft = inSize;
  std::size_t outLeft = sizeof outBuf;
  std::size_t r = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (r == static_cast<std::size_t>(-1)) {
    incomplete = errno == EINVAL;
    return ansi::kInvalid;
  }
  if (inLeft != 0 || sizeof outBuf - outLeft != 2) return ansi::kInvalid;
  return static_cast<unsigned char>(outBuf[0]) | (static_cast<unsigned char>(outBuf[1]) << 8);
}

// The system encoder's choice for `c`, or kNone.
std::uint16_t IconvEncodeOne(iconv_t cd, char16_t c) {
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char inBuf[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  char outBuf[8];
  char* inPtr = inBuf;
  char* outPtr = outBuf;
  std::size_t inLeft = 2;
  std::size_t outLeft = sizeof outBuf;
  if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return ansi::kNone;
  std::size_t produced = sizeof outBuf - outLeft;
  if (produced == 1) return static_cast<unsigned char>(outBuf[0]);
  if (produced == 2) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(outBuf[0]) << 8) |
                                      static_cast<unsigned char>(outBuf[1]));
  }
  return ansi::kNone;
}

}  // namespace

std::optional<ansi::AnsiTable> IconvTable() {
  ansi::AnsiTable t{};
  t.pairs.assign(0x10000, ansi::kNone);
  iconv_t dec = ::iconv_open("UTF-16LE", "CP932");
  if (dec == reinterpret_cast<iconv_t>(-1)) return std::nullopt;  // no CP932 module installed
  for (int b = 0; b < 256; ++b) {
    unsigned char byte = static_cast<unsigned char>(b);
    bool incomplete = false;
    std::int32_t v = IconvOne(dec, &byte, 1, incomplete);
    t.single[b] = incomplete ? ansi::kLead : v;
    if (!incomplete) continue;
    for (int trail = 0; trail < 256; ++trail) {
      unsigned char pair[2] = {byte, static_cast<unsigned char>(trail)};
      bool again = false;
      std::int32_t p = IconvOne(dec, pair, 2, again);
      if (p >= 0 && p != ansi::kNone) t.pairs[(b << 8) | trail] = static_cast<std::uint16_t>(p);
    }
  }
  ::iconv_close(dec);
  iconv_t enc = ::iconv_open("CP932", "UTF-16LE");
  if (enc == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  ansi::BuildEncodeTable(t, [enc](char16_t c) { return IconvEncodeOne(enc, c); });
  ::iconv_close(enc);
  return t;
}

}  // namespace platform::cp932
