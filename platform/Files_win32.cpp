// Windows implementation of the platform layer's files: the tests, identities
// and stamps of files, reading, deleting and the atomic replace. InputFile is
// in InputFile_win32.cpp; the executable's path, the Escape key and the
// failure reasons in Platform_win32.cpp.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // as CodePage_win32.cpp: the API of Windows 7
#endif
#include <windows.h>
// <windows.h> maps DeleteFile to DeleteFileW; ours is platform::DeleteFile.
#undef DeleteFile

#include <atomic>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Countdown.h"
#include "platform/FileIdentity.h"
#include "platform/FileStamp.h"
#include "platform/Files_win32.h"
#include "platform/Leftovers.h"
#include "platform/Platform.h"
#include "platform/ReplaceFiles.h"

namespace platform {

namespace {

// A virus scanner, the search indexer or a backup program often holds a file
// open for a moment just after it was written. Opening or replacing it is then
// refused; it is tried again after a short pause that grows, for about two
// seconds in all.
constexpr ULONGLONG kBusyPatienceMs = 2000;
constexpr DWORD kFirstPauseMs = 10;
constexpr DWORD kLongestPauseMs = 250;

bool IsBusy(DWORD err) {
  return err == ERROR_SHARING_VIOLATION || err == ERROR_ACCESS_DENIED || err == ERROR_LOCK_VIOLATION;
}

// Runs `attempt` (true on success, GetLastError set on failure) until it
// succeeds, fails for a reason other than a busy file, or the patience is
// spent; `stillBusy` can tell a lasting refusal from a busy file. The last
// error stays in GetLastError.
template <class Attempt, class StillBusy>
bool WhileBusy(Attempt attempt, StillBusy stillBusy) {
  const ULONGLONG start = ::GetTickCount64();
  DWORD pause = kFirstPauseMs;
  for (;;) {
    if (attempt()) return true;
    const DWORD err = ::GetLastError();
    const ULONGLONG spent = ::GetTickCount64() - start;
    if (!IsBusy(err) || spent >= kBusyPatienceMs || !stillBusy()) {
      ::SetLastError(err);
      return false;
    }
    const ULONGLONG left = kBusyPatienceMs - spent;
    ::Sleep(static_cast<DWORD>(left < pause ? left : pause));
    pause = pause * 2 < kLongestPauseMs ? pause * 2 : kLongestPauseMs;
  }
}

bool IsFolder(const std::wstring& path) {
  DWORD attr = ::GetFileAttributesW(path.c_str());
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

// Test-only fault injection (InjectWriteFailure): writes left before the one that fails.
std::atomic<int> gWritesBeforeFailure{0};

}  // namespace

// A UTF-16 path as a NUL-terminated wide string; an embedded NUL would name a
// different file than the caller meant (also for InputFile_win32.cpp).
std::optional<std::wstring> NativePath(std::u16string_view name) {
  if (name.empty()) return std::nullopt;
  for (char16_t c : name) {
    if (c == 0) return std::nullopt;
  }
  try {
    return std::wstring(reinterpret_cast<const wchar_t*>(name.data()), name.size());
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// Opens a file to read, waiting for a program that holds it busy; the error
// stays in GetLastError when it fails (also for InputFile_win32.cpp).
HANDLE OpenToRead(const std::wstring& path) {
  HANDLE h = INVALID_HANDLE_VALUE;
  WhileBusy(
      [&] {
        h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      },
      // A folder is refused as "access denied" too, and stays a folder.
      [&] { return !IsFolder(path); });
  return h;
}

namespace {

bool WriteOnce(HANDLE h, const char* data, DWORD size, DWORD& written) {
  if (CountDown(gWritesBeforeFailure)) {
    SetLastError(ERROR_DISK_FULL);
    return false;
  }
  return ::WriteFile(h, data, size, &written, nullptr) != 0;
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t rest = bytes.size() - done;
    DWORD chunk = rest < kWriteChunk ? static_cast<DWORD>(rest) : kWriteChunk;
    DWORD written = 0;
    if (!WriteOnce(h, bytes.data() + done, chunk, written) || written == 0) return false;
    done += written;
  }
  return true;
}

HANDLE CreateTempBeside(const std::wstring& target, std::wstring& tempName) {
  static std::atomic<unsigned> counter{0};
  // A short name of its own, so that a target name near the length limit
  // still leaves room for it.
  std::size_t slash = target.find_last_of(L"\\/:");
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string leaf = TempFileName(::GetCurrentProcessId(), counter++);
    tempName = folder + std::wstring(leaf.begin(), leaf.end());
    HANDLE h = ::CreateFileW(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    DWORD err = ::GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// What the system knows of what `path` names, links followed, without access
// to its contents: a file held open without sharing answers too, and
// FILE_FLAG_BACKUP_SEMANTICS opens a folder too. `disk`: a file on a disk,
// not a device or a pipe. False with the reason in GetLastError.
bool InfoOf(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info, bool* disk = nullptr) {
  HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = ::GetFileInformationByHandle(h, &info) != 0;
  const DWORD err = ::GetLastError();
  if (disk != nullptr) *disk = ::GetFileType(h) == FILE_TYPE_DISK;
  ::CloseHandle(h);
  ::SetLastError(err);
  return ok;
}

constexpr std::uint64_t Join(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

}  // namespace

bool FileExists(std::u16string_view name) {
  auto path = NativePath(name);
  if (!path) return false;
  DWORD attr = ::GetFileAttributesW(path->c_str());
  if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (!(attr & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // A symbolic link: what counts is its target.
  BY_HANDLE_FILE_INFORMATION info{};
  return InfoOf(*path, info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// The identity of what `name` names, links followed; none when nothing does.
std::optional<FileIdentity> IdentityOf(std::u16string_view name) {
  auto path = NativePath(name);
  BY_HANDLE_FILE_INFORMATION info{};
  bool disk = false;
  if (!path || !InfoOf(*path, info, &disk)) return std::nullopt;
  FileIdentity id;
  id.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileIdentity::Kind::Folder
            : disk                                              ? FileIdentity::Kind::File
                                                                : FileIdentity::Kind::Other;
  id.device = info.dwVolumeSerialNumber;
  id.index = Join(info.nFileIndexHigh, info.nFileIndexLow);
  return id;
}

}  // namespace

bool SameFile(std::u16string_view a, std::u16string_view b) {
  // A file is its volume and its index on it, whatever path reached it.
  return SameEntry(FileIdentity::Kind::File, IdentityOf(a), IdentityOf(b));
}

bool AnythingAt(std::u16string_view name) {
  // A symbolic link's own attributes: one whose target is gone is something.
  auto path = NativePath(name);
  return path && ::GetFileAttributesW(path->c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::u16string FullPath(std::u16string_view name) {
  auto path = NativePath(name);
  if (!path) return std::u16string(name);
  try {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n = ::GetFullPathNameW(path->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
      if (n == 0) return std::u16string(name);
      if (n < full.size()) {
        full.resize(n);
        return std::u16string(reinterpret_cast<const char16_t*>(full.data()), full.size());
      }
      full.resize(n);
    }
  } catch (const std::bad_alloc&) {
    return std::u16string(name);
  }
}

bool NamesEntry(std::u16string_view file, std::u16string_view folder, std::u16string_view name) {
  // The system's own reading of the path: "/" and "\\", ".", "..", a drive's
  // current folder ("C:g513.dat"), trailing dots and spaces.
  const std::u16string full = FullPath(file);
  const std::size_t slash = full.find_last_of(u"\\/");
  if (slash == std::u16string::npos) return false;
  if (!SameEntryName(std::u16string_view(full).substr(slash + 1), name, true)) return false;
  // A drive's root keeps its delimiter ("C:\\").
  const std::u16string parent = full.substr(0, slash == 2 && full[1] == u':' ? slash + 1 : slash);
  return SameEntry(FileIdentity::Kind::Folder, IdentityOf(parent), IdentityOf(folder));
}

bool StampFile(std::u16string_view name, FileStamp& out) {
  stamp::BeforeStamp();
  auto path = NativePath(name);
  if (!path) return Fail(ERROR_INVALID_NAME);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!InfoOf(*path, info)) return Fail(::GetLastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(ERROR_ACCESS_DENIED);
  out.volume = info.dwVolumeSerialNumber;
  out.index = Join(info.nFileIndexHigh, info.nFileIndexLow);
  out.size = static_cast<std::int64_t>(Join(info.nFileSizeHigh, info.nFileSizeLow));
  out.modified = static_cast<std::int64_t>(Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
  return true;
}

bool DeleteFile(std::u16string_view name) {
  auto path = NativePath(name);
  if (!path) return Fail(ERROR_INVALID_NAME);
  return ::DeleteFileW(path->c_str()) != 0 || Fail(::GetLastError());
}

bool ReadFileBytes(std::u16string_view name, std::string& out) {
  out.clear();
  auto path = NativePath(name);
  if (!path) return Fail(ERROR_INVALID_NAME);
  HANDLE h = OpenToRead(*path);
  if (h == INVALID_HANDLE_VALUE) return Fail(::GetLastError());
  bool ok = false;
  DWORD err = ERROR_ACCESS_DENIED;  // not a file on a disk
  try {
    if (::GetFileType(h) == FILE_TYPE_DISK) {
      LARGE_INTEGER size{};
      if (::GetFileSizeEx(h, &size) && size.QuadPart > 0 &&
          static_cast<unsigned long long>(size.QuadPart) < out.max_size()) {
        out.reserve(static_cast<std::size_t>(size.QuadPart));
      }
      static constexpr DWORD kChunk = 64 * 1024;
      char buf[kChunk];
      for (;;) {
        DWORD got = 0;
        if (!::ReadFile(h, buf, kChunk, &got, nullptr)) {
          err = ::GetLastError();
          break;
        }
        if (got == 0) {
          ok = true;
          break;
        }
        out.append(buf, got);
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    err = ERROR_NOT_ENOUGH_MEMORY;
  }
  ::CloseHandle(h);
  if (!ok) {
    out.clear();
    out.shrink_to_fit();
    return Fail(err);
  }
  return true;
}

namespace {

// The steps of ReplaceFilesAtomic on Windows (see ReplaceFiles.h): each move
// is written through, so there is no folder to flush.
struct WindowsFiles {
  // One file on its way: its temporary file beside the target.
  struct Prepared {
    std::wstring path;
    std::wstring temp;
    DWORD err = 0;  // why it failed; 0 while it is on its way
  };
  static constexpr DWORD kNoMemory = ERROR_NOT_ENOUGH_MEMORY;

  static void Prepare(const FileReplacement& file, Prepared& out);

  // Prepare has written the file through and closed it already.
  static void Settle(Prepared&) {}

  static bool Rename(Prepared& p) {
    const bool moved = WhileBusy(
        [&] {
          return ::MoveFileExW(p.temp.c_str(), p.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        },
        [&] { return !IsFolder(p.path); });
    if (moved) return true;
    p.err = ::GetLastError();
    ::DeleteFileW(p.temp.c_str());
    return false;
  }

  static void Remove(const Prepared& p) { ::DeleteFileW(p.temp.c_str()); }

  static void Flush(const std::vector<Prepared>&, std::span<const FileReplacement>) {}

  static void Fail(DWORD err) { platform::Fail(err); }
};

// Writes and flushes the temporary file of `file`; on a failure nothing of it is left.
void WindowsFiles::Prepare(const FileReplacement& file, Prepared& out) {
  auto path = NativePath(file.name);
  if (!path) {
    out.err = ERROR_INVALID_NAME;
    return;
  }
  out.path = std::move(*path);
  if (IsFolder(out.path)) {
    out.err = ERROR_ACCESS_DENIED;
    return;
  }
  HANDLE h = CreateTempBeside(out.path, out.temp);
  if (h == INVALID_HANDLE_VALUE) {
    out.err = ::GetLastError();
    return;
  }
  bool ok = WriteAll(h, file.bytes);
  if (ok) ok = ::FlushFileBuffers(h) != 0;
  DWORD err = ok ? 0 : ::GetLastError();
  if (!::CloseHandle(h) && ok) {
    ok = false;
    err = ::GetLastError();
  }
  if (!ok) {
    ::DeleteFileW(out.temp.c_str());
    out.err = err != 0 ? err : ERROR_GEN_FAILURE;
  }
}

}  // namespace

void ReplaceFilesAtomic(std::span<FileReplacement> files) {
  WindowsFiles system;
  replace::ReplaceAll(system, files);
}

bool ReplaceFileAtomic(std::u16string_view name, std::string_view bytes) {
  FileReplacement file{name, bytes};
  ReplaceFilesAtomic({&file, 1});
  return file.replaced;
}

void InjectWriteFailure(int nthWrite) { gWritesBeforeFailure.store(nthWrite > 0 ? nthWrite : 0); }

void InjectStopAfterStep(int step) { replace::gStepsBeforeStop.store(step > 0 ? step : 0); }

}  // namespace platform
