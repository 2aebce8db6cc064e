// File existence, deletion, whole-file reading and atomic replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "TestUtil.h"
#include "platform/Encoding.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

// The platform functions take UTF-16 names on every system, while fs::path keeps the system's own
// form, so test paths pass through here first.
std::u16string Name(const fs::path& p) { return p.u16string(); }

using testutil::Entries;

// Bytes that show any reordering or truncation: a counter pattern over several write chunks.
std::string Pattern(std::size_t size, char salt) {
  // The factor 131 is odd, so 256 neighbouring bytes all differ. It repeats exactly after 65536
  // bytes, which is why i >> 16 is added: with salt 0, s[0] is 0 and s[65536] is 1. Without that
  // term two swapped 64 KiB chunks would look the same. The salt keeps old and new contents of a
  // test apart.
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + (i >> 16) + salt) & 0xFF);
  return s;
}

// Gives each test a folder named after it. Tests that compare Entries(dir_) with a complete list
// count on that folder being empty at the start.
class Files : public testing::Test {
 protected:
  void SetUp() override { dir_ = testutil::ScratchDir(testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override {
    // An armed injection outlasts the call that set it. A test that ends early at an ASSERT would
    // otherwise make a write in the next test fail; 0 disarms.
    platform::InjectWriteFailure(0);
    platform::InjectStopAfterStep(0);
  }
  fs::path dir_;
};

TEST_F(Files, ExistsOnlyForFiles) {
  testutil::WriteBytes(dir_ / "a.txt", "x");
  // Having no content makes a file no less existent, and the name lies outside ASCII.
  testutil::WriteBytes(dir_ / "漢字.txt", "");
  fs::create_directory(dir_ / "sub");
  EXPECT_TRUE(platform::FileExists(Name(dir_ / "a.txt")));
  EXPECT_TRUE(platform::FileExists(Name(dir_ / "漢字.txt")));
  EXPECT_FALSE(platform::FileExists(Name(dir_ / "sub")));
  EXPECT_FALSE(platform::FileExists(Name(dir_ / "missing.txt")));
  EXPECT_FALSE(platform::FileExists(Name(dir_ / "missing" / "a.txt")));
  EXPECT_FALSE(platform::FileExists(u""));
  // An embedded NUL must not shorten the name to an existing file.
  EXPECT_FALSE(platform::FileExists(Name(dir_ / "a.txt") + std::u16string(1, u'\0') + u"x"));
}

TEST_F(Files, DeleteRemovesFilesOnly) {
  testutil::WriteBytes(dir_ / "a.txt", "x");
  fs::create_directory(dir_ / "sub");
  EXPECT_TRUE(platform::DeleteFile(Name(dir_ / "a.txt")));
  EXPECT_FALSE(fs::exists(dir_ / "a.txt"));
  // Deleting what is already gone is reported as false, so a caller cannot read false as "the file
  // is still there".
  EXPECT_FALSE(platform::DeleteFile(Name(dir_ / "a.txt")));
  // The folder is empty, so a general remove call, which also takes empty folders, would delete
  // it.
  EXPECT_FALSE(platform::DeleteFile(Name(dir_ / "sub")));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_FALSE(platform::DeleteFile(Name(dir_ / "missing" / "a.txt")));
  EXPECT_FALSE(platform::DeleteFile(u""));
  // a.txt is gone by now, so a new file is needed: if the name below were cut at its NUL, b.txt
  // would be the one deleted.
  testutil::WriteBytes(dir_ / "b.txt", "x");
  EXPECT_FALSE(platform::DeleteFile(Name(dir_ / "b.txt") + std::u16string(1, u'\0') + u"x"));
  EXPECT_TRUE(fs::exists(dir_ / "b.txt"));
}

// One file under other spellings and a hard link is the same file; another
// file, a missing one and a folder are not.
TEST_F(Files, SameFileWhateverTheSpelling) {
  testutil::WriteBytes(dir_ / "a.txt", "x");
  testutil::WriteBytes(dir_ / "b.txt", "x");
  fs::create_directory(dir_ / "sub");
  // A hard link has a different name for the same file, so comparing paths as text, even after
  // resolving dots, would give the wrong answer here.
  fs::create_hard_link(dir_ / "a.txt", dir_ / "link.txt");
  const fs::path a = dir_ / "a.txt";
  const struct {
    const char* name;
    fs::path other;
    bool same;
  } cases[] = {
      {"itself", a, true},
      {"through .", dir_ / "." / "a.txt", true},
      {"through ..", dir_ / "sub" / ".." / "a.txt", true},
      {"a hard link", dir_ / "link.txt", true},
      {"another file with the same bytes", dir_ / "b.txt", false},
      {"a missing file", dir_ / "missing.txt", false},
      {"the folder", dir_, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::SameFile(Name(a), Name(c.other)), c.same) << c.name;
    // The answer must not depend on which of the two names comes first, for instance when only one
    // of them can be opened.
    EXPECT_EQ(platform::SameFile(Name(c.other), Name(a)), c.same) << c.name << ", the other way round";
  }
  // A missing file and a folder are not even the same as themselves. A false result therefore does
  // not prove that two names differ.
  EXPECT_FALSE(platform::SameFile(Name(dir_ / "missing.txt"), Name(dir_ / "missing.txt")));
  EXPECT_FALSE(platform::SameFile(Name(dir_ / "sub"), Name(dir_ / "sub")));
  EXPECT_FALSE(platform::SameFile(u"", u""));
}

#ifndef _WIN32
// Existence is judged by what the link leads to, so a link to a folder or to nothing is no file.
// Deletion acts on the link and must leave its target alone.
TEST_F(Files, SymbolicLinksAreFollowedForExistenceAndDeletedThemselves) {
  testutil::WriteBytes(dir_ / "target.txt", "x");
  fs::create_directory(dir_ / "sub");
  fs::create_symlink(dir_ / "target.txt", dir_ / "to-file");
  fs::create_symlink(dir_ / "sub", dir_ / "to-folder");
  fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling");
  EXPECT_TRUE(platform::FileExists(Name(dir_ / "to-file")));
  EXPECT_FALSE(platform::FileExists(Name(dir_ / "to-folder")));
  EXPECT_FALSE(platform::FileExists(Name(dir_ / "dangling")));
  EXPECT_TRUE(platform::DeleteFile(Name(dir_ / "to-file")));
  // is_symlink looks at the link itself, where fs::exists would follow it.
  EXPECT_FALSE(fs::is_symlink(dir_ / "to-file"));
  EXPECT_TRUE(fs::exists(dir_ / "target.txt"));
}
#endif

TEST_F(Files, ReadGivesTheExactBytes) {
  // The first ten bytes are those a text-mode read could drop, translate or stop at: a byte order
  // mark, CR LF, a NUL, Ctrl-Z and 0xFF. The length 10 is spelled out because the NUL would
  // otherwise end the literal.
  const std::string bytes = std::string("\xEF\xBB\xBFhq\r\n\0\x1A\xFF", 10) + Pattern(200000, 1);
  testutil::WriteBytes(dir_ / "a.bin", bytes);
  testutil::WriteBytes(dir_ / "empty.bin", "");
  std::string out = "stale";
  EXPECT_TRUE(platform::ReadFileBytes(Name(dir_ / "a.bin"), out));
  EXPECT_TRUE(out == bytes) << "read " << out.size() << " bytes of " << bytes.size();
  // out still holds the 200010 bytes of the first read, so an empty file must clear it rather than
  // append nothing.
  EXPECT_TRUE(platform::ReadFileBytes(Name(dir_ / "empty.bin"), out));
  EXPECT_EQ(out, "");
}

// POSIX lets a folder be opened for reading and fails only at the read, so success at opening is
// not enough. After a failure out is empty, never the caller's earlier content.
TEST_F(Files, ReadFailsForFoldersAndMissingFiles) {
  fs::create_directory(dir_ / "sub");
  const std::u16string names[] = {Name(dir_ / "sub"), Name(dir_ / "missing.txt"), u""};
  for (const auto& name : names) {
    std::string out = "stale";
    EXPECT_FALSE(platform::ReadFileBytes(name, out)) << fs::path(name).string();
    EXPECT_EQ(out, "") << fs::path(name).string();
  }
}

TEST_F(Files, ReplaceCreatesOrReplacesWithExactlyTheBytes) {
  const fs::path target = dir_ / "JWC_TEMP.TXT";
  // The order matters: the first entry creates the file, the second replaces it with 196625 bytes,
  // three full 64 KiB chunks and 17 bytes more. The empty one then shows that no old tail
  // survives, and the last that a NUL does not end the content.
  const std::string contents[] = {"hq\r\n", Pattern(3 * 65536 + 17, 2), "", std::string("a\0b", 3)};
  for (const auto& bytes : contents) {
    ASSERT_TRUE(platform::ReplaceFileAtomic(Name(target), bytes)) << bytes.size() << " bytes";
    EXPECT_TRUE(testutil::ReadBytes(target) == bytes) << bytes.size() << " bytes";
    // The target as the only entry shows that the temporary file has been renamed, not copied and
    // left behind.
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"JWC_TEMP.TXT"}) << "after " << bytes.size() << " bytes";
  }
}

