// Leftovers of a crashed save: only the tool's own temporary files, only old
// ones, only those of a process that no longer runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "TestUtil.h"
#include "platform/Encoding.h"
#include "platform/Leftovers.h"
#include "platform/Platform.h"

#ifndef _WIN32
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// No process has this id: past Linux's largest, and no multiple of 4 as Windows' are.
constexpr const char* kGonePid = "99999999";

std::u16string Folder(const fs::path& dir) { return (dir / "").u16string(); }

// An hour old; a folder where the system lets the time be set (Wine does not).
void MakeOld(const fs::path& p) {
  std::error_code ec;
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
  if (!fs::is_directory(p)) {
    ASSERT_FALSE(ec) << p;
  }
}

// The temporary file a save of this process leaves when it stops half-way,
// as a crash would stop it, named by the save itself.
fs::path StoppedSave(const fs::path& dir) {
  platform::InjectStopAfterStep(1);
  platform::ReplaceFileAtomic((dir / "g513.dat").u16string(), "new");
  platform::InjectStopAfterStep(0);
  for (const auto& e : fs::directory_iterator(dir)) {
    unsigned long pid = 0;
    const std::u16string name = e.path().filename().u16string();
    if (platform::IsTempFileName(name, pid) && name.find(u"99999999") == std::u16string::npos) return e.path();
  }
  return {};
}

}  // namespace

TEST(Leftovers, TemporaryFileNames) {
  const struct {
    std::u16string_view name;
    bool ours;
    unsigned long pid;
  } cases[] = {
      {u".kx52-1234-0.tmp", true, 1234},   {u".kx52-7-15.tmp", true, 7},
      {u"kx52-1234-0.tmp", false, 0},      {u".kx52-1234-0.TMP", false, 0},
      {u".kx52--0.tmp", false, 0},         {u".kx52-1234-.tmp", false, 0},
      {u".kx52-12a4-0.tmp", false, 0},     {u".kx52-1234.tmp", false, 0},
      {u".kx52-1-2-3.tmp", false, 0},      {u".kx52-12345678901-0.tmp", false, 0},
  };
  for (const auto& c : cases) {
    unsigned long pid = 0;
    EXPECT_EQ(platform::IsTempFileName(c.name, pid), c.ours) << platform::EncodeUtf8(c.name);
    if (c.ours) {
      EXPECT_EQ(pid, c.pid);
    }
  }
}

// A stale file is removed; a fresh one, one of a running process (this one,
// left by a save stopped half-way as a crash would stop it), another file and
// a folder under such a name are kept.
TEST(Leftovers, OnlyStaleFilesOfGoneProcessesAreRemoved) {
  const fs::path dir = testutil::ScratchDir("platform-leftovers");
  fs::create_directories(dir);
  const fs::path stale = dir / (std::string(".kx52-") + kGonePid + "-0.tmp");
  const fs::path fresh = dir / (std::string(".kx52-") + kGonePid + "-1.tmp");
  const fs::path folder = dir / (std::string(".kx52-") + kGonePid + "-2.tmp");
  const fs::path other = dir / "kx52-99999999-3.tmp";
  for (const fs::path& p : {stale, fresh, other}) testutil::WriteBytes(p, "x");
  fs::create_directories(folder);
  for (const fs::path& p : {stale, folder, other}) MakeOld(p);
  // This process's own leftover, named by the save itself.
  const fs::path own = StoppedSave(dir);
  ASSERT_FALSE(own.empty()) << "the save's temporary file is named as IsTempFileName expects";
  MakeOld(own);

  const std::vector<std::u16string> removed = platform::RemoveLeftoverTempFiles(Folder(dir), 300);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0], stale.u16string());
  EXPECT_FALSE(fs::exists(stale));
  for (const fs::path& p : {fresh, folder, other, own}) EXPECT_TRUE(fs::exists(p)) << p;
}

#ifndef _WIN32
// A save writes regular files only: a link under a leftover's name, however
// old and whoever wrote it, is no leftover of a save.
TEST(Leftovers, ALinkUnderSuchANameIsKept) {
  const fs::path dir = testutil::ScratchDir("platform-leftovers-link");
  const fs::path target = dir / "target", link = dir / (std::string(".kx52-") + kGonePid + "-0.tmp");
  testutil::WriteBytes(target, "x");
  fs::create_symlink(target, link);
  // The link's own time, as lstat reads it.
  const struct timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::lutimes(link.c_str(), old), 0);
  EXPECT_TRUE(platform::RemoveLeftoverTempFiles(Folder(dir), 300).empty());
  EXPECT_TRUE(fs::is_symlink(link));
}

// The clean-up run by an ordinary user (nobody, in a child process) while the
// save's process runs under another user (this one, the superuser): the
// system will not say whether that process runs (EPERM), and a file whose
// writer may still run is kept. A stale file of a gone process is removed
// beside it, so the folder lets that user delete.
TEST(Leftovers, KeptWhenTheProcessRunsUnderAnotherUser) {
  if (::getuid() != 0) GTEST_SKIP() << "needs the superuser, to run the clean-up as another user";
  const fs::path dir = testutil::ScratchDir("platform-leftovers-other-user");
  for (fs::path p = dir.parent_path(); p != p.root_path(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) GTEST_SKIP() << p << " is closed to the others";
  }
  fs::permissions(dir, fs::perms::all);
  const fs::path running = StoppedSave(dir);
  ASSERT_FALSE(running.empty());
  const fs::path gone = dir / (std::string(".kx52-") + kGonePid + "-0.tmp");
  testutil::WriteBytes(gone, "x");
  for (const fs::path& p : {running, gone}) MakeOld(p);
  ASSERT_EQ(::kill(::getpid(), 0), 0);

  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    if (::kill(::getppid(), 0) == 0 || errno != EPERM) ::_exit(98);
    platform::RemoveLeftoverTempFiles(Folder(dir), 300);
    ::_exit(0);
  }
  int status = -1;
  ASSERT_GT(child, 0);
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
  EXPECT_TRUE(fs::exists(running));
  EXPECT_FALSE(fs::exists(gone)) << "the other user could not delete here: the test shows nothing";
}
#endif
