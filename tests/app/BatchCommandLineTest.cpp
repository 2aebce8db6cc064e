// kx52-batch's command line: arguments, exit codes and what it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppTestUtil.h"
#include "app/BatchCommandLine.h"
#include "app/BatchRun.h"
#include "app/StartupCheck.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

using apptest::Batch;
using apptest::Outcome;

// A copy of a fixture's input folder, under a name with Japanese characters.
fs::path CopyFixture(const char* name) {
  const fs::path dir = testutil::ScratchDir(std::string("app-batch-") + name) / u"図面 1";
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(testutil::DataDir() / "app" / name / "in")) {
    fs::copy_file(e.path(), dir / e.path().filename());
  }
  return dir;
}

}  // namespace

TEST(BatchCommandLine, WrongArgumentsPrintUsage) {
  const std::vector<std::vector<std::u16string>> cases = {
      {}, {u""}, {u"a", u"b"}, {u"--verbose"}, {u"--quiet", u"a"}, {u"-x"},
  };
  for (const auto& args : cases) {
    const Outcome o = Batch(args);
    EXPECT_EQ(o.code, 2) << args.size() << " arguments";
    EXPECT_EQ(o.err.rfind("usage: kx52-batch", 0), 0u) << args.size() << " arguments";
    EXPECT_TRUE(o.out.empty());
  }
}

TEST(BatchCommandLine, HelpExplainsTheExitCodes) {
  const Outcome o = Batch({u"--help"});
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.out.find(kx52::BatchExitCodeList()), std::string::npos);
  EXPECT_NE(o.out.find("\n  0  drawn"), std::string::npos);
  EXPECT_NE(o.out.find("g513.dat"), std::string::npos);
  EXPECT_TRUE(o.err.empty());
  // Every code the runner can end with is listed once, in order.
  int expected = 0;
  for (const kx52::BatchExitCode& e : kx52::BatchExitCodes()) EXPECT_EQ(e.Code, expected++);
}

// docs/kx52-batch.md shows the list that --help prints, line for line.
TEST(BatchCommandLine, DocumentedExitCodesMatchHelp) {
  const std::string doc = testutil::ReadBytes(testutil::DataDir() / ".." / ".." / "docs" / "kx52-batch.md");
  ASSERT_FALSE(doc.empty());
  EXPECT_NE(doc.find(kx52::BatchExitCodeList()), std::string::npos)
      << "docs/kx52-batch.md should hold:\n" << kx52::BatchExitCodeList();
}

TEST(BatchCommandLine, VerbosePrintsStatusTexts) {
  const fs::path dir = CopyFixture("centred-utf8");
  const Outcome quiet = Batch({dir.u16string()});
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");

  const fs::path again = CopyFixture("markers");
  const Outcome verbose = Batch({u"--verbose", again.u16string()});
  EXPECT_EQ(verbose.code, 0);
  EXPECT_EQ(verbose.err, "処理中です\nファイル生成中です\n");
}

TEST(BatchCommandLine, RefusalAndValidationMessagesGoToStandardError) {
  const Outcome refused = Batch({CopyFixture("refuse-zero-length").u16string()});
  EXPECT_EQ(refused.code, 4);
  EXPECT_EQ(refused.err, "寸法が「0」になりますので作図出来ません\n");

  const Outcome invalid = Batch({u"-v", CopyFixture("first-run").u16string()});
  EXPECT_EQ(invalid.code, 3);
  EXPECT_EQ(invalid.err, "寸法値の文字種類を指定して下さい\n");
}

// An exchange file that cannot be written is reported, not passed off as drawn.
TEST(BatchCommandLine, FailedExchangeWriteIsReported) {
  const fs::path dir = CopyFixture("centred-utf8");
  const std::string before = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
  platform::InjectWriteFailure(1);
  const Outcome o = Batch({dir.u16string()});
  platform::InjectWriteFailure(0);
  EXPECT_EQ(o.code, 1);
  // The message names the file and the system's reason; the last line sums up.
  const std::string head = platform::EncodeUtf8((dir / "JWC_TEMP.TXT").u16string()) + " を保存できませんでした。";
  const std::string tail = "\nkx52-batch: JWC_TEMP.TXT could not be written\n";
  EXPECT_TRUE(o.err.starts_with(head)) << o.err;
  EXPECT_TRUE(o.err.ends_with(tail)) << o.err;
  EXPECT_GT(o.err.size(), head.size() + tail.size()) << "no reason given";
  EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), before);
  EXPECT_TRUE(fs::exists(dir / "g513.dat"));
}

// Started without the host's file: the message on standard error names the
// file with its full path and how the tool is started, the exit code is 5,
// and nothing is written, not even g513.dat. The check is the one kx52.exe
// makes before its window opens.
TEST(BatchCommandLine, StartedWithoutTheHostsFile) {
  enum Kind { Missing, Folder, DanglingLink, Empty };
  const struct {
    const char* name;
    Kind kind;
    const char* says;
  } rows[] = {
      {"missing", Missing, "JWC_TEMP.TXT がプログラムのフォルダに見つかりません。"},
      {"a folder in its place", Folder, "JWC_TEMP.TXT をプログラムのフォルダから読み込めません。"},
      {"a dangling symbolic link", DanglingLink, "JWC_TEMP.TXT をプログラムのフォルダから読み込めません。"},
      {"empty", Empty, "JWC_TEMP.TXT がプログラムのフォルダにありますが、空です。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path dir = testutil::ScratchDir("app-batch-no-host-file");
    const fs::path temp = dir / "JWC_TEMP.TXT";
    switch (row.kind) {
      case Missing: break;
      case Folder: fs::create_directory(temp); break;
      case DanglingLink: {
        std::error_code ec;
        fs::create_symlink(dir / "gone", temp, ec);
        if (ec) GTEST_SKIP() << "no symbolic links here";
        break;
      }
      case Empty: testutil::WriteBytes(temp, ""); break;
    }
    const Outcome o = Batch({dir.u16string()});
    EXPECT_EQ(o.code, 5);
    EXPECT_TRUE(o.out.empty());
    const std::string path = platform::EncodeUtf8(kx52::WithTrailingDelimiter(dir.u16string())) + "JWC_TEMP.TXT";
    EXPECT_NE(o.err.find(row.says), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("\n" + path + "\n"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("外部変形"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("kx52.bat"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir / "g513.dat"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, row.kind == Missing ? 0u : 1u);
    if (row.kind == Empty) {
      EXPECT_EQ(fs::file_size(temp), 0u);
    }
  }
  // A file with content passes the check.
  const fs::path dir = testutil::ScratchDir("app-batch-host-file");
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", "hq\r\n");
  EXPECT_EQ(kx52::ExchangeFileStartupMessage(kx52::WithTrailingDelimiter(dir.u16string())), u"");
}