TEST_F(Files, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const fs::path target = dir_ / "JWC_TEMP.TXT";
  const std::string old = Pattern(1000, 3);
  // 4 * 65536 + 5 is 262149 bytes, so the fifth write carries just 5 bytes and failure 5 hits a
  // file that is almost complete.
  const std::string big = Pattern(4 * 65536 + 5, 4);  // five write chunks
  // Disk full on the first write, in the middle and on the last chunk.
  for (int nth : {1, 3, 5}) {
    testutil::WriteBytes(target, old);
    // Counts from this call on: the nth write fails. It is armed after WriteBytes has put the old
    // content back for this round.
    platform::InjectWriteFailure(nth);
    EXPECT_FALSE(platform::ReplaceFileAtomic(Name(target), big)) << "failure on write " << nth;
    EXPECT_TRUE(testutil::ReadBytes(target) == old) << "failure on write " << nth;
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"JWC_TEMP.TXT"}) << "failure on write " << nth;
  }
  // A failure on a new file leaves nothing at all.
  platform::InjectWriteFailure(1);
  EXPECT_FALSE(platform::ReplaceFileAtomic(Name(dir_ / "new.txt"), "x"));
  // new.txt is absent from the list, so neither an empty target nor a temporary file was made to
  // stay.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"JWC_TEMP.TXT"});
  // The injected failure is used up: the next replacement succeeds.
  EXPECT_TRUE(platform::ReplaceFileAtomic(Name(target), big));
  EXPECT_TRUE(testutil::ReadBytes(target) == big);
}

