// Windows implementation of the platform layer (the tool itself): the
// executable's path, the files, the Escape key and the failure reasons; the
// code pages and the separators are in CodePage_win32.cpp.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // as CodePage_win32.cpp: the API of Windows 7
#endif
#include <windows.h>
// <windows.h> maps DeleteFile to DeleteFileW; ours is platform::DeleteFile.
#undef DeleteFile

#include <stdlib.h>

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
#include "platform/Leftovers.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"
#include "platform/ReplaceFiles.h"

namespace platform {

namespace {

constexpr DWORD kWriteChunk = 64 * 1024;

// A virus scanner, the search indexer or a backup program often holds a file
// open for a moment just after it was written. Opening or replacing it is then
// refused; it is tried again after a short pause that grows, for about two
// seconds in all.
constexpr ULONGLONG kBusyPatienceMs = 2000;
constexpr DWORD kFirstPauseMs = 10;
constexpr DWORD kLongestPauseMs = 250;

// GetLastError of the last failed file operation of this thread (LastFailureReason).
thread_local DWORD gLastFailure = 0;

// Records `err` as the reason of the failure that the caller reports.
bool Fail(DWORD err) {
  gLastFailure = err != 0 ? err : ERROR_GEN_FAILURE;
  return false;
}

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

bool IsFolder(const std::wstring& path);

// Opens a file to read, waiting for a program that holds it busy; the error
// stays in GetLastError when it fails.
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

bool IsFolder(const std::wstring& path) {
  DWORD attr = ::GetFileAttributesW(path.c_str());
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

// Test-only fault injection (InjectWriteFailure): writes left before the one that fails.
std::atomic<int> gWritesBeforeFailure{0};

// Test-only key injection (InjectEscapeDown): queries left before the key
// reads as down; -1 once it is down, 0 when nothing is injected.
std::atomic<int> gEscapeQueriesLeft{0};

bool InjectedEscapeDown() {
  int left = gEscapeQueriesLeft.load();
  while (left > 0 && !gEscapeQueriesLeft.compare_exchange_weak(left, left == 1 ? -1 : left - 1)) {
  }
  return left == 1 || left == -1;
}

// A UTF-16 path as a NUL-terminated wide string; an embedded NUL would name a
// different file than the caller meant.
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

}  // namespace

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

namespace {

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

// The exchange file read in pieces, opened the way ReadFileBytes opens a file:
// a file that another program holds busy is waited for.
struct InputFile::State {
  HANDLE h = INVALID_HANDLE_VALUE;
  bool failed = false;
  DWORD err = 0;  // why the open or the read failed
  std::uint64_t digest = stamp::kDigestStart;
};

InputFile::InputFile(std::u16string_view name) : state_(std::make_unique<State>()) {
  auto path = NativePath(name);
  if (!path) {
    state_->err = ERROR_INVALID_NAME;
    ReportFailure();
    return;
  }
  state_->h = OpenToRead(*path);
  if (state_->h == INVALID_HANDLE_VALUE) {
    state_->err = ::GetLastError();
    ReportFailure();
  }
}

InputFile::~InputFile() {
  if (state_->h != INVALID_HANDLE_VALUE) ::CloseHandle(state_->h);
}

bool InputFile::IsOpen() const { return state_->h != INVALID_HANDLE_VALUE; }

std::int64_t InputFile::Size() {
  LARGE_INTEGER size{};
  if (state_->h == INVALID_HANDLE_VALUE || ::GetFileType(state_->h) != FILE_TYPE_DISK ||
      !::GetFileSizeEx(state_->h, &size)) {
    return -1;
  }
  return size.QuadPart;
}

std::size_t InputFile::Read(char* data, std::size_t size) {
  std::size_t done = 0;
  while (state_->h != INVALID_HANDLE_VALUE && !state_->failed && done < size) {
    const std::size_t want = size - done < kWriteChunk ? size - done : kWriteChunk;
    DWORD got = 0;
    if (!::ReadFile(state_->h, data + done, static_cast<DWORD>(want), &got, nullptr)) {
      if (::GetLastError() == ERROR_BROKEN_PIPE) break;  // a pipe's writer is done: the end
      state_->failed = true;
      state_->err = ::GetLastError();
      ReportFailure();
      break;
    }
    if (got == 0) break;  // the end of the file
    done += got;
  }
  stamp::Mix(state_->digest, data, done);
  return done;
}

bool InputFile::Failed() const { return state_->failed; }

void InputFile::ReportFailure() const {
  if (state_->err != 0) Fail(state_->err);
}

std::uint64_t InputFile::Digest() const { return state_->digest; }

void InjectWriteFailure(int nthWrite) { gWritesBeforeFailure.store(nthWrite > 0 ? nthWrite : 0); }

void InjectStopAfterStep(int step) { replace::gStepsBeforeStop.store(step > 0 ? step : 0); }

void InjectEscapeDown(int fromNthQuery) { gEscapeQueriesLeft.store(fromNthQuery > 0 ? fromNthQuery : 0); }

}  // namespace platform
