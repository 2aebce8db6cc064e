// The file operations of the platform layer on a POSIX file system.
// (Fuzzing builds use MemoryFiles.cpp instead.)
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Countdown.h"
#include "platform/Encoding.h"
#include "platform/Fail_posix.h"
#include "platform/FileIdentity.h"
#include "platform/FileStamp.h"
#include "platform/Leftovers.h"
#include "platform/PathName.h"
#include "platform/Platform.h"
#include "platform/ReplaceFiles.h"

namespace platform {

namespace {

constexpr std::size_t kWriteChunk = 64 * 1024;

// Test-only fault injection (InjectWriteFailure): writes left before the one that fails.
std::atomic<int> gWritesBeforeFailure{0};

// errno of the last failed file operation of this thread (LastFailureReason).
thread_local int gLastFailure = 0;

}  // namespace

// Records `err` as the reason of the failure that the caller reports (also
// for InputFile.cpp).
bool Fail(int err) {
  gLastFailure = err != 0 ? err : EIO;
  return false;
}

namespace {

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
  if (CountDown(gWritesBeforeFailure)) {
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
    tempName = folder + TempFileName(static_cast<unsigned long>(::getpid()), counter++);
    int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The folder that holds `target`, as open() takes it.
std::string FolderOf(const std::string& target) {
  std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // makes the renames in it durable; a failure changes nothing we can mend
  ::close(fd);
}

// A file descriptor closed with its owner.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OpenFile& operator=(OpenFile&&) = delete;
  ~OpenFile() { Close(); }

  int Get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  // close()'s result; true when nothing was open.
  bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_ = -1;
};

// The steps of ReplaceFilesAtomic on POSIX (see ReplaceFiles.h): the
// temporary files' data handed to the disk one after the other and waited
// for together, the renames made durable by one fsync of each folder that
// holds a replaced file.
struct PosixFiles {
  // One file on its way: its temporary file beside the target, open from
  // its write until it is on the disk.
  struct Prepared {
    std::string path;
    std::string temp;
    int err = 0;  // why it failed; 0 while it is on its way
    OpenFile file;
  };
  static constexpr int kNoMemory = ENOMEM;

  static void Prepare(const FileReplacement& file, Prepared& out);
  static void Settle(Prepared& p);

  static bool Rename(Prepared& p) {
    if (::rename(p.temp.c_str(), p.path.c_str()) == 0) return true;
    p.err = errno;
    ::unlink(p.temp.c_str());
    return false;
  }

  static void Remove(Prepared& p) {
    p.file.Close();
    ::unlink(p.temp.c_str());
  }

  static void Flush(const std::vector<Prepared>& prepared, std::span<const FileReplacement> files) {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (!files[i].replaced) continue;
      std::string folder = FolderOf(prepared[i].path);
      if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders) SyncFolder(folder);
  }

