// The platform layer's file operations on the in-memory file system of
// fuzzing builds (see MemoryFiles.h). Replacing a file is one assignment, so
// it is atomic by construction; InjectWriteFailure counts one write per
// replacement.
#include "platform/MemoryFiles.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <new>

#include "platform/Countdown.h"
#include "platform/FileIdentity.h"
#include "platform/FileStamp.h"
#include "platform/InputFile.h"
#include "platform/PathName.h"
#include "platform/Platform.h"

namespace platform {

namespace {

struct FileSystem {
  std::mutex lock;
  std::map<std::u16string, std::string, std::less<>> files;
  std::size_t operations = 0;
  // The clock of the in-memory files: each replacement ticks it, and the
  // file's time is the tick of its last replacement.
  std::map<std::u16string, std::int64_t, std::less<>> modified;
  std::int64_t clock = 0;
};

FileSystem& Fs() {
  static FileSystem fs;
  return fs;
}

std::atomic<int> gWritesBeforeFailure{0};

// memfs::FailReadsAfter: the bytes an InputFile gives before its read fails.
std::atomic<std::size_t> gReadableBytes{memfs::kNoReadFailure};

// True when a file lies below `name`, which makes `name` a folder.
bool IsFolder(const FileSystem& fs, std::u16string_view name) {
  std::u16string prefix(name);
  prefix += u'/';
  auto it = fs.files.lower_bound(prefix);
  return it != fs.files.end() && it->first.starts_with(prefix);
}

bool NextWriteFails() { return CountDown(gWritesBeforeFailure); }

// The file called `name` (the lock held), one operation; none for a
// malformed name.
auto Lookup(FileSystem& fs, std::u16string_view name) {
  ++fs.operations;
  return IsWellFormedPath(name) ? fs.files.find(name) : fs.files.end();
}

}  // namespace

namespace memfs {

void Clear() {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  fs.files.clear();
  fs.modified.clear();
  fs.operations = 0;
  gReadableBytes.store(kNoReadFailure);
}

void FailReadsAfter(std::size_t bytes) { gReadableBytes.store(bytes); }

std::size_t Operations() {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  return fs.operations;
}

std::vector<std::u16string> List(std::u16string_view folder) {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  std::u16string prefix(folder);
  prefix += u'/';
  std::vector<std::u16string> names;
  for (auto it = fs.files.lower_bound(prefix); it != fs.files.end() && it->first.starts_with(prefix); ++it) {
    std::u16string_view rest = std::u16string_view(it->first).substr(prefix.size());
    rest = rest.substr(0, rest.find(u'/'));  // a file further down shows as its folder
    if (names.empty() || names.back() != rest) names.emplace_back(rest);
  }
  return names;
}

}  // namespace memfs

bool FileExists(std::u16string_view name) {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  return Lookup(fs, name) != fs.files.end();
}

bool StampFile(std::u16string_view name, FileStamp& out) {
  stamp::BeforeStamp();
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  auto it = Lookup(fs, name);
  if (it == fs.files.end()) return false;
  auto time = fs.modified.find(name);
  out = {};
  out.size = static_cast<std::int64_t>(it->second.size());
  out.modified = time == fs.modified.end() ? 0 : time->second;
  return true;
}

// The in-memory files have no links: one name, one file.
bool SameFile(std::u16string_view a, std::u16string_view b) { return a == b && FileExists(a); }

bool AnythingAt(std::u16string_view name) {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  return Lookup(fs, name) != fs.files.end() || (IsWellFormedPath(name) && IsFolder(fs, name));
}

// Every name here is as full as it gets.
std::u16string FullPath(std::u16string_view name) { return std::u16string(name); }

bool NamesEntry(std::u16string_view file, std::u16string_view folder, std::u16string_view name) {
  const std::size_t slash = file.rfind(u'/');
  const std::u16string_view parent = slash == std::u16string_view::npos ? u"" : file.substr(0, slash);
  while (folder.ends_with(u'/')) folder.remove_suffix(1);
  return IsWellFormedPath(file) && parent == folder && SameEntryName(file.substr(slash + 1), name, false);
}

bool DeleteFile(std::u16string_view name) {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  auto it = Lookup(fs, name);
  if (it == fs.files.end()) return false;
  fs.modified.erase(it->first);
  fs.files.erase(it);
  return true;
}

bool ReadFileBytes(std::u16string_view name, std::string& out) {
  out.clear();
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  auto it = Lookup(fs, name);
  if (it == fs.files.end()) return false;
  try {
    out = it->second;
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
  return true;
}

bool ReplaceFileAtomic(std::u16string_view name, std::string_view bytes) {
  FileSystem& fs = Fs();
  std::lock_guard guard(fs.lock);
  ++fs.operations;
  if (!IsWellFormedPath(name)) return false;
  if (IsFolder(fs, name) || NextWriteFails()) return false;
  try {
    std::string copy(bytes);
    fs.files[std::u16string(name)].swap(copy);
    fs.modified[std::u16string(name)] = ++fs.clock;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// One replacement after the other: nothing here needs a folder flush.
void ReplaceFilesAtomic(std::span<FileReplacement> files) {
  for (FileReplacement& f : files) {
    f.replaced = ReplaceFileAtomic(f.name, f.bytes);
    if (!f.replaced) f.failure = LastFailureReason();
  }
}

// The in-memory files fail only on a malformed name, a folder, an injected
// fault or memory; one reason covers them for the messages that name it.
std::u16string LastFailureReason() { return u"in-memory file operation failed"; }

void InjectWriteFailure(int nthWrite) { gWritesBeforeFailure.store(nthWrite > 0 ? nthWrite : 0); }

// A replacement here has no steps to stop between.
void InjectStopAfterStep(int) {}

// The reader takes a copy of the contents, so that a replacement during the
// read changes nothing it sees (as an open file keeps its contents on POSIX).
struct InputFile::State {
  bool open = false;
  std::string bytes;
  std::size_t at = 0;
  std::size_t readable = memfs::kNoReadFailure;  // the bytes before the read fails
  bool failed = false;
};

InputFile::InputFile(std::u16string_view name) : state_(std::make_unique<State>()) {
  state_->open = ReadFileBytes(name, state_->bytes);
  state_->readable = gReadableBytes.load();
}

InputFile::~InputFile() = default;

bool InputFile::IsOpen() const { return state_->open; }

std::int64_t InputFile::Size() { return static_cast<std::int64_t>(state_->bytes.size()); }

std::uint64_t InputFile::Digest() const {
  std::uint64_t digest = stamp::kDigestStart;
  stamp::Mix(digest, state_->bytes.data(), state_->at);
  return digest;
}

std::size_t InputFile::Read(char* data, std::size_t size) {
  State& s = *state_;
  if (s.failed) return 0;
  std::size_t n = std::min(size, s.bytes.size() - s.at);
  if (s.readable < s.bytes.size() && s.at + n > s.readable) {
    n = s.readable - s.at;  // the injected fault: what came before it, then the failure
    s.failed = true;
  }
  s.bytes.copy(data, n, s.at);
  s.at += n;
  return n;
}

bool InputFile::Failed() const { return state_->failed; }

// LastFailureReason has one text for every failure here.
void InputFile::ReportFailure() const {}

}  // namespace platform
