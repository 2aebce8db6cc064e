// Why a file operation failed, and files that another program holds open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#endif

namespace {

namespace fs = std::filesystem;

std::u16string Name(const fs::path& p) { return p.u16string(); }

using testutil::Entries;

// Each kind of failure gets the system's own words, and different kinds get
// different words: the user can tell a full disk from a missing folder.
TEST(FailureReason, NamesTheCauseOfTheLastFailure) {
  const fs::path dir = testutil::ScratchDir("platform-reason");
  std::string out;
  ASSERT_FALSE(platform::ReadFileBytes(Name(dir / "missing.txt"), out));
  const std::u16string missing = platform::LastFailureReason();
  EXPECT_FALSE(missing.empty());

  ASSERT_FALSE(platform::ReplaceFileAtomic(Name(dir / "no-folder" / "a.txt"), "x"));
  const std::u16string noFolder = platform::LastFailureReason();
  EXPECT_FALSE(noFolder.empty());

  platform::InjectWriteFailure(1);
  ASSERT_FALSE(platform::ReplaceFileAtomic(Name(dir / "a.txt"), "x"));
  platform::InjectWriteFailure(0);
  const std::u16string full = platform::LastFailureReason();
  EXPECT_FALSE(full.empty());
  EXPECT_NE(full, noFolder);

  // A success leaves the reason of the last failure as it was.
  ASSERT_TRUE(platform::ReplaceFileAtomic(Name(dir / "a.txt"), "x"));
  EXPECT_EQ(platform::LastFailureReason(), full);
  // The system's text, without its line break.
  for (const std::u16string& r : {missing, noFolder, full}) {
    EXPECT_NE(r.back(), u'\n');
    EXPECT_NE(r.back(), u'\r');
  }
#ifndef _WIN32
  EXPECT_EQ(missing, u"No such file or directory");
  EXPECT_EQ(full, u"No space left on device");
#endif
}

#ifdef _WIN32
// A file held open by another program: opened without sharing, or sharing
// only reading, as virus scanners do.
class Held {
 public:
  Held(const fs::path& file, DWORD share)
      : h_(::CreateFileW(file.wstring().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Held() { Release(); }
  bool Holds() const { return h_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }
  // Releases the file from another thread after `ms` milliseconds.
  std::thread ReleaseAfter(int ms) {
    return std::thread([this, ms] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      Release();
    });
  }

 private:
  HANDLE h_;
};

struct Hold {
  const char* name;
  DWORD share;
};
const Hold kHolds[] = {{"without sharing", 0}, {"sharing reading", FILE_SHARE_READ}};

TEST(BusyFile, ReplaceWaitsForAShortHold) {
  for (const Hold& hold : kHolds) {
    SCOPED_TRACE(hold.name);
    const fs::path dir = testutil::ScratchDir("platform-busy-short");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", "old");
    Held held(dir / "JWC_TEMP.TXT", hold.share);
    ASSERT_TRUE(held.Holds());
    std::thread release = held.ReleaseAfter(300);
    const bool saved = platform::ReplaceFileAtomic(Name(dir / "JWC_TEMP.TXT"), "new");
    release.join();
    EXPECT_TRUE(saved) << platform::EncodeUtf8(platform::LastFailureReason());
    EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), "new");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
}

TEST(BusyFile, ReplaceGivesUpOnALongHold) {
  for (const Hold& hold : kHolds) {
    SCOPED_TRACE(hold.name);
    const fs::path dir = testutil::ScratchDir("platform-busy-long");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT", "old");
    Held held(dir / "JWC_TEMP.TXT", hold.share);
    ASSERT_TRUE(held.Holds());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::ReplaceFileAtomic(Name(dir / "JWC_TEMP.TXT"), "new"));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("gave up after %lld ms\n", static_cast<long long>(waited.count()));
    EXPECT_FALSE(platform::LastFailureReason().empty());
    held.Release();
    EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), "old");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
}

TEST(BusyFile, ReadWaitsForAShortHoldAndGivesUpOnALongOne) {
  const fs::path dir = testutil::ScratchDir("platform-busy-read");
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", "hq\r\n");
  std::string out;
  {
    Held held(dir / "JWC_TEMP.TXT", 0);
    ASSERT_TRUE(held.Holds());
    std::thread release = held.ReleaseAfter(300);
    EXPECT_TRUE(platform::ReadFileBytes(Name(dir / "JWC_TEMP.TXT"), out));
    release.join();
    EXPECT_EQ(out, "hq\r\n");
  }
  {
    Held held(dir / "JWC_TEMP.TXT", 0);
    ASSERT_TRUE(held.Holds());
    EXPECT_FALSE(platform::ReadFileBytes(Name(dir / "JWC_TEMP.TXT"), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(platform::LastFailureReason().empty());
  }
  // A folder is refused as "access denied" as well, but is no busy file.
  fs::create_directory(dir / "sub");
  EXPECT_FALSE(platform::ReadFileBytes(Name(dir / "sub"), out));
}
#endif

}  // namespace
