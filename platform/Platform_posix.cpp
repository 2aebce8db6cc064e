// POSIX implementation of the platform layer (the Linux runner and tests);
// the file operations are in Files_posix.cpp.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/codepage/Cp932Table.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace platform {

namespace {

// Test-only key injection (InjectEscapeDown): queries left before the key
// reads as down; -1 once it is down, 0 when nothing is injected.
std::atomic<int> gEscapeQueriesLeft{0};

bool InjectedEscapeDown() {
  int left = gEscapeQueriesLeft.load();
  while (left > 0 && !gEscapeQueriesLeft.compare_exchange_weak(left, left == 1 ? -1 : left - 1)) {
  }
  return left == 1 || left == -1;
}

}  // namespace

std::u16string ExecutablePath() {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t r = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (r < 0) return {};
    if (static_cast<std::size_t>(r) < buf.size()) {
      buf.resize(static_cast<std::size_t>(r));
      return DecodeUtf8(buf);
    }
    if (buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
}

char16_t PathDelimiter() { return u'/'; }

std::u16string AnsiToUtf16(std::string_view bytes) { return cp932::Decode(bytes); }

std::string Utf16ToAnsi(std::u16string_view text) { return cp932::Encode(text); }

int AnsiCodePage() { return 932; }

bool EscapePressed() { return InjectedEscapeDown(); }

char16_t DecimalSeparator() { return u'.'; }

char16_t ThousandSeparator() { return u','; }

void SuppressErrorDialogs() {}

void InjectEscapeDown(int fromNthQuery) { gEscapeQueriesLeft.store(fromNthQuery > 0 ? fromNthQuery : 0); }

}  // namespace platform
