// POSIX implementation of the platform layer (the Linux runner and tests).
#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "platform/AnsiTable.h"
#include "platform/Encoding.h"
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

// Test-only key injection (InjectEscapeDown): queries left before the key
// reads as down; -1 once it is down, 0 when nothing is injected.
std::atomic<int> gEscapeQueriesLeft{0};

bool InjectedEscapeDown() {
  int left = gEscapeQueriesLeft.load();
  while (left > 0 && !gEscapeQueriesLeft.compare_exchange_weak(left, left == 1 ? -1 : left - 1)) {
  }
  return left == 1 || left == -1;
}

// A UTF-16 path as the bytes the kernel takes. An embedded NUL or an unpaired
// surrogate would name a different file than the caller meant: no path.
std::optional<std::string> NativePath(std::u16string_view name) {
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == 0) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return std::nullopt;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return std::nullopt;
    }
  }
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

// --- ANSI (CP932 through iconv) --------------------------------------------

// Converts one byte sequence completely into one UTF-16 code unit.
std::int32_t IconvOne(iconv_t cd, const unsigned char* in, std::size_t inSize, bool& incomplete) {
  incomplete = false;
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char inBuf[2] = {static_cast<char>(in[0]), inSize > 1 ? static_cast<char>(in[1]) : '\0'};
  char outBuf[8];
  char* inPtr = inBuf;
  char* outPtr = outBuf;
  std::size_t inLeft = inSize;
  std::size_t outLeft = sizeof outBuf;
  std::size_t r = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (r == static_cast<std::size_t>(-1)) {
    incomplete = errno == EINVAL;
    return ansi::kInvalid;
  }
  if (inLeft != 0 || sizeof outBuf - outLeft != 2) return ansi::kInvalid;
  return static_cast<unsigned char>(outBuf[0]) | (static_cast<unsigned char>(outBuf[1]) << 8);
}

// The system encoder's choice for `c`, or kNone.
std::uint16_t IconvEncodeOne(iconv_t cd, char16_t c) {
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char inBuf[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  char outBuf[8];
  char* inPtr = inBuf;
  char* outPtr = outBuf;
  std::size_t inLeft = 2;
  std::size_t outLeft = sizeof outBuf;
  if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return ansi::kNone;
  std::size_t produced = sizeof outBuf - outLeft;
  if (produced == 1) return static_cast<unsigned char>(outBuf[0]);
  if (produced == 2) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(outBuf[0]) << 8) |
                                      static_cast<unsigned char>(outBuf[1]));
  }
  return ansi::kNone;
}

ansi::AnsiTable BuildCp932Table() {
  ansi::AnsiTable t{};
  t.pairs.assign(0x10000, ansi::kNone);
  iconv_t dec = ::iconv_open("UTF-16LE", "CP932");
  if (dec == reinterpret_cast<iconv_t>(-1)) {
    // No CP932 module installed: ASCII only, everything else undecodable.
    for (int b = 0; b < 256; ++b) t.single[b] = b < 0x80 ? b : ansi::kInvalid;
    ansi::BuildEncodeTable(t, [](char16_t) { return ansi::kNone; });
    return t;
  }
  for (int b = 0; b < 256; ++b) {
    unsigned char byte = static_cast<unsigned char>(b);
    bool incomplete = false;
    std::int32_t v = IconvOne(dec, &byte, 1, incomplete);
    t.single[b] = incomplete ? ansi::kLead : v;
    if (!incomplete) continue;
    for (int trail = 0; trail < 256; ++trail) {
      unsigned char pair[2] = {byte, static_cast<unsigned char>(trail)};
      bool again = false;
      std::int32_t p = IconvOne(dec, pair, 2, again);
      if (p >= 0 && p != ansi::kNone) t.pairs[(b << 8) | trail] = static_cast<std::uint16_t>(p);
    }
  }
  ::iconv_close(dec);
  iconv_t enc = ::iconv_open("CP932", "UTF-16LE");
  if (enc == reinterpret_cast<iconv_t>(-1)) {
    ansi::BuildEncodeTable(t, [](char16_t) { return ansi::kNone; });
  } else {
    ansi::BuildEncodeTable(t, [enc](char16_t c) { return IconvEncodeOne(enc, c); });
    ::iconv_close(enc);
  }
  return t;
}

const ansi::AnsiTable& Cp932() {
  static const ansi::AnsiTable table = BuildCp932Table();  // built once, thread-safe
  return table;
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

std::u16string AnsiToUtf16(std::string_view bytes) { return ansi::Decode(Cp932(), bytes); }

std::string Utf16ToAnsi(std::u16string_view text) { return ansi::Encode(Cp932(), text); }

int AnsiCodePage() { return 932; }

bool EscapePressed() { return InjectedEscapeDown(); }

char16_t DecimalSeparator() { return u'.'; }

char16_t ThousandSeparator() { return u','; }

std::u16string LastFailureReason() {
  if (gLastFailure == 0) return {};
  char buf[256] = {};
  // The GNU strerror_r returns its text, which need not be in buf.
  return DecodeUtf8(::strerror_r(gLastFailure, buf, sizeof buf));
}

void SuppressErrorDialogs() {}

void InjectWriteFailure(int nthWrite) { gWritesBeforeFailure.store(nthWrite > 0 ? nthWrite : 0); }

void InjectEscapeDown(int fromNthQuery) { gEscapeQueriesLeft.store(fromNthQuery > 0 ? fromNthQuery : 0); }

}  // namespace platform
