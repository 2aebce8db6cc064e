// The order of ReplaceAll (ReplaceFiles.h), which both platforms' replacement
// of several files runs: against a system that records each step, whatever
// the files on the disk would show only after a power cut.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/ReplaceFiles.h"

namespace {

struct RecordingSystem {
  struct Prepared {
    std::string path;
    std::string temp;
    int err = 0;
  };
  static constexpr int kNoMemory = 12;
  static constexpr int kFailed = 5;

  std::set<std::string> failPrepare, failSettle, failRename;  // the steps that fail, by file
  std::vector<std::string> steps;
  std::string throwAt;      // the step that runs out of memory, as it is recorded
  std::vector<int> failures;  // what Fail was given, in order

  // Records `step`, and runs out of memory there when told to.
  void Step(const std::string& step) {
    steps.push_back(step);
    if (step == throwAt) throw std::bad_alloc();
  }
  static std::string Narrow(std::u16string_view name) { return std::string(name.begin(), name.end()); }

  void Prepare(const platform::FileReplacement& file, Prepared& p) {
    p.path = Narrow(file.name);
    steps.push_back("write " + p.path);
    if (failPrepare.contains(p.path)) {
      p.err = kFailed;
    } else {
      p.temp = p.path + ".tmp";
    }
  }
  void Settle(Prepared& p) {
    steps.push_back("flush " + p.path);
    if (failSettle.contains(p.path)) {
      steps.push_back("remove " + p.path);
      p.err = kFailed;
    }
  }
  bool Rename(Prepared& p) {
    Step("rename " + p.path);
    if (!failRename.contains(p.path)) return true;
    steps.push_back("remove " + p.path);
    p.err = kFailed;
    return false;
  }
  void Remove(Prepared& p) { steps.push_back("remove " + p.path); }
  void Flush(const std::vector<Prepared>&, std::span<const platform::FileReplacement> files) {
    std::string replaced;
    for (const auto& f : files) {
      if (f.replaced) replaced += " " + Narrow(f.name);
    }
    Step("flush the folder of" + replaced);
  }
  void Fail(int err) { failures.push_back(err); }
};

// Every file written, then each flushed, then each renamed, then the folder
// flushed once: a power cut at any moment leaves each target old or whole.
// A file whose write or flush fails is never renamed (its target keeps the old
// bytes), and the others go on.
TEST(ReplaceOrder, WriteFlushRenameFlushTheFolder) {
  const struct {
    const char* name;
    std::set<std::string> failPrepare, failSettle, failRename;
    std::vector<std::string> steps;
    bool aReplaced, bReplaced;
  } rows[] = {
      {"both saved", {}, {}, {},
       {"write a", "write b", "flush a", "flush b", "rename a", "rename b", "flush the folder of a b"}, true, true},
      {"a's flush fails", {}, {"a"}, {},
       {"write a", "write b", "flush a", "remove a", "flush b", "rename b", "flush the folder of b"}, false, true},
      {"b's flush fails", {}, {"b"}, {},
       {"write a", "write b", "flush a", "flush b", "remove b", "rename a", "flush the folder of a"}, true, false},
      {"a's write fails", {"a"}, {}, {},
       {"write a", "write b", "flush b", "rename b", "flush the folder of b"}, false, true},
      {"a's rename fails", {}, {}, {"a"},
       {"write a", "write b", "flush a", "flush b", "rename a", "remove a", "rename b", "flush the folder of b"},
       false, true},
      {"every flush fails", {}, {"a", "b"}, {},
       {"write a", "write b", "flush a", "remove a", "flush b", "remove b", "flush the folder of"}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingSystem system;
    system.failPrepare = row.failPrepare;
    system.failSettle = row.failSettle;
    system.failRename = row.failRename;
    platform::FileReplacement files[] = {{u"a", "1"}, {u"b", "2"}};
    platform::replace::ReplaceAll(system, std::span<platform::FileReplacement>(files));
    EXPECT_EQ(system.steps, row.steps);
    EXPECT_EQ(files[0].replaced, row.aReplaced);
    EXPECT_EQ(files[1].replaced, row.bReplaced);
  }
}

// Memory running out after the renames began: a file that failed before keeps
// its own reason, a file still on its way has its temporary file removed and
// fails for want of memory, and a replaced file stays replaced.
TEST(ReplaceOrder, OutOfMemoryAfterTheRenamesKeepsEachFilesReason) {
  constexpr int kFailed = RecordingSystem::kFailed, kNoMemory = RecordingSystem::kNoMemory;
  const struct {
    const char* name;
    std::set<std::string> failRename;
    std::string throwAt;
    std::vector<int> failures;  // a's, then b's, for those not replaced
    bool aReplaced, bReplaced;
  } rows[] = {
      {"in the folder's flush, a's rename failed", {"a"}, "flush the folder of b", {kFailed}, false, true},
      {"in the folder's flush, both renamed", {}, "flush the folder of a b", {}, true, true},
      {"in b's rename, a's rename failed", {"a"}, "rename b", {kFailed, kNoMemory}, false, false},
      {"in b's rename, a renamed", {}, "rename b", {kNoMemory}, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingSystem system;
    system.failRename = row.failRename;
    system.throwAt = row.throwAt;
    platform::FileReplacement files[] = {{u"a", "1"}, {u"b", "2"}};
    platform::replace::ReplaceAll(system, std::span<platform::FileReplacement>(files));
    EXPECT_EQ(system.failures, row.failures);
    EXPECT_EQ(files[0].replaced, row.aReplaced);
    EXPECT_EQ(files[1].replaced, row.bReplaced);
  }
}

}  // namespace