TEST_F(Files, InjectedFailureCountsWritesAcrossCalls) {
  const fs::path target = dir_ / "a.txt";
  // Each short text takes one write. "one" uses the first, "two" meets the failing second, and
  // "three" passes because the injection fires once. Starting a new replacement does not reset the
  // count.
  platform::InjectWriteFailure(2);
  EXPECT_TRUE(platform::ReplaceFileAtomic(Name(target), "one"));
  EXPECT_FALSE(platform::ReplaceFileAtomic(Name(target), "two"));
  EXPECT_EQ(testutil::ReadBytes(target), "one");
  EXPECT_TRUE(platform::ReplaceFileAtomic(Name(target), "three"));
  EXPECT_EQ(testutil::ReadBytes(target), "three");
}

TEST_F(Files, ReplaceRefusesFoldersAndBadNames) {
  fs::create_directory(dir_ / "sub");
  // A file inside shows whether the folder was touched: renaming a file over it or emptying it
  // first would lose inside.txt.
  testutil::WriteBytes(dir_ / "sub" / "inside.txt", "keep");
  EXPECT_FALSE(platform::ReplaceFileAtomic(Name(dir_ / "sub"), "x"));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_EQ(Entries(dir_ / "sub"), std::vector<std::string>{"inside.txt"});
  EXPECT_FALSE(platform::ReplaceFileAtomic(Name(dir_ / "missing" / "a.txt"), "x"));
  EXPECT_FALSE(platform::ReplaceFileAtomic(u"", "x"));
  EXPECT_FALSE(platform::ReplaceFileAtomic(Name(dir_ / "a.txt") + std::u16string(1, u'\0') + u"x", "x"));
  // One check for all the refusals: no temporary file is left, the missing parent was not created,
  // and the name with a NUL did not become a.txt.
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"sub"});
}

