// The tool's folder in bad shape, and saves that fail midway.
//
// The tests run as root, for whom file modes do not deny anything, so the
// unreadable and read-only cases use what stops root too: a folder or a
// symbolic link where a file is expected, a FIFO, a path through a regular
// file, the immutable flag of the file system, and write failures injected
// through the platform layer.
#include <gtest/gtest.h>

#include <sys/stat.h>  // mkfifo
#include <fcntl.h>     // open, to see whether anyone waits on the FIFO
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TestUtil.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "tests/hostile/HostileFlow.h"

namespace {

using namespace hostile;

// The message of a file that could not be saved: its full name, then the system's reason.
bool IsSaveFailure(const std::u16string& message, const fs::path& file) {
  const std::u16string head = platform::DecodeUtf8(file.string()) + u" を保存できませんでした。";
  return message.size() > head.size() && message.starts_with(head);
}

// The answer and the settings file of the ordinary run.
struct Ordinary {
  std::string answer, settings;
};

const Ordinary& OrdinaryRun() {
  static const Ordinary o = [] {
    auto dir = testutil::ScratchDir("hostile-folder-ordinary");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", HostAnsi());
    testutil::WriteBytes(dir / "g513.dat", SettingsFile());
    RunTool(dir);
    return Ordinary{testutil::ReadBytes(dir / "JWC_TEMP.TXT"), testutil::ReadBytes(dir / "g513.dat")};
  }();
  return o;
}

TEST(HostileFolder, ExchangeFileThatIsAFolder) {
  auto dir = testutil::ScratchDir("hostile-temp-folder");
  fs::create_directory(dir / "JWC_TEMP.TXT");
  testutil::WriteBytes(dir / "JWC_TEMP.TXT" / "inside", "kept");
  testutil::WriteBytes(dir / "g513.dat", SettingsFile());
  RunResult r = RunTool(dir);
  EXPECT_EQ(r.exit, kNoExchangeFile);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_TRUE(r.messages[0].starts_with(kUnreadableExchangeFile));
  EXPECT_TRUE(fs::is_directory(dir / "JWC_TEMP.TXT"));
  EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT" / "inside"), "kept");
  EXPECT_EQ(testutil::ReadBytes(dir / "g513.dat"), SettingsFile());  // not even the settings
  EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{});
}

// Exchange files that cannot be read, even by root: the tool says so before
// anything is read or written, and leaves the entry as it was.
TEST(HostileFolder, UnreadableExchangeFile) {
  enum Kind { DanglingLink, LinkLoop, Fifo };
  const struct {
    const char* name;
    Kind kind;
  } rows[] = {{"a dangling symbolic link", DanglingLink}, {"a loop of symbolic links", LinkLoop}, {"a FIFO", Fifo}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto dir = testutil::ScratchDir("hostile-unreadable");
    auto temp = dir / "JWC_TEMP.TXT";
    switch (row.kind) {
      case DanglingLink: fs::create_symlink(dir / "missing", temp); break;
      case LinkLoop: fs::create_symlink(dir / "JWC_TEMP.TXT", temp); break;
      case Fifo: ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); break;
    }
    testutil::WriteBytes(dir / "g513.dat", SettingsFile());

    // Should the reader wait on the FIFO, a writer appears and closes at once,
    // so that the test ends; that it had to is the failure.
    std::atomic<bool> done{false}, readerWaited{false};
    std::thread unblock([&] {
      while (row.kind == Fifo && !done) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          readerWaited = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    RunResult r = RunTool(dir);
    done = true;
    unblock.join();

    EXPECT_FALSE(readerWaited) << row.name << ": the reader blocked on it";
    EXPECT_EQ(r.exit, kNoExchangeFile) << row.name;
    ASSERT_EQ(r.messages.size(), 1u) << row.name;
    EXPECT_TRUE(r.messages[0].starts_with(kUnreadableExchangeFile)) << row.name;
    auto status = fs::symlink_status(temp);
    EXPECT_EQ(status.type(), row.kind == Fifo ? fs::file_type::fifo : fs::file_type::symlink) << row.name;
    EXPECT_EQ(testutil::ReadBytes(dir / "g513.dat"), SettingsFile()) << row.name;
    EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{}) << row.name;
  }
}

TEST(HostileFolder, SettingsFileThatIsAFolder) {
  auto dir = testutil::ScratchDir("hostile-dat-folder");
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", HostAnsi());
  fs::create_directory(dir / "g513.dat");

  // No settings: the text type is missing, and nothing is written.
  RunResult first = RunTool(dir);
  EXPECT_EQ(first.exit, kStopped);
  EXPECT_EQ(first.messages, std::vector<std::u16string>{std::u16string(kTextTypeMissing)});
  EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), HostAnsi());

  // The user picks it: the dimension is drawn, the settings cannot be saved.
  RunResult second = RunTool(dir, true);
  EXPECT_EQ(second.exit, kDrawn);
  ASSERT_EQ(second.messages.size(), 1u);
  EXPECT_TRUE(IsSaveFailure(second.messages[0], dir / "g513.dat"));
  EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), OrdinaryRun().answer);
  EXPECT_TRUE(fs::is_directory(dir / "g513.dat"));
  EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{});
}

