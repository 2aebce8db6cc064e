// The CP932 tables as glibc iconv gives them, a character at a time: the
// source of the compiled tables (Cp932Data.cpp, written by scripts/gen-cp932)
// and what the tests hold them against.
#include <errno.h>
#include <iconv.h>

#include <cstdint>

#include "platform/codepage/AnsiTable.h"
#include "platform/codepage/Cp932Table.h"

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

// glibc's two converters, asked as ansi::BuildTable asks.
struct IconvSource {
  iconv_t dec;
  iconv_t enc;

  std::int32_t Single(unsigned char b) const {
    bool incomplete = false;
    const std::int32_t v = IconvOne(dec, &b, 1, incomplete);
    return incomplete ? ansi::kLead : v;
  }

  std::uint16_t Pair(unsigned char lead, unsigned char trail) const {
    const unsigned char pair[2] = {lead, trail};
    bool incomplete = false;
    const std::int32_t p = IconvOne(dec, pair, 2, incomplete);
    return p >= 0 ? static_cast<std::uint16_t>(p) : ansi::kNone;
  }

  std::uint16_t Preferred(char16_t c) const { return IconvEncodeOne(enc, c); }
};

}  // namespace

std::optional<ansi::AnsiTable> IconvTable() {
  const iconv_t none = reinterpret_cast<iconv_t>(-1);
  iconv_t dec = ::iconv_open("UTF-16LE", "CP932");
  iconv_t enc = ::iconv_open("CP932", "UTF-16LE");
  std::optional<ansi::AnsiTable> t;
  if (dec != none && enc != none) t = ansi::BuildTable(IconvSource{dec, enc});  // else no CP932 module installed
  if (dec != none) ::iconv_close(dec);
  if (enc != none) ::iconv_close(enc);
  return t;
}

}  // namespace platform::cp932