// Several files replaced in one call: each on its own, a failure reported
// with its own reason and leaving that target and the others as they should be.
TEST_F(Files, ReplaceSeveralFilesEachOnItsOwn) {
  const fs::path a = dir_ / "JWC_TEMP.TXT", b = dir_ / "g513.dat";
  testutil::WriteBytes(a, "old a");
  testutil::WriteBytes(b, "old b");
  fs::create_directory(dir_ / "sub");
  const std::u16string na = Name(a), nb = Name(b), nsub = Name(dir_ / "sub");
  const std::string big = Pattern(3 * 65536 + 1, 5);
  // The folder stands in the middle, so its failure would be seen to stop the third replacement if
  // the call gave up at the first error.
  platform::FileReplacement files[] = {{na, big}, {nsub, "x"}, {nb, "new b"}};
  // Results come back in the elements themselves: replaced tells the outcome, and failure holds
  // the reason when it is false.
  platform::ReplaceFilesAtomic(files);
  EXPECT_TRUE(files[0].replaced);
  EXPECT_FALSE(files[1].replaced);
  EXPECT_FALSE(files[1].failure.empty()) << "the reason of the folder's failure";
  EXPECT_TRUE(files[2].replaced);
  EXPECT_TRUE(testutil::ReadBytes(a) == big);
  EXPECT_EQ(testutil::ReadBytes(b), "new b");
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"JWC_TEMP.TXT", "g513.dat", "sub"}));

  // A disk full while the first file is written: the second is saved all the same.
  platform::InjectWriteFailure(2);
  // Three whole chunks, so the injected second write falls inside the first file. The injection is
  // then spent and the write of g513.dat goes through.
  const std::string bigger = Pattern(3 * 65536, 6);
  platform::FileReplacement again[] = {{na, bigger}, {nb, "newer b"}};
  platform::ReplaceFilesAtomic(again);
  EXPECT_FALSE(again[0].replaced);
  EXPECT_FALSE(again[0].failure.empty());
  EXPECT_TRUE(again[1].replaced);
  // The content kept is that of the first call, not "old a".
  EXPECT_TRUE(testutil::ReadBytes(a) == big);
  EXPECT_EQ(testutil::ReadBytes(b), "newer b");
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"JWC_TEMP.TXT", "g513.dat", "sub"}));
}