// A folder whose entries cannot change (immutable: root cannot create, rename
// or delete in it either). Nothing can be saved; both files stay as they were.
TEST(HostileFolder, ReadOnlyToolFolder) {
  // A run killed while the flag was set leaves a folder nobody can clear otherwise.
  const auto tests = fs::temp_directory_path() / "kx52-tests";
  std::system(("chattr -i '" + tests.string() + "'/*/hostile-read-only 2>/dev/null").c_str());
  auto dir = testutil::ScratchDir("hostile-read-only");
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", HostAnsi());
  testutil::WriteBytes(dir / "g513.dat", SettingsFile());
  const std::string folder = dir.string();
  if (std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "the file system of " << folder << " has no immutable flag (chattr +i)";
  }
  RunResult r = RunTool(dir);
  std::system(("chattr -i '" + folder + "'").c_str());

  EXPECT_EQ(r.exit, kSaveFailed);
  EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), HostAnsi());
  EXPECT_EQ(testutil::ReadBytes(dir / "g513.dat"), SettingsFile());
  EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{});
}

// A tool folder named through a regular file ("file/"): nothing can be read
// or created there, and the file itself is not touched.
TEST(HostileFolder, FolderPathThroughAFile) {
  auto dir = testutil::ScratchDir("hostile-through-file");
  testutil::WriteBytes(dir / "file", "not a folder");
  RunResult r = RunTool(dir / "file", true);
  EXPECT_EQ(r.exit, kRefused);
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0], kNoLine);
  EXPECT_TRUE(IsSaveFailure(r.messages[1], dir / "file" / "g513.dat"));
  EXPECT_EQ(testutil::ReadBytes(dir / "file"), "not a folder");
  EXPECT_EQ(Leftovers(dir, {"file"}), std::vector<std::string>{});
}

// A disk that fills up on the n-th write: JWC_TEMP.TXT and g513.dat each end
// either complete or exactly as they were, never torn and never deleted. The
// prefix makes both files several write blocks long, so that failures land
// midway through each of them.
TEST(HostileFolder, SaveFailingOnTheNthWrite) {
  const std::u16string prefix(250'000, u'A');
  const std::string settings = SettingsFile({{9, prefix}});
  auto full = testutil::ScratchDir("hostile-fault-full");
  testutil::WriteBytes(full / "JWC_TEMP.TXT", HostAnsi());
  testutil::WriteBytes(full / "g513.dat", settings);
  ASSERT_EQ(RunTool(full).exit, kDrawn);
  const std::string answer = testutil::ReadBytes(full / "JWC_TEMP.TXT");
  const std::string saved = testutil::ReadBytes(full / "g513.dat");
  ASSERT_GT(answer.size(), 3u * 64 * 1024);

  // n counts on until the n-th write lies past both saves.
  int answerFailures = 0, settingsFailures = 0;
  for (int n = 1;; ++n) {
    ASSERT_LE(n, 40) << "the saves never completed";
    auto dir = testutil::ScratchDir("hostile-fault");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", HostAnsi());
    testutil::WriteBytes(dir / "g513.dat", settings);
    platform::InjectWriteFailure(n);
    RunResult r = RunTool(dir);
    platform::InjectWriteFailure(0);

    std::string a = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
    std::string s = testutil::ReadBytes(dir / "g513.dat");
    EXPECT_TRUE(a == answer || a == HostAnsi()) << "write " << n << ": JWC_TEMP.TXT torn";
    EXPECT_TRUE(s == saved || s == settings) << "write " << n << ": g513.dat torn";
    EXPECT_EQ(Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"}), std::vector<std::string>{}) << "write " << n;
    if (a != answer) {
      ++answerFailures;
      EXPECT_EQ(r.exit, kSaveFailed) << "write " << n;
    }
    if (s != saved) ++settingsFailures;
    if (a == answer && s == saved) break;
  }
  // Failures reached the first, middle and last writes of both files.
  EXPECT_GE(answerFailures, 3);
  EXPECT_GE(settingsFailures, 3);
}

// The tool stopped dead between the steps of its save (both temporary files
// written, then the answer renamed, then the settings): JWC_TEMP.TXT and
// g513.dat are each as they were or the complete new file, never torn or
// missing; only hidden temporary files are left beside them.
TEST(HostileFolder, SaveStoppedBetweenItsSteps) {
  const Ordinary& o = OrdinaryRun();
  for (int step = 1; step <= 4; ++step) {
    auto dir = testutil::ScratchDir("hostile-crash");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", HostAnsi());
    testutil::WriteBytes(dir / "g513.dat", SettingsFile());
    platform::InjectStopAfterStep(step);
    RunTool(dir);
    platform::InjectStopAfterStep(0);
    const std::string a = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
    const std::string s = testutil::ReadBytes(dir / "g513.dat");
    EXPECT_EQ(a == o.answer, step >= 3) << "stopped after step " << step;
    EXPECT_TRUE(a == o.answer || a == HostAnsi()) << "stopped after step " << step;
    EXPECT_EQ(s == o.settings, step >= 4) << "stopped after step " << step;
    EXPECT_TRUE(s == o.settings || s == SettingsFile()) << "stopped after step " << step;
    for (const std::string& name : Leftovers(dir, {"JWC_TEMP.TXT", "g513.dat"})) {
      EXPECT_TRUE(name.starts_with(".kx52-") && name.ends_with(".tmp")) << name << " after step " << step;
    }
  }
}

}  // namespace
