// The file operations of the platform layer on a POSIX file system.
// (Fuzzing builds use MemoryFiles.cpp instead.)
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "platform/Encoding.h"
#include "platform/PathName.h"
#include "platform/Platform.h"

namespace platform {

namespace {

constexpr std::size_t kWriteChunk = 64 * 1024;

// Test-only fault injection (InjectWriteFailure): writes left before the one that fails.
std::atomic<int> gWritesBeforeFailure{0};

// errno of the last failed file operation of this thread (LastFailureReason).
thread_local int gLastFailure = 0;

// Records `err` as the reason of the failure that the caller reports.
bool Fail(int err) {
  gLastFailure = err != 0 ? err : EIO;
  return false;
}

// A UTF-16 path as the bytes the kernel takes, or none (see IsWellFormedPath).
std::optional<std::string> NativePath(std::u16string_view name) {
  if (!IsWellFormedPath(name)) return std::nullopt;
  try {
    return EncodeUtf8(name);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// One low-level write, subject to the injected failure.
ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
  int left = gWritesBeforeFailure.load();
  while (left > 0 && !gWritesBeforeFailure.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 1) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done < kWriteChunk ? bytes.size() - done : kWriteChunk;
    ssize_t r = WriteOnce(fd, bytes.data() + done, chunk);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(r);
  }
  return true;
}

// Creates a new file beside `target` under a name no one else uses.
int CreateTempBeside(const std::string& target, mode_t mode, std::string& tempName) {
  static std::atomic<unsigned> counter{0};
  // A short name of its own, so that a target name near the length limit
  // still leaves room for it.
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = folder + ".kx52-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolderOf(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // makes the rename itself durable; a failure changes nothing we can mend
  ::close(fd);
}

}  // namespace

bool FileExists(std::u16string_view name) {
  auto path = NativePath(name);
  if (!path) return false;
  struct stat st;
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFile(std::u16string_view name) {
  auto path = NativePath(name);
  if (!path) return Fail(EINVAL);
  struct stat st;
  if (::lstat(path->c_str(), &st) != 0) return Fail(errno);
  if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
  return ::unlink(path->c_str()) == 0 || Fail(errno);
}

bool ReadFileBytes(std::u16string_view name, std::string& out) {
  out.clear();
  auto path = NativePath(name);
  if (!path) return Fail(EINVAL);
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  bool ok = false;
  int err = EISDIR;  // not a regular file
  try {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      err = errno;
    } else if (S_ISREG(st.st_mode)) {
      out.reserve(static_cast<std::size_t>(st.st_size));
      char buf[64 * 1024];
      for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
          err = errno;
          break;
        }
        if (r == 0) {
          ok = true;
          break;
        }
        out.append(buf, static_cast<std::size_t>(r));
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    err = ENOMEM;
  }
  ::close(fd);
  if (!ok) {
    out.clear();
    out.shrink_to_fit();
    return Fail(err);
  }
  return true;
}

bool ReplaceFileAtomic(std::u16string_view name, std::string_view bytes) {
  std::optional<std::string> path;
  try {
    path = NativePath(name);
    if (!path) return Fail(EINVAL);
    mode_t mode = 0666;  // narrowed by the umask, as for any new file
    bool keepMode = false;
    struct stat st;
    if (::stat(path->c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
      mode = st.st_mode & 07777;
      keepMode = true;
    }
    std::string temp;
    int fd = CreateTempBeside(*path, mode, temp);
    if (fd < 0) return Fail(errno);
    int err = 0;
    bool ok = WriteAll(fd, bytes);
    if (ok && keepMode) ok = ::fchmod(fd, mode) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    if (!ok) err = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
      ok = false;
      err = errno;
    }
    if (!ok) {
      ::unlink(temp.c_str());
      return Fail(err);
    }
    SyncFolderOf(*path);
    return true;
  } catch (const std::bad_alloc&) {
    return Fail(ENOMEM);
  }
}

std::u16string LastFailureReason() {
  if (gLastFailure == 0) return {};
  char buf[256] = {};
  // The GNU strerror_r returns its text, which need not be in buf.
  return DecodeUtf8(::strerror_r(gLastFailure, buf, sizeof buf));
}

void InjectWriteFailure(int nthWrite) { gWritesBeforeFailure.store(nthWrite > 0 ? nthWrite : 0); }

}  // namespace platform