// A crash between the steps of a two-file replacement (both temporary files
// written, then the two renames): each target is either as it
// was or complete, and only the temporary files not yet renamed are left.
TEST_F(Files, CrashBetweenTheStepsOfATwoFileReplacement) {
  const fs::path a = dir_ / "JWC_TEMP.TXT", b = dir_ / "g513.dat";
  const std::u16string na = Name(a), nb = Name(b);
  const std::string newA = Pattern(2 * 65536 + 3, 7), newB = "new b";
  // Steps 1 and 2 are the writes, 3 and 4 the renames, so no target changes before both new
  // contents are written. After step 3, for example, the first target is new and one temporary
  // file, the second target's, remains.
  const struct {
    int step;
    const char* after;
    bool aNew, bNew;
    std::size_t temporaries;
  } cases[] = {
      {1, "the first file written", false, false, 1},
      {2, "both files written", false, false, 2},
      {3, "the first rename", true, false, 1},
      {4, "the second rename", true, true, 0},
  };
  for (const auto& c : cases) {
    // A stopped replacement leaves its temporary files, unlike a failed write, which removes them.
    // Without a fresh folder the next case would count those of the last.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    testutil::WriteBytes(a, "old a");
    testutil::WriteBytes(b, "old b");
    platform::InjectStopAfterStep(c.step);
    platform::FileReplacement files[] = {{na, newA}, {nb, newB}};
    platform::ReplaceFilesAtomic(files);
    platform::InjectStopAfterStep(0);
    EXPECT_TRUE(testutil::ReadBytes(a) == (c.aNew ? newA : "old a")) << "crash after " << c.after;
    EXPECT_EQ(testutil::ReadBytes(b), c.bNew ? newB : "old b") << "crash after " << c.after;
    std::size_t temporaries = 0;
    for (const std::string& name : Entries(dir_)) {
      if (name == "JWC_TEMP.TXT" || name == "g513.dat") continue;
      // The leftover clean-up recognises files by this prefix and suffix, so a change to the
      // naming must be made in both places.
      EXPECT_TRUE(name.starts_with(".kx52-") && name.ends_with(".tmp")) << name << " after " << c.after;
      ++temporaries;
    }
    EXPECT_EQ(temporaries, c.temporaries) << "crash after " << c.after;
  }
}

#ifndef _WIN32
TEST_F(Files, ReplaceWorksForANameAtTheLengthLimit) {
  // 255 bytes is the usual limit for one name on Linux file systems. A temporary name built by
  // adding to the target's name would be too long, so it has to be formed independently.
  const fs::path target = dir_ / std::string(255, 'n');
  testutil::WriteBytes(target, "old");
  ASSERT_TRUE(platform::ReplaceFileAtomic(Name(target), "new"));
  EXPECT_EQ(testutil::ReadBytes(target), "new");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{std::string(255, 'n')});
}

// Each temporary file is open from its write until it is on the disk; it is
// closed again whatever became of the replacement.
TEST_F(Files, ReplacementLeavesNoFileOpen) {
  // Listing the folder opens a descriptor too, but it is counted in both measurements and cancels
  // out.
  const auto openFiles = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const std::u16string na = Name(dir_ / "JWC_TEMP.TXT"), nb = Name(dir_ / "g513.dat");
  const std::string newA = Pattern(2 * 65536 + 3, 8);  // three write chunks
  // A 0 leaves that injection off. The first file takes writes 1 to 3, so failing write 2 hits it
  // half-way and write 4 is the only one of the second file.
  const struct {
    const char* what;
    int failingWrite, stopAfter;
  } cases[] = {
      {"both replaced", 0, 0},
      {"the first file's write failed", 2, 0},
      {"the second file's write failed", 4, 0},
      {"stopped after the first file written", 0, 1},
      {"stopped after both files written", 0, 2},
      {"stopped after the first rename", 0, 3},
  };
  const auto before = openFiles();
  for (const auto& c : cases) {
    testutil::WriteBytes(dir_ / "JWC_TEMP.TXT", "old a");
    testutil::WriteBytes(dir_ / "g513.dat", "old b");
    platform::InjectWriteFailure(c.failingWrite);
    platform::InjectStopAfterStep(c.stopAfter);
    platform::FileReplacement files[] = {{na, newA}, {nb, "new b"}};
    platform::ReplaceFilesAtomic(files);
    // Both are disarmed before the next round, as a write failure or stop that did not fire would
    // carry over.
    platform::InjectWriteFailure(0);
    platform::InjectStopAfterStep(0);
    EXPECT_EQ(openFiles(), before) << c.what;
  }
}

