// A JWC_TEMP.TXT whose read fails partway (a disk or network error): the start
// fails as the start-up check's does, and half a file never draws. The reads
// fail by injection in the in-memory files, which this executable links in
// place of the disk.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ToolTestUtil.h"
#include "runner/BatchRun.h"
#include "dialog/StartupCheck.h"
#include "platform/MemoryFiles.h"
#include "platform/Platform.h"

namespace {

namespace memfs = platform::memfs;

class HalfRead : public testing::Test {
 protected:
  void SetUp() override {
    memfs::Clear();
    for (const char* name : {"JWC_TEMP.TXT", "g513.dat"}) {
      const std::string bytes = testutil::ReadBytes(testutil::DataDir() / "app" / "centred-utf8" / "in" / name);
      ASSERT_TRUE(platform::ReplaceFileAtomic(u"/d/" + platform::DecodeUtf8(name), bytes));
      before_[name] = bytes;
    }
  }
  void TearDown() override { memfs::Clear(); }

  // Every file of /d and the picture's folder, with its bytes.
  static std::map<std::u16string, std::string> Files() {
    std::map<std::u16string, std::string> files;
    for (const std::u16string folder : {u"/d", u"/out"}) {
      for (const std::u16string& name : memfs::List(folder)) {
        std::string bytes;
        platform::ReadFileBytes(folder + u"/" + name, bytes);
        files[folder + u"/" + name] = bytes;
      }
    }
    return files;
  }

  std::map<std::string, std::string> before_;
};

constexpr char kSays[] = "外部変形の受け渡しファイル JWC_TEMP.TXT を指定したフォルダから読み込めません。\n/d/JWC_TEMP.TXT\n";

// Wherever the read fails, the runner and the picture end with exit code 5, the
// start-up check's words and the system's reason, and nothing is written.
TEST_F(HalfRead, EndsTheStartWhereverItFails) {
  const std::size_t size = before_.at("JWC_TEMP.TXT").size();
  ASSERT_GT(size, 300u);
  // 0: the start-up check's own read fails; the others pass it and fail in the
  // reader: in the header, in the points, one byte before the picked line's end.
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{300}, size - 1}) {
    for (const bool svg : {false, true}) {
      SCOPED_TRACE("the read fails after " + std::to_string(at) + " bytes" + (svg ? ", --svg" : ""));
      SetUp();
      const auto files = Files();
      std::vector<std::u16string> args = {u"/d"};
      if (svg) args.insert(args.begin(), {u"--svg", u"/out/a.svg"});
      memfs::FailReadsAfter(at);
      const apptest::Outcome o = apptest::Batch(args);
      memfs::FailReadsAfter(memfs::kNoReadFailure);
      EXPECT_EQ(o.code, kx52::kBatchNoExchangeFile) << o.err;
      EXPECT_TRUE(o.err.starts_with(kSays)) << o.err;
      EXPECT_NE(o.err.find("\nin-memory file operation failed\n"), std::string::npos) << o.err;
      EXPECT_EQ(Files(), files);
    }
  }
  // A read that fails no sooner than the file ends reads it whole.
  memfs::FailReadsAfter(size);
  EXPECT_EQ(apptest::Batch({u"--svg", u"/out/a.svg", u"/d"}).code, kx52::kBatchDrawn);
  EXPECT_EQ(apptest::Batch({u"/d"}).code, kx52::kBatchDrawn);
}

// The window: FormShow fails the start with the same words for its own folder,
// the reason and no advice about the host's menu (the host did start the tool).
TEST_F(HalfRead, TheWindowDoesNotOpen) {
  apptest::Tool t(std::filesystem::path(u"/d"));
  memfs::FailReadsAfter(100);
  t.tool.FormShow();
  memfs::FailReadsAfter(memfs::kNoReadFailure);
  const std::string says = platform::EncodeUtf8(t.tool.StartFailure);
  EXPECT_EQ(says,
            "外部変形の受け渡しファイル JWC_TEMP.TXT をプログラムのフォルダから読み込めません。\n/d/JWC_TEMP.TXT\n"
            "in-memory file operation failed");
  t.tool.FormClose();
  EXPECT_EQ(Files().size(), 2u);
  std::string bytes;
  platform::ReadFileBytes(u"/d/JWC_TEMP.TXT", bytes);
  EXPECT_EQ(bytes, before_.at("JWC_TEMP.TXT"));

  // Read whole, the dialog opens.
  apptest::Tool whole(std::filesystem::path(u"/d"));
  whole.tool.FormShow();
  EXPECT_EQ(whole.tool.StartFailure, u"");
}

}  // namespace
