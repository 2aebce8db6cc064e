// InputFile on Windows, on a file handle (POSIX: InputFile.cpp).
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // as CodePage_win32.cpp: the API of Windows 7
#endif
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/FileStamp.h"
#include "platform/Files_win32.h"
#include "platform/InputFile.h"

namespace platform {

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

}  // namespace platform
