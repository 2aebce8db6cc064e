// InputFile on POSIX, on a plain file descriptor (Windows: InputFile_win32.cpp).
// Reads go straight into the caller's buffer, and the program carries no
// stream library, whose locale set-up every start would pay for.
#include "platform/InputFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <new>
#include <string>

#include "platform/Encoding.h"
#include "platform/Fail_posix.h"
#include "platform/FileStamp.h"
#include "platform/PathName.h"

namespace platform {

struct InputFile::State {
  int fd = -1;
  bool failed = false;
  int err = 0;  // why the open or the read failed
  std::uint64_t digest = stamp::kDigestStart;
};

InputFile::InputFile(std::u16string_view name) : state_(std::make_unique<State>()) {
  state_->err = EINVAL;  // a name the system cannot take
  if (!IsWellFormedPath(name)) {
    ReportFailure();
    return;
  }
  try {
    state_->fd = ::open(EncodeUtf8(name).c_str(), O_RDONLY | O_CLOEXEC);
    state_->err = state_->fd < 0 ? errno : 0;
  } catch (const std::bad_alloc&) {
    state_->err = ENOMEM;
  }
  ReportFailure();
}

InputFile::~InputFile() {
  if (state_->fd >= 0) ::close(state_->fd);
}

bool InputFile::IsOpen() const { return state_->fd >= 0; }

std::int64_t InputFile::Size() {
  const int fd = state_->fd;
  if (fd < 0) return -1;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size < 0 || ::lseek(fd, 0, SEEK_SET) != 0) return -1;
  return static_cast<std::int64_t>(size);
}

std::size_t InputFile::Read(char* data, std::size_t size) {
  State& s = *state_;
  std::size_t got = 0;
  while (s.fd >= 0 && !s.failed && got < size) {
    const ssize_t r = ::read(s.fd, data + got, size - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {  // a folder, a device error
      s.failed = true;
      s.err = errno;
      ReportFailure();
    }
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  stamp::Mix(s.digest, data, got);
  return got;
}

bool InputFile::Failed() const { return state_->failed; }

void InputFile::ReportFailure() const {
  if (state_->err != 0) Fail(state_->err);
}

std::uint64_t InputFile::Digest() const { return state_->digest; }

}  // namespace platform