// The rename puts a new file in the old one's place, so the mode has to be copied over; it does
// not survive by itself.
TEST_F(Files, ReplaceKeepsThePermissionsOfTheOldFile) {
  const fs::path target = dir_ / "a.txt";
  testutil::WriteBytes(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::ReplaceFileAtomic(Name(target), "new"));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Modes that the umask would narrow if the replacement were only created with
// them: the replaced file takes the old one's mode all the same.
TEST_F(Files, ReplaceKeepsModesTheUmaskWouldChange) {
  // With umask 022 a file created as 0666 gets 0644, 0777 becomes 0755 and 0622 becomes 0600; 0640
  // is unaffected. The mode must therefore be set after creation. The umask belongs to the whole
  // process, so the old one is put back after the loop.
  const mode_t before = ::umask(022);
  for (const fs::perms mode : {fs::perms(0666), fs::perms(0777), fs::perms(0622), fs::perms(0640)}) {
    const fs::path target = dir_ / "a.txt";
    testutil::WriteBytes(target, "old");
    fs::permissions(target, mode);
    // EXPECT rather than ASSERT, since leaving the test here would skip restoring the umask.
    EXPECT_TRUE(platform::ReplaceFileAtomic(Name(target), "new"));
    EXPECT_EQ(fs::status(target).permissions(), mode) << std::oct << static_cast<unsigned>(mode);
  }
  ::umask(before);
}
#endif

}  // namespace

// Unlike FileExists, this counts folders and links that lead nowhere: whatever occupies the name,
// without following it.
TEST_F(Files, AnythingAtSeesFilesFoldersAndBrokenLinks) {
  testutil::WriteBytes(dir_ / "a.txt", "");
  fs::create_directory(dir_ / "sub");
  EXPECT_TRUE(platform::AnythingAt(Name(dir_ / "a.txt")));
  EXPECT_TRUE(platform::AnythingAt(Name(dir_ / "sub")));
  EXPECT_FALSE(platform::AnythingAt(Name(dir_ / "missing.txt")));
  EXPECT_FALSE(platform::AnythingAt(Name(dir_ / "missing" / "a.txt")));
  EXPECT_FALSE(platform::AnythingAt(u""));
  EXPECT_FALSE(platform::AnythingAt(Name(dir_ / "sub") + std::u16string(1, u'\0') + u"x"));
  std::error_code ec;
  // Creating a link may be refused, as on Windows without the needed right; the check is then left
  // out instead of failing.
  fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling", ec);
  if (!ec) {
    EXPECT_TRUE(platform::AnythingAt(Name(dir_ / "dangling")));
  }
}

TEST_F(Files, FullPathStartsFromTheCurrentFolder) {
  const fs::path full = dir_ / "a.txt";
  // Compared as paths, not text, so a different separator does not count as a difference. a.txt is
  // never created: the full path needs no existing file.
  EXPECT_EQ(fs::path(platform::FullPath(Name(full))), full);
  // From here to the end of the test relative names start from dir_.
  const testutil::InFolder cwd(dir_);
  EXPECT_EQ(fs::path(platform::FullPath(u"a.txt")), full);
  EXPECT_EQ(fs::path(platform::FullPath(u"sub/a.txt")), dir_ / "sub" / "a.txt");
}

