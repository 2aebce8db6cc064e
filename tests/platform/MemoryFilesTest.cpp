// The in-memory file system of fuzzing builds: the platform layer's file
// operations must behave there as on disk for every name the tool uses, or
// the fuzz targets test something else than the product.
// (This executable links MemoryFiles.cpp in place of the disk implementation.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/InputFile.h"
#include "platform/MemoryFiles.h"
#include "platform/Platform.h"

namespace {

namespace memfs = platform::memfs;

// The files, the armed write failure and the operation count live outside the fixture, so each
// test must begin and end with them reset.
class MemoryFiles : public testing::Test {
 protected:
  void SetUp() override { memfs::Clear(); }
  void TearDown() override {
    // Runs even when an ASSERT ended the test early, so a failure still armed there cannot hit a
    // write of the next test.
    platform::InjectWriteFailure(0);
    memfs::Clear();
  }
};

std::string Read(std::u16string_view name) {
  // Filled beforehand so that a read that appends to the string, or leaves it alone for an empty
  // file, shows in the comparison.
  std::string bytes = "stale";
  // EXPECT, since ASSERT macros only compile in functions that return void.
  EXPECT_TRUE(platform::ReadFileBytes(name, bytes));
  return bytes;
}

TEST_F(MemoryFiles, ReplaceReadExistsDelete) {
  // The length is given because the constructor would otherwise stop at the zero byte and keep
  // just "a"; the CR LF pair would reveal any newline conversion.
  const std::string bytes("a\0b\r\n\xFF", 6);
  EXPECT_FALSE(platform::FileExists(u"/d/f.txt"));
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/f.txt", bytes));
  EXPECT_TRUE(platform::FileExists(u"/d/f.txt"));
  EXPECT_EQ(Read(u"/d/f.txt"), bytes);
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/f.txt", "new"));
  EXPECT_EQ(Read(u"/d/f.txt"), "new");
  // Empty contents still make a file: it reads as "" and can be deleted once.
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/f.txt", ""));
  EXPECT_EQ(Read(u"/d/f.txt"), "");
  EXPECT_TRUE(platform::DeleteFile(u"/d/f.txt"));
  EXPECT_FALSE(platform::FileExists(u"/d/f.txt"));
  EXPECT_FALSE(platform::DeleteFile(u"/d/f.txt"));
  std::string out = "x";
  EXPECT_FALSE(platform::ReadFileBytes(u"/d/f.txt", out));
  // A failed read empties the output, so a caller never sees the earlier "x".
  EXPECT_EQ(out, "");
}

TEST_F(MemoryFiles, FoldersAreNoFiles) {
  // Writing the file is enough to make /d and /d/sub folders; no call creates them.
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/sub/f.txt", "x"));
  std::string out;
  EXPECT_FALSE(platform::FileExists(u"/d/sub"));
  EXPECT_FALSE(platform::ReadFileBytes(u"/d/sub", out));
  EXPECT_FALSE(platform::DeleteFile(u"/d/sub"));
  EXPECT_FALSE(platform::ReplaceFileAtomic(u"/d/sub", "y"));
  EXPECT_FALSE(platform::ReplaceFileAtomic(u"/d", "y"));
  EXPECT_EQ(Read(u"/d/sub/f.txt"), "x");
  // A name that only starts like the folder is another file.
  EXPECT_TRUE(platform::ReplaceFileAtomic(u"/d/su", "z"));
  // The start of an existing file's name does not match either.
  EXPECT_FALSE(platform::FileExists(u"/d/sub/f"));
}

TEST_F(MemoryFiles, MalformedNamesNameNoFile) {
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/a.txt", "x"));
  // Empty, with a zero character inside, and with a lone high or low surrogate. Cut at its zero,
  // the second name would be the existing /d/a.txt.
  const std::u16string bad[] = {u"", u"/d/a.txt" + std::u16string(1, u'\0') + u"x", u"/d/\xD800.txt",
                                u"/d/\xDC00.txt"};
  std::string out;
  for (const auto& name : bad) {
    EXPECT_FALSE(platform::FileExists(name));
    EXPECT_FALSE(platform::ReplaceFileAtomic(name, "y"));
    EXPECT_FALSE(platform::ReadFileBytes(name, out));
    EXPECT_FALSE(platform::DeleteFile(name));
  }
  // U+1F600 takes two code units, a high and a low surrogate in order, which is well formed.
  EXPECT_TRUE(platform::ReplaceFileAtomic(u"/d/\U0001F600.txt", "pair"));
  EXPECT_EQ(Read(u"/d/a.txt"), "x");
}

TEST_F(MemoryFiles, AnInjectedFailureKeepsTheOldContents) {
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/a.txt", "old"));
  // Counting starts here: the write of b passes, the next one fails, and the one after that works
  // again without disarming.
  platform::InjectWriteFailure(2);
  EXPECT_TRUE(platform::ReplaceFileAtomic(u"/d/b.txt", "first"));
  EXPECT_FALSE(platform::ReplaceFileAtomic(u"/d/a.txt", "new"));
  EXPECT_EQ(Read(u"/d/a.txt"), "old");
  EXPECT_TRUE(platform::ReplaceFileAtomic(u"/d/a.txt", "new"));
  EXPECT_EQ(Read(u"/d/a.txt"), "new");
}

TEST_F(MemoryFiles, ListShowsTheFolderContents) {
  for (auto name : {u"/d/b", u"/d/a", u"/d/sub/x", u"/d/sub/y", u"/e/c", u"/d.txt"}) {
    ASSERT_TRUE(platform::ReplaceFileAtomic(name, "x"));
  }
  // Sorted although b was written before a, sub listed once for its two files, and /d.txt left out
  // though it starts with the same letters.
  EXPECT_EQ(memfs::List(u"/d"), (std::vector<std::u16string>{u"a", u"b", u"sub"}));
  EXPECT_EQ(memfs::List(u"/d/sub"), (std::vector<std::u16string>{u"x", u"y"}));
  EXPECT_TRUE(memfs::List(u"/none").empty());
  memfs::Clear();
  EXPECT_TRUE(memfs::List(u"/d").empty());
  EXPECT_FALSE(platform::FileExists(u"/e/c"));
}

TEST_F(MemoryFiles, InputFileReadsInPiecesWhatWasThereWhenOpened) {
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/in.txt", "0123456789"));
  platform::InputFile in(u"/d/in.txt");
  ASSERT_TRUE(in.IsOpen());
  EXPECT_EQ(in.Size(), 10);
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/in.txt", "replaced"));
  char buf[4];
  std::string got;
  // A 4-byte buffer needs at least three reads for the ten bytes; Failed() below confirms that the
  // final 0 meant the end.
  for (std::size_t n; (n = in.Read(buf, sizeof buf)) > 0;) got.append(buf, n);
  EXPECT_EQ(got, "0123456789");
  EXPECT_FALSE(in.Failed());
  EXPECT_FALSE(platform::InputFile(u"/d/missing.txt").IsOpen());
  EXPECT_FALSE(platform::InputFile(u"/d").IsOpen());
}

// A replacement gives the file another stamp, whatever its bytes, and the
// digest of a read to the end is the file's.
TEST_F(MemoryFiles, StampsAndDigestsTellVersionsApart) {
  platform::FileStamp first, second, again;
  EXPECT_FALSE(platform::StampFile(u"/d/f.txt", first));
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/f.txt", "same"));
  ASSERT_TRUE(platform::StampFile(u"/d/f.txt", first));
  ASSERT_TRUE(platform::StampFile(u"/d/f.txt", again));
  EXPECT_TRUE(first == again);
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/f.txt", "same"));
  ASSERT_TRUE(platform::StampFile(u"/d/f.txt", second));
  EXPECT_FALSE(first == second);
  EXPECT_FALSE(platform::StampFile(u"/d", again));
  std::uint64_t digest = 0, other = 0;
  ASSERT_TRUE(platform::FileDigest(u"/d/f.txt", digest));
  platform::InputFile in(u"/d/f.txt");
  char buf[3];
  // "same" does not fit the 3-byte buffer, so the digest must not depend on how the reads split
  // the file.
  while (in.Read(buf, sizeof buf) > 0) {
  }
  EXPECT_EQ(in.Digest(), digest);
  // Same length, with just the last byte changed.
  ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/f.txt", "samf"));
  ASSERT_TRUE(platform::FileDigest(u"/d/f.txt", other));
  EXPECT_NE(other, digest);
}

// The fuzz targets tell from the count that a run touched no file: every
// operation counts, a malformed name and an input file included.
TEST_F(MemoryFiles, EveryOperationCounts) {
  EXPECT_EQ(memfs::Operations(), 0u);
  std::string out;
  platform::FileExists(u"/d/a");
  platform::ReadFileBytes(u"/d/a", out);
  platform::ReplaceFileAtomic(u"/d/a", "x");
  platform::DeleteFile(u"/d/a");
  platform::ReplaceFileAtomic(u"", "x");
  platform::InputFile in(u"/d/a");
  // Five calls and the opening of a file that is already deleted.
  EXPECT_EQ(memfs::Operations(), 6u);
  memfs::Clear();
  EXPECT_EQ(memfs::Operations(), 0u);
}

}  // namespace
