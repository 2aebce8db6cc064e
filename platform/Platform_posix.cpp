// POSIX implementation of the platform layer (the Linux runner and tests);
// the file operations are in Files_posix.cpp.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/Cp932Table.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace platform {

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

bool EscapePressed() { return false; }

char16_t DecimalSeparator() { return u'.'; }

char16_t ThousandSeparator() { return u','; }

void SuppressErrorDialogs() {}

}  // namespace platform
