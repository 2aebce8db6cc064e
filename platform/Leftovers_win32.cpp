// What RemoveLeftoverTempFiles needs, on Windows.
#include <windows.h>

#include <cstdint>

#include "platform/Leftovers.h"

namespace platform::leftovers {
namespace {

std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// The system calls take a NUL-terminated string, so a name with a NUL inside would be cut short
// there and mean another file.
bool HasNul(std::u16string_view s) { return s.find(u'\0') != std::u16string_view::npos; }

std::uint64_t Ticks(const FILETIME& t) {
  return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

std::vector<std::u16string> CandidateNames(std::u16string_view folder) {
  std::vector<std::u16string> names;
  if (folder.empty() || HasNul(folder)) return names;
  // The folder's trailing delimiter matters, as nothing is put between: "C:\out\" gives
  // "C:\out\.kx52-*.tmp".
  const std::wstring pattern =
      Wide(folder) + std::wstring(kTempStart.begin(), kTempStart.end()) + L"*" + std::wstring(kTempEnd.begin(), kTempEnd.end());
  WIN32_FIND_DATAW found;
  HANDLE h = ::FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      const auto* name = reinterpret_cast<const char16_t*>(found.cFileName);
      names.emplace_back(name);
    }
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
  return names;
}

bool AgeSeconds(std::u16string_view file, double& seconds) {
  if (file.empty() || HasNul(file)) return false;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(Wide(file).c_str(), GetFileExInfoStandard, &data)) return false;
  // These attributes describe a link itself, not its target, so links are turned away here along
  // with folders.
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const std::uint64_t written = Ticks(data.ftLastWriteTime), current = Ticks(now);
  // A write time ahead of the clock counts as age 0, where the unsigned subtraction would wrap to
  // a huge age; 50,000,000 ticks give 5.0.
  seconds = current > written ? static_cast<double>(current - written) / 1e7 : 0.0;  // 100 ns ticks
  return true;
}

bool ProcessRuns(unsigned long processId) {
  HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
  // Any other error, such as access denied, leaves the process possibly alive, so its file is
  // kept.
  if (h == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  // A process that has exited can still be opened while someone holds a handle to it; its handle
  // is then signaled, and the zero timeout tests this without waiting.
  const bool runs = ::WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  ::CloseHandle(h);
  return runs;
}

}  // namespace platform::leftovers