// The entry a path would write: its folder by identity, its name as
// SameEntryName compares names, whether the entry exists or not.
TEST_F(Files, NamesEntryWhateverTheSpelling) {
  fs::create_directories(dir_ / "d" / "sub");
  fs::create_directory(dir_ / "other");
  testutil::WriteBytes(dir_ / "d" / "there.txt", "x");
  testutil::WriteBytes(dir_ / "file", "x");
  std::error_code ec;
  fs::create_directory_symlink(dir_ / "d", dir_ / "link", ec);
  // Where the link could not be made, its row names a missing folder, and the expected answer
  // turns to false.
  const bool links = !ec;
  const fs::path d = dir_ / "d";
  // Each row asks whether path would write entry in folder d. Capitals match on every system, even
  // where the file system tells them apart. On POSIX ".." is resolved by walking the folders, so a
  // missing one on the way makes the path lead nowhere.
  const struct {
    const char* name;
    fs::path path;
    const char16_t* entry;
    bool names;
  } rows[] = {
      {"not there yet", d / "new.txt", u"new.txt", true},
      {"there", d / "there.txt", u"there.txt", true},
      {"through .", d / "." / "new.txt", u"new.txt", true},
      {"through ..", d / "sub" / ".." / "new.txt", u"new.txt", true},
      {"in capitals", d / "NEW.TXT", u"new.txt", true},
      {"a longer name", d / "new.txt.svg", u"new.txt", false},
      {"another folder", dir_ / "other" / "new.txt", u"new.txt", false},
      {"a folder below", d / "sub" / "new.txt", u"new.txt", false},
#ifdef _WIN32
      // Windows reads ".." from the path's words, as the write would.
      {"through a missing folder and ..", d / "gone" / ".." / "new.txt", u"new.txt", true},
#else
      {"through a missing folder and ..", d / "gone" / ".." / "new.txt", u"new.txt", false},
#endif
      {"a file as its folder", dir_ / "file" / "new.txt", u"new.txt", false},
      {"a symbolic link to the folder", dir_ / "link" / "new.txt", u"new.txt", links},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::NamesEntry(Name(row.path), Name(d), row.entry), row.names) << row.name;
    // Appending an empty part gives the folder a trailing separator, which must not change the
    // answer.
    EXPECT_EQ(platform::NamesEntry(Name(row.path), Name(d / ""), row.entry), row.names)
        << row.name << ", the folder with its delimiter";
  }
  // A folder that does not exist has no identity to compare, so the answer is false although the
  // name matches.
  EXPECT_FALSE(platform::NamesEntry(Name(d / "new.txt"), Name(dir_ / "gone"), u"new.txt"));
  EXPECT_FALSE(platform::NamesEntry(u"", Name(d), u"new.txt"));
  // A name without a folder is in the current one.
  const testutil::InFolder cwd(d);
  EXPECT_TRUE(platform::NamesEntry(u"new.txt", Name(d), u"new.txt"));
  // The same bare name against another folder shows that the current folder is really compared and
  // not just the name.
  EXPECT_FALSE(platform::NamesEntry(u"new.txt", Name(dir_ / "other"), u"new.txt"));
}

#ifndef _WIN32
// A file in the root folder: its folder is "/" itself, not the empty text
// before the slash.
TEST_F(Files, NamesEntryInTheRootFolder) {
  // Cutting at the last slash leaves an empty text, which would otherwise pass for the current
  // folder, as with a bare name. Nothing is written to the root: the entry need not exist.
  EXPECT_TRUE(platform::NamesEntry(u"/JWC_TEMP.TXT", u"/", u"JWC_TEMP.TXT"));
  EXPECT_TRUE(platform::NamesEntry(u"/JWC_TEMP.TXT", u"//", u"JWC_TEMP.TXT"));
  EXPECT_FALSE(platform::NamesEntry(u"/JWC_TEMP.TXT", Name(dir_), u"JWC_TEMP.TXT"));
}
#endif

#ifdef __linux__
// A file that opens but whose read fails (the process's own memory at
// address 0, which no process maps): the failure and the system's reason.
TEST_F(Files, AFailedReadGivesTheSystemsReason) {
  platform::InputFile in(u"/proc/self/mem");
  ASSERT_TRUE(in.IsOpen());
  char buf[16];
  // A failed read returns a count of 0, so the caller has to ask Failed() to learn of the error.
  EXPECT_EQ(in.Read(buf, sizeof buf), 0u);
  ASSERT_TRUE(in.Failed());
  EXPECT_EQ(platform::EncodeUtf8(platform::LastFailureReason()), std::strerror(EIO));
  // This second failure replaces the last reason with ENOENT. The EIO expected at the end can then
  // only come from what the first InputFile kept for itself.
  platform::InputFile missing(Name(dir_ / "missing.txt"));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(platform::EncodeUtf8(platform::LastFailureReason()), std::strerror(ENOENT));
  // Told again on the thread that reports it.
  in.ReportFailure();
  EXPECT_EQ(platform::EncodeUtf8(platform::LastFailureReason()), std::strerror(EIO));
}
#endif
