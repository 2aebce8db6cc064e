// Windows implementation of the platform layer: the ANSI code page (CP_ACP)
// and the user's number separators.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // GetLocaleInfoEx
#endif
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/codepage/AnsiTable.h"
#include "platform/CodePage_win32.h"
#include "platform/Encoding.h"
#include "platform/codepage/LazyAnsiTable.h"
#include "platform/Platform.h"

namespace platform {

namespace ansi {

namespace {

// Gives the single UTF-16 unit for one character's bytes, or kInvalid. The strict flag makes bad
// bytes fail with 0 instead of being replaced, and the spare room lets a result of several units
// show as a count other than 1.
std::int32_t DecodeOne(const char* in, int size) {
  wchar_t out[4];
  int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, in, size, out, 4);
  if (n != 1) return kInvalid;
  return static_cast<std::uint16_t>(out[0]);
}

}  // namespace

std::int32_t SystemCodePage::Single(unsigned char b) const {
  // Tested first, because a lead byte on its own is no complete character and would otherwise be
  // reported as invalid.
  if (::IsDBCSLeadByteEx(CP_ACP, b)) return kLead;
  const char byte = static_cast<char>(b);
  return DecodeOne(&byte, 1);
}

std::uint16_t SystemCodePage::Pair(unsigned char lead, unsigned char trail) const {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  const std::int32_t p = DecodeOne(pair, 2);
  return p >= 0 ? static_cast<std::uint16_t>(p) : kNone;
}

std::uint16_t SystemCodePage::Preferred(char16_t c) const {
  wchar_t in = static_cast<wchar_t>(c);
  char out[8];
  BOOL usedDefault = FALSE;
  // Without the no-best-fit flag a character the code page lacks could come back as a lookalike;
  // here it sets usedDefault and ends as kNone.
  int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &in, 1, out, sizeof out, "?", &usedDefault);
  if (usedDefault || n <= 0) return kNone;
  if (n == 1) return static_cast<unsigned char>(out[0]);
  if (n == 2) {
    // First byte high, the order in which Encode splits it again: 0x82 and 0xA0 give 0x82A0.
    return static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]));
  }
  return kNone;
}

}  // namespace ansi

namespace {

enum class AnsiKind { Table, Utf8, System };

AnsiKind KindInForce() {
  // UTF-8 must be asked for first, as its characters exceed two bytes and would otherwise fall
  // into System below.
  if (::GetACP() == CP_UTF8) return AnsiKind::Utf8;
  CPINFO info{};
  if (!::GetCPInfo(CP_ACP, &info) || info.MaxCharSize > 2) {
    return AnsiKind::System;  // GB18030 and the like: no byte-pair table fits
  }
  return AnsiKind::Table;
}

// The table exists only for AnsiKind::Table, so callers check kind before dereferencing it. The
// constructor body may read kind because members are initialised before it runs.
struct AnsiState {
  AnsiState() {
    if (kind == AnsiKind::Table) table.emplace();
  }
  const AnsiKind kind = KindInForce();
  std::optional<ansi::LazyAnsiTable<ansi::SystemCodePage>> table;
};

const AnsiState& Ansi() {
  static const AnsiState state;  // built once, thread-safe; the table fills as it is used
  return state;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view bytes) {
  const AnsiState& s = Ansi();
  if (s.kind == AnsiKind::Table) return ansi::DecodeWith(*s.table, bytes);
  if (s.kind == AnsiKind::Utf8) return DecodeUtf8(bytes);
  // The API takes an int length and treats zero as an error, so empty or larger input returns an
  // empty string here.
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return {};
  const int inSize = static_cast<int>(bytes.size());
  // The first call only measures; the second fills a buffer of exactly that size. The cast there
  // relies on wchar_t being 16 bits on Windows.
  int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), inSize, nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), inSize, reinterpret_cast<wchar_t*>(out.data()), n);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  const AnsiState& s = Ansi();
  if (s.kind == AnsiKind::Table) return ansi::EncodeWith(*s.table, text);
  if (s.kind == AnsiKind::Utf8) return EncodeUtf8(text);
  if (text.empty() || text.size() > 0x3FFFFFFF) return {};
  const wchar_t* in = reinterpret_cast<const wchar_t*>(text.data());
  const int inSize = static_cast<int>(text.size());
  // Unlike Preferred, this path passes no flags, so the system may substitute a similar character
  // or its default one.
  int n = ::WideCharToMultiByte(CP_ACP, 0, in, inSize, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  n = ::WideCharToMultiByte(CP_ACP, 0, in, inSize, out.data(), n, nullptr, nullptr);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

int AnsiCodePage() { return static_cast<int>(::GetACP()); }

namespace {

char16_t LocaleSeparator(LCTYPE what, char16_t fallback) {
  wchar_t buf[8] = {};
  // The returned length counts the closing zero: "." gives 2, an empty separator 1 and a failure
  // 0, so the last two take the fallback. Of a longer separator only the first unit is used.
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, buf, 8) <= 1 || buf[0] == 0) return fallback;
  return static_cast<char16_t>(buf[0]);
}

}  // namespace

char16_t DecimalSeparator() { return LocaleSeparator(LOCALE_SDECIMAL, u'.'); }

char16_t ThousandSeparator() { return LocaleSeparator(LOCALE_STHOUSAND, u','); }

}  // namespace platform