  static void Fail(int err) { platform::Fail(err); }
};

// Writes the temporary file of `file` and starts its way to the disk; on a
// failure nothing of it is left.
void PosixFiles::Prepare(const FileReplacement& file, Prepared& out) {
  auto path = NativePath(file.name);
  if (!path) {
    out.err = EINVAL;
    return;
  }
  out.path = std::move(*path);
  mode_t mode = 0666;  // narrowed by the umask, as for any new file
  bool keepMode = false;
  struct stat st;
  if (::stat(out.path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      out.err = EISDIR;
      return;
    }
    mode = st.st_mode & 07777;
    keepMode = true;
  }
  out.file.Reset(CreateTempBeside(out.path, mode, out.temp));
  const int fd = out.file.Get();
  if (fd < 0) {
    out.err = errno != 0 ? errno : EIO;
    return;
  }
  bool ok = WriteAll(fd, file.bytes);
  if (ok && keepMode) ok = ::fchmod(fd, mode) == 0;
  if (!ok) {
    const int err = errno;
    Remove(out);
    out.err = err != 0 ? err : EIO;
    return;
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // The data on its way now, without waiting: the next file is written
  // meanwhile, and the disk gets both before Settle waits for the first.
  // A failure here shows again in Settle's fsync.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

// Waits until the temporary file is on the disk; on a failure it is removed.
void PosixFiles::Settle(Prepared& p) {
  bool ok = ::fsync(p.file.Get()) == 0;
  int err = ok ? 0 : errno;
  if (!p.file.Close() && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(p.temp.c_str());
    p.err = err != 0 ? err : EIO;
  }
}

}  // namespace

bool FileExists(std::u16string_view name) {
  auto path = NativePath(name);
  if (!path) return false;
  struct stat st;
  return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// The identity of what `name` names, links followed; none when nothing does.
std::optional<FileIdentity> IdentityOf(std::u16string_view name) {
  auto path = NativePath(name);
  struct stat st;
  if (!path || ::stat(path->c_str(), &st) != 0) return std::nullopt;
  FileIdentity id;
  id.kind = S_ISREG(st.st_mode)   ? FileIdentity::Kind::File
            : S_ISDIR(st.st_mode) ? FileIdentity::Kind::Folder
                                  : FileIdentity::Kind::Other;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.index = static_cast<std::uint64_t>(st.st_ino);
  return id;
}

}  // namespace

bool SameFile(std::u16string_view a, std::u16string_view b) {
  return SameEntry(FileIdentity::Kind::File, IdentityOf(a), IdentityOf(b));
}

bool AnythingAt(std::u16string_view name) {
  auto path = NativePath(name);
  struct stat st;
  return path && ::lstat(path->c_str(), &st) == 0;
}

std::u16string FullPath(std::u16string_view name) {
  if (name.empty() || name.front() == u'/') return std::u16string(name);
  try {
    std::string cwd(256, '\0');
    while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
      if (errno != ERANGE || cwd.size() > 65536) return std::u16string(name);
      cwd.resize(cwd.size() * 2);
    }
    cwd.resize(std::strlen(cwd.c_str()));
    std::u16string full = DecodeUtf8(cwd);
    if (full.empty() || full.back() != u'/') full += u'/';
    return full + std::u16string(name);
  } catch (const std::bad_alloc&) {
    return std::u16string(name);
  }
}

bool NamesEntry(std::u16string_view file, std::u16string_view folder, std::u16string_view name) {
  const std::size_t slash = file.rfind(u'/');
  const std::u16string_view leaf = slash == std::u16string_view::npos ? file : file.substr(slash + 1);
  if (!SameEntryName(leaf, name, false)) return false;
  std::u16string_view parent = u".";
  if (slash != std::u16string_view::npos) parent = file.substr(0, slash == 0 ? 1 : slash);
  return SameEntry(FileIdentity::Kind::Folder, IdentityOf(parent), IdentityOf(folder));
}

bool StampFile(std::u16string_view name, FileStamp& out) {
  stamp::BeforeStamp();
  auto path = NativePath(name);
  if (!path) return Fail(EINVAL);
  struct stat st;
  if (::stat(path->c_str(), &st) != 0) return Fail(errno);
  if (!S_ISREG(st.st_mode)) return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  out.volume = static_cast<std::uint64_t>(st.st_dev);
  out.index = static_cast<std::uint64_t>(st.st_ino);
  out.size = static_cast<std::int64_t>(st.st_size);
  out.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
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

void ReplaceFilesAtomic(std::span<FileReplacement> files) {
  PosixFiles system;
  replace::ReplaceAll(system, files);
}

bool ReplaceFileAtomic(std::u16string_view name, std::string_view bytes) {
  FileReplacement file{name, bytes};
  ReplaceFilesAtomic({&file, 1});
  return file.replaced;
}

std::u16string LastFailureReason() {
  if (gLastFailure == 0) return {};
  char buf[256] = {};
  // The GNU strerror_r returns its text, which need not be in buf.
  return DecodeUtf8(::strerror_r(gLastFailure, buf, sizeof buf));
}

void InjectWriteFailure(int nthWrite) { gWritesBeforeFailure.store(nthWrite > 0 ? nthWrite : 0); }

void InjectStopAfterStep(int step) { replace::gStepsBeforeStop.store(step > 0 ? step : 0); }

}  // namespace platform
