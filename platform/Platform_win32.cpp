// Windows implementation of the platform layer (the tool itself): the
// executable's path, the Escape key and the failure reasons; the files are in
// Files_win32.cpp (InputFile in InputFile_win32.cpp), the code pages and the
// separators in CodePage_win32.cpp.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // as CodePage_win32.cpp: the API of Windows 7
#endif
#include <windows.h>
// <windows.h> maps DeleteFile to DeleteFileW; ours is platform::DeleteFile.
#undef DeleteFile

#include <stdlib.h>

#include <atomic>
#include <new>
#include <string>

#include "platform/Files_win32.h"
#include "platform/Platform.h"

namespace platform {

namespace {

// GetLastError of the last failed file operation of this thread (LastFailureReason).
thread_local DWORD gLastFailure = 0;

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

// Records `err` as the reason of the failure that the caller reports (also
// for Files_win32.cpp and InputFile_win32.cpp).
bool Fail(DWORD err) {
  gLastFailure = err != 0 ? err : ERROR_GEN_FAILURE;
  return false;
}

std::u16string ExecutablePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), n);
    if (buf.size() >= 32768) return {};  // longer than any Windows path
    buf.resize(buf.size() * 2);
  }
}

char16_t PathDelimiter() { return u'\\'; }

bool EscapePressed() { return InjectedEscapeDown() || (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

std::u16string LastFailureReason() {
  if (gLastFailure == 0) return {};
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      gLastFailure, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string reason;
  if (n > 0 && text) {
    try {
      reason.assign(reinterpret_cast<const char16_t*>(text), n);
    } catch (const std::bad_alloc&) {
      reason.clear();
    }
  }
  if (text) ::LocalFree(text);
  // The system's text ends with a line break.
  while (!reason.empty() && (reason.back() == u'\r' || reason.back() == u'\n' || reason.back() == u' ')) {
    reason.pop_back();
  }
  if (reason.empty()) {
    // No text for this code: its number, as the system's own tools show it.
    for (char c : "error " + std::to_string(gLastFailure)) reason.push_back(static_cast<char16_t>(c));
  }
  return reason;
}

void SuppressErrorDialogs() {
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // abort() must not open a message box either: msvcrt.dll (the runtime of
  // most MinGW builds) only knows where to write the message, the universal
  // runtime can also skip the message and the fault report.
  _set_error_mode(_OUT_TO_STDERR);
#ifdef _UCRT
  _set_abort_behavior(0, _WRITE_ABORT_MSG | _CALL_REPORTFAULT);
#endif
}

void InjectEscapeDown(int fromNthQuery) { gEscapeQueriesLeft.store(fromNthQuery > 0 ? fromNthQuery : 0); }

}  // namespace platform
