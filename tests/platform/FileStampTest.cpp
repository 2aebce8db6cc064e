// A file's stamp and digest: what tells the version of a file that was read
// from the one there now.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TestUtil.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

std::u16string Name(const fs::path& p) { return p.u16string(); }

platform::FileStamp StampOf(const fs::path& p) {
  platform::FileStamp s;
  EXPECT_TRUE(platform::StampFile(Name(p), s)) << p.string();
  return s;
}

std::uint64_t DigestOf(const fs::path& p) {
  std::uint64_t d = 0;
  EXPECT_TRUE(platform::FileDigest(Name(p), d)) << p.string();
  return d;
}

}  // namespace

// Each way a file can change, and whether the stamp alone sees it. A rewrite
// of the same size with its time set back is the one only the bytes show.
TEST(FileStamp, TellsAChangedFileApart) {
  enum Change { None, OtherSize, SameSizeTimeKept, OnlyTheTime, RenamedOverTimeKept };
  const struct {
    const char* name;
    Change change;
    bool stampDiffers;
    bool digestDiffers;
  } rows[] = {
      {"untouched", None, false, false},
      {"rewritten longer", OtherSize, true, true},
      {"rewritten, same size, time set back", SameSizeTimeKept, false, true},
      {"only its time changed", OnlyTheTime, true, false},
      {"the same bytes renamed over it, time set back", RenamedOverTimeKept, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path dir = testutil::ScratchDir("file-stamp");
    const fs::path file = dir / "JWC_TEMP.TXT";
    testutil::WriteBytes(file, "hq\r\nhp1 1 2\r\n");
    // A whole second, which every file system and library can set again exactly.
    const fs::file_time_type time = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(file));
    fs::last_write_time(file, time);
    const platform::FileStamp before = StampOf(file);
    const std::uint64_t digest = DigestOf(file);
    switch (row.change) {
      case None: break;
      case OtherSize: testutil::WriteBytes(file, "hq\r\nhp1 1 2\r\nhp2 3 4\r\n"); break;
      case SameSizeTimeKept:
        testutil::WriteBytes(file, "hq\r\nhp1 9 9\r\n");
        fs::last_write_time(file, time);
        break;
      case OnlyTheTime: fs::last_write_time(file, time + std::chrono::seconds(3)); break;
      case RenamedOverTimeKept:
        testutil::WriteBytes(dir / "new.tmp", "hq\r\nhp1 1 2\r\n");
        fs::last_write_time(dir / "new.tmp", time);
        fs::rename(dir / "new.tmp", file);
        break;
    }
    EXPECT_EQ(!(StampOf(file) == before), row.stampDiffers);
    EXPECT_EQ(DigestOf(file) != digest, row.digestDiffers);
  }
}

TEST(FileStamp, NoneForWhatIsNoFile) {
  const fs::path dir = testutil::ScratchDir("file-stamp-none");
  fs::create_directory(dir / "sub");
  for (const std::u16string& name : {Name(dir / "sub"), Name(dir / "missing.txt"), std::u16string()}) {
    SCOPED_TRACE(fs::path(name).string());
    platform::FileStamp s;
    std::uint64_t d = 0;
    EXPECT_FALSE(platform::StampFile(name, s));
    EXPECT_FALSE(platform::LastFailureReason().empty());
    EXPECT_FALSE(platform::FileDigest(name, d));
    EXPECT_FALSE(platform::LastFailureReason().empty());
  }
}

// The digest of a file read in any pieces is the file's: the reader's
// digest after the last piece is what FileDigest finds later.
TEST(FileStamp, DigestOfTheReadIsTheFilesWhateverThePieces) {
  const fs::path dir = testutil::ScratchDir("file-digest");
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>((i * 131 + (i >> 9)) & 0xFF);
  testutil::WriteBytes(dir / "a.bin", bytes);
  const std::uint64_t whole = DigestOf(dir / "a.bin");
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{65536}, bytes.size() + 1}) {
    SCOPED_TRACE(piece);
    platform::InputFile in(Name(dir / "a.bin"));
    ASSERT_TRUE(in.IsOpen());
    std::string buf(piece, '\0');
    while (in.Read(buf.data(), piece) == piece) {
    }
    EXPECT_EQ(in.Digest(), whole);
  }
  bytes[77777] ^= 1;
  testutil::WriteBytes(dir / "b.bin", bytes);
  EXPECT_NE(DigestOf(dir / "b.bin"), whole);
}

namespace {
fs::path gHookFile;
int gHookRuns = 0;
}  // namespace

// The hook runs once, right before the stamp it waits for, and can change
// the file that stamp looks at.
TEST(FileStamp, InjectedActionRunsBeforeTheNthStamp) {
  gHookFile = testutil::ScratchDir("file-stamp-hook") / "a.txt";
  gHookRuns = 0;
  testutil::WriteBytes(gHookFile, "a");
  platform::InjectBeforeStamp(2, [] {
    ++gHookRuns;
    testutil::WriteBytes(gHookFile, "abc");
  });
  EXPECT_EQ(StampOf(gHookFile).size, 1);
  EXPECT_EQ(gHookRuns, 0);
  EXPECT_EQ(StampOf(gHookFile).size, 3);
  EXPECT_EQ(gHookRuns, 1);
  StampOf(gHookFile);
  EXPECT_EQ(gHookRuns, 1);
  platform::InjectBeforeStamp(1, [] { ++gHookRuns; });
  platform::InjectBeforeStamp(0, nullptr);  // switched off before it ran
  StampOf(gHookFile);
  EXPECT_EQ(gHookRuns, 1);
}
