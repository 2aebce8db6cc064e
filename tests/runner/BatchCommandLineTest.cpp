// kx52-batch's command line: arguments, exit codes and what it prints.
#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ToolTestUtil.h"
#include "runner/BatchCommandLine.h"
#include "runner/BatchRun.h"
#include "dialog/StartupCheck.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// --svg without its value, or with an empty one (an unset variable in
// "--svg $OUT"), is wrong arguments: DIR is neither run nor touched.
TEST(BatchCommandLine, SvgWithoutAPictureIsWrongArguments) {
  const fs::path dir = CopyFixture("centred-utf8");
  const std::u16string d = dir.u16string();
  const std::vector<std::vector<std::u16string>> rows = {
      {u"--svg", u"", d}, {d, u"--svg", u""}, {d, u"--svg"}, {u"--svg", d}, {u"--svg", u"", u"--verbose", d},
  };
  const auto before = testutil::Entries(dir);
  const std::string temp = testutil::ReadBytes(dir / "JWC_TEMP.TXT");
  const std::string dat = testutil::ReadBytes(dir / "g513.dat");
  for (const auto& args : rows) {
    SCOPED_TRACE(testing::PrintToString(args.size()) + " arguments, the first " + platform::EncodeUtf8(args[0]));
    const Outcome o = Batch(args);
    EXPECT_EQ(o.code, kx52::kBatchUsage);
    EXPECT_TRUE(o.err.starts_with("usage: kx52-batch")) << o.err;
    EXPECT_EQ(testutil::Entries(dir), before);
    EXPECT_EQ(testutil::ReadBytes(dir / "JWC_TEMP.TXT"), temp);
    EXPECT_EQ(testutil::ReadBytes(dir / "g513.dat"), dat);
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

// docs/kx52-batch.md and README.md show the list that --help prints, line for line.
TEST(BatchCommandLine, DocumentedExitCodesMatchHelp) {
  for (const char* file : {"docs/kx52-batch.md", "README.md"}) {
    const std::string doc = testutil::ReadBytes(testutil::DataDir() / ".." / ".." / file);
    ASSERT_FALSE(doc.empty()) << file;
    EXPECT_NE(doc.find(kx52::BatchExitCodeList()), std::string::npos)
        << file << " should hold:\n" << kx52::BatchExitCodeList();
  }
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
  EXPECT_EQ(invalid.err, "default \"-1\" (no g513.dat): 寸法値の文字種類を指定して下さい\n");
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

// Started without the host's file, by any entry that reads DIR: the message on
// standard error names the file with its full path and what the folder given
// must hold (not the window's advice to start from the host's menu), the exit
// code is 5, and nothing is written: not g513.dat, not the picture. The check
// is the one kx52.exe makes before its window opens.
TEST(BatchCommandLine, StartedWithoutTheHostsFile) {
  enum Kind { Missing, Folder, DanglingLink, Empty };
  const struct {
    const char* name;
    Kind kind;
    const char* says;
  } rows[] = {
      {"missing", Missing, "JWC_TEMP.TXT が指定したフォルダに見つかりません。"},
      {"a folder in its place", Folder, "JWC_TEMP.TXT を指定したフォルダから読み込めません。"},
      {"a dangling symbolic link", DanglingLink, "JWC_TEMP.TXT を指定したフォルダから読み込めません。"},
      {"empty", Empty, "JWC_TEMP.TXT が指定したフォルダにありますが、空です。"},
  };
  // Every entry that reads DIR; the picture, when there is one, goes beside DIR.
  const struct {
    const char* name;
    std::vector<std::u16string> before;  // the arguments before DIR
  } entries[] = {
      {"DIR", {}},
      {"--verbose DIR", {u"--verbose"}},
      {"--svg OUT.svg DIR", {u"--svg", u"OUT.svg"}},
  };
  for (const auto& entry : entries) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(entry.name) + ", JWC_TEMP.TXT " + row.name);
      const fs::path top = testutil::ScratchDir("app-batch-no-host-file");
      const fs::path dir = top / "dir";
      fs::create_directory(dir);
      const fs::path temp = dir / "JWC_TEMP.TXT";
      switch (row.kind) {
        case Missing: break;
        case Folder: fs::create_directory(temp); break;
        case DanglingLink: {
          std::error_code ec;
          fs::create_symlink(dir / "gone", temp, ec);
          if (ec) continue;  // no symbolic links here
          break;
        }
        case Empty: testutil::WriteBytes(temp, ""); break;
      }
      std::vector<std::u16string> args;
      for (const std::u16string& a : entry.before) args.push_back(a == u"OUT.svg" ? (top / "out.svg").u16string() : a);
      args.push_back(dir.u16string());
      const Outcome o = Batch(args);
      EXPECT_EQ(o.code, 5);
      EXPECT_TRUE(o.out.empty());
      const std::string path = platform::EncodeUtf8(kx52::WithTrailingDelimiter(dir.u16string())) + "JWC_TEMP.TXT";
      EXPECT_TRUE(o.err.starts_with("外部変形の受け渡しファイル " + std::string(row.says))) << o.err;
      EXPECT_NE(o.err.find("\n" + path + "\n"), std::string::npos) << o.err;
      EXPECT_NE(o.err.find("kx52-batch には"), std::string::npos) << o.err;
      EXPECT_NE(o.err.find("docs/exchange-file.md"), std::string::npos) << o.err;
      EXPECT_EQ(o.err.find("kx52.bat"), std::string::npos) << "the window's advice: " << o.err;
      EXPECT_EQ(testutil::Entries(top), std::vector<std::string>{"dir"});
      EXPECT_EQ(testutil::Entries(dir), row.kind == Missing ? std::vector<std::string>{}
                                                            : std::vector<std::string>{"JWC_TEMP.TXT"});
      if (row.kind == Empty) {
        EXPECT_EQ(fs::file_size(temp), 0u);
      }
    }
  }
  // A file with content passes the check.
  const fs::path dir = testutil::ScratchDir("app-batch-host-file");
  testutil::WriteBytes(dir / "JWC_TEMP.TXT", "hq\r\n");
  EXPECT_EQ(kx52::ExchangeFileStartupMessage(kx52::WithTrailingDelimiter(dir.u16string())), u"");
  EXPECT_EQ(kx52::BatchStartupMessage(dir.u16string()), u"");
}

// A folder name with a lone surrogate (possible in a Windows command line) has
// no spelling on this system: it names nothing, and the check says so instead
// of ending the program.
TEST(BatchCommandLine, FolderNameWithALoneSurrogateIsMissing) {
  const std::u16string dir = u"/d/\xD800./";
  EXPECT_FALSE(kx52::ExchangeFileStartupMessage(dir, kx52::StartedAs::Runner).empty());
  EXPECT_EQ(Batch({u"--svg", u"out.svg", dir}).code, kx52::kBatchNoExchangeFile);
}

// The window, started from its own folder without the host's file, gives the
// host's menu as the way to start it.
TEST(BatchCommandLine, WindowAdviceNamesTheHostsMenu) {
  const fs::path dir = testutil::ScratchDir("app-window-no-host-file");
  const std::string message =
      platform::EncodeUtf8(kx52::ExchangeFileStartupMessage(kx52::WithTrailingDelimiter(dir.u16string())));
  EXPECT_TRUE(message.starts_with("外部変形の受け渡しファイル JWC_TEMP.TXT がプログラムのフォルダに見つかりません。"))
      << message;
  EXPECT_TRUE(message.ends_with("［その他］－［外部変形］から kx52.bat を選んで起動して下さい。")) << message;
}

// A file that is there but cannot be read was written by the host, which did
// start the tool: the window's message says why it cannot be read (the
// system's reason for a failed read) and gives the advice about the host's
// menu only when the file is missing. The runner's message names the reason too.
TEST(BatchCommandLine, StartupAdviceOnlyForAMissingFile) {
  enum Kind { Missing, Folder, Empty, ReadFails };
  const struct {
    const char* name;
    Kind kind;
    const char* says;    // the first line, after "外部変形の受け渡しファイル JWC_TEMP.TXT "
    std::string reason;  // the line after the path
  } rows[] = {
      {"missing", Missing, "がプログラムのフォルダに見つかりません。", ""},
      {"a folder in its place", Folder, "をプログラムのフォルダから読み込めません。",
       "ファイルではありません（フォルダ、リンク先のないリンクなど）。"},
      {"empty", Empty, "がプログラムのフォルダにありますが、空です。", ""},
#ifdef __linux__
      // A link to a file that opens and fails its first read (this process's
      // memory at address 0).
      {"a read that fails", ReadFails, "をプログラムのフォルダから読み込めません。", std::strerror(EIO)},
#endif
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path dir = testutil::ScratchDir("app-window-startup");
    const fs::path temp = dir / "JWC_TEMP.TXT";
    switch (row.kind) {
      case Missing: break;
      case Folder: fs::create_directory(temp); break;
      case Empty: testutil::WriteBytes(temp, ""); break;
      case ReadFails: fs::create_symlink("/proc/self/mem", temp); break;
    }
    const std::u16string folder = kx52::WithTrailingDelimiter(dir.u16string());
    const std::string window = platform::EncodeUtf8(kx52::ExchangeFileStartupMessage(folder));
    const std::string path = platform::EncodeUtf8(folder) + "JWC_TEMP.TXT";
    std::string expected = "外部変形の受け渡しファイル JWC_TEMP.TXT " + std::string(row.says) + "\n" + path;
    if (!row.reason.empty()) expected += "\n" + row.reason;
    if (row.kind == Missing) expected += "\nこのプログラムは Jw_cad の［その他］－［外部変形］から kx52.bat を選んで起動して下さい。";
    EXPECT_EQ(window, expected);
    const std::string runner =
        platform::EncodeUtf8(kx52::ExchangeFileStartupMessage(folder, kx52::StartedAs::Runner));
    EXPECT_NE(runner.find("\n" + path + "\n" + row.reason), std::string::npos) << runner;
  }
}

namespace {

// The files of a folder and their bytes ("/" for a folder in it).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testutil::Entries(dir)) {
    files[name] = fs::is_directory(dir / name) ? "/" : testutil::ReadBytes(dir / name);
  }
  return files;
}

// Another window of the host, writing its request into DIR during a run: of
// the same size, its time set back, so that only the bytes tell.
fs::path gExchangeFile;
std::string gAnotherRequest;

void AnotherHostWrites() {
  const auto time = fs::last_write_time(gExchangeFile);
  gAnotherRequest = testutil::ReadBytes(gExchangeFile);
  gAnotherRequest[gAnotherRequest.size() / 2] ^= 1;
  testutil::WriteBytes(gExchangeFile, gAnotherRequest);
  fs::last_write_time(gExchangeFile, time);
}

// The words of a code in the exit-code list that --help prints, joined over
// the wrapped lines.
std::string ListWords(int code) {
  const std::string list = kx52::BatchExitCodeList();
  const std::string head = "\n  " + std::to_string(code) + "  ";
  std::size_t at = list.find(head);
  if (at == std::string::npos) return {};
  std::string words;
  for (at += 1; at < list.size();) {
    const std::size_t end = list.find('\n', at);
    words += ' ' + list.substr(at, end - at);
    at = end + 1;
    if (!list.substr(at).starts_with("     ")) break;  // the next code, or the end
    at += 5;  // a wrapped line's indentation
  }
  return words;
}

}  // namespace

// One run per exit code (and per code --svg gives): what DIR and the picture
// hold afterwards is what the exit-code list says, in its own words.
TEST(BatchCommandLine, ExitCodesSayWhatTheFolderHolds) {
  enum Claim {
    JwcRewritten, JwcUntouched, DatSaved, NothingWritten, NothingReadOrWritten, UnwrittenFileKept,
    DirUntouched, PictureDrawn, PictureShowsMessage, PictureNotWritten, KeptAsTheyAre,
  };
  const std::map<Claim, std::string> words = {
      {JwcRewritten, "JWC_TEMP.TXT rewritten"},
      {JwcUntouched, "JWC_TEMP.TXT untouched"},
      {DatSaved, "g513.dat saved"},
      {NothingWritten, "nothing written"},
      {NothingReadOrWritten, "nothing read or written"},
      {UnwrittenFileKept, "standard error names the file and the reason, and a file not written keeps what it held"},
      {DirUntouched, "--svg: DIR untouched"},
      {PictureDrawn, "OUT.svg drawn"},
      {PictureShowsMessage, "OUT.svg shows the message"},
      {PictureNotWritten, "OUT.svg not written"},
      {KeptAsTheyAre, "nothing written: JWC_TEMP.TXT and g513.dat kept as they are"},
  };
  enum Entry { Run, Svg, SvgNowhere, SvgOverExchange, SvgOverSettings, WrongArguments, BadPoint, ReplacedAfterRead };
  const struct {
    const char* name;
    const char* fixture;  // nullptr: an empty folder
    Entry entry;
    int failingWrite;  // the n-th write fails as on a full disk; 0: none
    int code;
    std::vector<Claim> claims;
    const char* message = nullptr;  // what the picture shows
  } cases[] = {
      {"drawn", "centred-utf8", Run, 0, 0, {JwcRewritten, DatSaved}},
      {"JWC_TEMP.TXT not written", "centred-utf8", Run, 1, 1, {UnwrittenFileKept}},
      {"g513.dat not written", "centred-utf8", Run, 2, 1, {UnwrittenFileKept}},
      {"wrong arguments", "centred-utf8", WrongArguments, 0, 2, {NothingReadOrWritten}},
      {"--svg over DIR's JWC_TEMP.TXT", "centred-utf8", SvgOverExchange, 0, 1, {DirUntouched, PictureNotWritten}},
      {"--svg over DIR's g513.dat", "centred-utf8", SvgOverSettings, 0, 1, {DirUntouched, PictureNotWritten}},
      {"a check failed", "first-run", Run, 0, 3, {NothingWritten}},
      {"refused", "refuse-zero-length", Run, 0, 4, {JwcUntouched, DatSaved}},
      {"no JWC_TEMP.TXT", nullptr, Run, 0, 5, {NothingWritten}},
      {"--svg drawn", "centred-utf8", Svg, 0, 0, {DirUntouched, PictureDrawn}},
      {"--svg into a missing folder", "centred-utf8", SvgNowhere, 0, 1, {DirUntouched, PictureNotWritten}},
      {"--svg, a check failed", "first-run", Svg, 0, 3, {DirUntouched, PictureShowsMessage},
       "寸法値の文字種類を指定して下さい"},
      {"--svg refused", "refuse-zero-length", Svg, 0, 4, {DirUntouched, PictureShowsMessage},
       "寸法が「0」になりますので作図出来ません"},
      {"--svg, no JWC_TEMP.TXT", nullptr, Svg, 0, 5, {NothingWritten}},
      {"a placement that is no point", "centred-utf8", BadPoint, 0, 6, {NothingReadOrWritten}},
      {"JWC_TEMP.TXT rewritten by another host between the read and OK", "centred-utf8", ReplacedAfterRead, 0, 7,
       {KeptAsTheyAre}},
  };
  std::set<int> covered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = c.fixture ? CopyFixture(c.fixture) : testutil::ScratchDir("app-batch-empty") / "dir";
    fs::create_directories(dir);
    const fs::path picture = dir.parent_path() / "out.svg";
    std::vector<std::u16string> args = {dir.u16string()};
    switch (c.entry) {
      case Run: break;
      case Svg: args.insert(args.begin(), {u"--svg", picture.u16string()}); break;
      case SvgNowhere: args.insert(args.begin(), {u"--svg", (dir.parent_path() / "gone" / "x.svg").u16string()}); break;
      // Spelt otherwise than the tool spells them.
      case SvgOverExchange: args.insert(args.begin(), {u"--svg", (dir / "." / "JWC_TEMP.TXT").u16string()}); break;
      case SvgOverSettings:
        args.insert(args.begin(), {u"--svg", (dir / ".." / dir.filename() / "g513.dat").u16string()});
        break;
      case WrongArguments: args.insert(args.begin(), u"--quiet"); break;
      case BadPoint: args.insert(args.begin(), {u"--text-at", u"617.28"}); break;
      case ReplacedAfterRead:
        // Stamps: the read's, then the one just before the save.
        gExchangeFile = dir / "JWC_TEMP.TXT";
        // A whole second, which every file system and library can set again exactly.
        fs::last_write_time(gExchangeFile, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(gExchangeFile)));
        platform::InjectBeforeStamp(2, AnotherHostWrites);
        break;
    }
    const auto before = Snapshot(dir);
    platform::InjectWriteFailure(c.failingWrite);
    const Outcome o = Batch(args);
    platform::InjectWriteFailure(0);
    platform::InjectBeforeStamp(0, nullptr);
    const auto after = Snapshot(dir);
    EXPECT_EQ(o.code, c.code) << o.err;
    covered.insert(c.code);

    const std::string listed = ListWords(c.code);
    const std::string expected = c.fixture ? testutil::ReadBytes(testutil::DataDir() / "app" / c.fixture / "expected" / "g513.dat") : "";
    for (const Claim claim : c.claims) {
      const std::string& said = words.at(claim);
      SCOPED_TRACE(said);
      EXPECT_NE(listed.find(said), std::string::npos) << "the list says for " << c.code << ":" << listed;
      switch (claim) {
        case JwcRewritten: EXPECT_NE(after.at("JWC_TEMP.TXT"), before.at("JWC_TEMP.TXT")); break;
        case JwcUntouched: EXPECT_EQ(after.at("JWC_TEMP.TXT"), before.at("JWC_TEMP.TXT")); break;
        case DatSaved: EXPECT_EQ(after.at("g513.dat"), expected); break;
        case NothingWritten:
        case NothingReadOrWritten:
        case DirUntouched: EXPECT_EQ(after, before); break;
        case UnwrittenFileKept: {
          // Each file the summary names is as it was; the others are saved.
          const std::size_t summary = o.err.rfind("kx52-batch: ");
          ASSERT_NE(summary, std::string::npos) << o.err;
          for (const char* file : {"JWC_TEMP.TXT", "g513.dat"}) {
            const bool named = o.err.find(file, summary) != std::string::npos;
            const std::string reason = platform::EncodeUtf8((dir / file).u16string()) + " を保存できませんでした。";
            EXPECT_EQ(o.err.find(reason) != std::string::npos, named) << file << ": " << o.err;
            EXPECT_EQ(after.at(file) == before.at(file), named) << file;
          }
          break;
        }
        case PictureDrawn: EXPECT_TRUE(testutil::ReadBytes(picture).starts_with("<?xml")); break;
        case PictureShowsMessage:
          EXPECT_NE(testutil::ReadBytes(picture).find(c.message), std::string::npos);
          break;
        case PictureNotWritten: EXPECT_FALSE(fs::exists(picture)); break;
        case KeptAsTheyAre: {
          auto expected = before;
          expected["JWC_TEMP.TXT"] = gAnotherRequest;
          EXPECT_EQ(after, expected);
          EXPECT_NE(o.err.find(" は、このダイアログを開いた後に書き換えられました"), std::string::npos) << o.err;
          break;
        }
      }
    }
    if (c.entry != Svg) {
      EXPECT_FALSE(fs::exists(picture));
    }
  }
  for (const kx52::BatchExitCode& e : kx52::BatchExitCodes()) {
    EXPECT_TRUE(covered.contains(e.Code)) << "no case for exit code " << e.Code;
  }
}

// In the runner every checked value comes from g513.dat or is the dialog's
// default: a check that fails names which, and the value, before the dialog's
// message; the plain run and --svg say the same.
TEST(BatchCommandLine, FailedCheckNamesTheSettingsLine) {
  using apptest::DatBytes;
  using apptest::ValidDatLines;
  const auto with = [](std::size_t line, std::string value) {
    std::vector<std::string> lines = ValidDatLines();
    lines[line - 1] = std::move(value);
    return DatBytes(lines);
  };
  std::vector<std::string> shortFile = ValidDatLines();
  shortFile.resize(4);
  const struct {
    const char* name;
    std::optional<std::string> dat;
    const char* says;
  } rows[] = {
      {"no g513.dat", std::nullopt, "default \"-1\" (no g513.dat): 寸法値の文字種類を指定して下さい"},
      {"a file of words", DatBytes(std::vector<std::string>(10, "garbage")),
       "g513.dat line 8 \"garbage\": 端点（点マーカ）の倍率を指定して下さい"},
      {"a text type past the list", with(5, "99"), "g513.dat line 5 \"99\": 寸法値の文字種類を指定して下さい"},
      {"an arrow angle of 180", with(15, "180"), "g513.dat line 15 \"180\": 矢印の角度を入力して下さい"},
      {"a file of four lines", DatBytes(shortFile),
       "default \"-1\" (no line 5 in g513.dat): 寸法値の文字種類を指定して下さい"},
  };
  for (const auto& row : rows) {
    for (const bool svg : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (svg ? ", --svg" : ""));
      const fs::path dir = CopyFixture("first-run");
      if (row.dat) testutil::WriteBytes(dir / "g513.dat", *row.dat);
      std::vector<std::u16string> args = {dir.u16string()};
      if (svg) args.insert(args.begin(), {u"--svg", (dir.parent_path() / "out.svg").u16string()});
      const Outcome o = Batch(args);
      EXPECT_EQ(o.code, 3);
      EXPECT_EQ(o.err, std::string(row.says) + "\n");
    }
  }
}

// The picture never takes the name of DIR's own files, whether they are there
// or not, however it is spelt: a g513.dat written now would be read as
// settings by the next run (an SVG's "</svg>" as text type 0).
TEST(BatchCommandLine, PictureNeverTakesTheToolsFileNames) {
  const struct {
    const char* name;
    const char* file;  // the picture's path below DIR's parent; "" for DIR itself
    bool relative;     // given without a folder, from DIR as the current folder
  } rows[] = {
      {"g513.dat, not there yet", "dir/g513.dat", false},
      {"through .", "dir/./g513.dat", false},
      {"through a folder and ..", "dir/sub/../g513.dat", false},
      {"through DIR's parent", "dir/../dir/g513.dat", false},
      {"a symbolic link to DIR", "link/g513.dat", false},
      {"in capitals", "dir/G513.DAT", false},
      {"without a folder", "g513.dat", true},
      {"JWC_TEMP.TXT in small letters", "dir/jwc_temp.txt", false},
      {"JWC_TEMP.TXT without a folder", "JWC_TEMP.TXT", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path top = testutil::ScratchDir("app-batch-svg-names");
    const fs::path dir = top / "dir";
    fs::create_directories(dir / "sub");
    for (const auto& e : fs::directory_iterator(testutil::DataDir() / "app" / "centred-utf8" / "in")) {
      if (e.path().filename() != "g513.dat") fs::copy_file(e.path(), dir / e.path().filename());
    }
    std::error_code ec;
    fs::create_directory_symlink(dir, top / "link", ec);
    if (ec && std::string(row.file).starts_with("link/")) continue;  // no symbolic links here
    const auto before = Snapshot(dir);
    const std::u16string picture = row.relative ? fs::path(row.file).u16string() : (top / row.file).u16string();
    Outcome o;
    {
      const testutil::InFolder cwd(row.relative ? dir : fs::current_path());
      o = Batch({u"--svg", picture, row.relative ? u"." : dir.u16string()});
    }
    EXPECT_EQ(o.code, kx52::kBatchFailed) << o.err;
    EXPECT_TRUE(o.err.ends_with(": the picture is not written over it\n")) << o.err;
    EXPECT_EQ(Snapshot(dir), before);
  }
  // A name that only begins like them is a picture.
  const fs::path top = testutil::ScratchDir("app-batch-svg-names");
  const fs::path dir = CopyFixture("centred-utf8");
  EXPECT_EQ(Batch({u"--svg", (dir / "g513.dat.svg").u16string(), dir.u16string()}).code, kx52::kBatchDrawn);
  EXPECT_TRUE(testutil::ReadBytes(dir / "g513.dat.svg").starts_with("<?xml"));
}

namespace {

// The system's words for a failed write's errno (POSIX; Windows has its own).
std::string Reason([[maybe_unused]] int err) {
#ifdef _WIN32
  return {};
#else
  return std::strerror(err);
#endif
}

// The picture that cannot be written: exit code 1, its path and the system's
// reason on standard error, DIR untouched. `run` runs the command line.
template <class Run = Outcome (*)(const std::vector<std::u16string>&)>
void ExpectNotWritten(const fs::path& dir, const fs::path& picture, int err, Run run = Batch) {
  const auto before = Snapshot(dir);
  const Outcome o = run({u"--svg", picture.u16string(), dir.u16string()});
  EXPECT_EQ(o.code, kx52::kBatchFailed);
  const std::string head = "kx52-batch: " + platform::EncodeUtf8(picture.u16string()) + ": the picture could not be written: ";
  EXPECT_TRUE(o.err.starts_with(head)) << o.err;
  EXPECT_TRUE(o.err.ends_with(Reason(err) + "\n")) << o.err;
  EXPECT_GT(o.err.size(), head.size() + 1) << "no reason given";
  EXPECT_EQ(Snapshot(dir), before);
}

}  // namespace

// Every picture that cannot be written names its path and the system's reason.
TEST(BatchCommandLine, UnwrittenPictureNamesPathAndReason) {
  const fs::path dir = CopyFixture("centred-utf8");
  {
    SCOPED_TRACE("a folder that does not exist");
    ExpectNotWritten(dir, dir.parent_path() / "gone" / "out.svg", ENOENT);
    EXPECT_FALSE(fs::exists(dir.parent_path() / "gone"));
  }
  {
    SCOPED_TRACE("a folder as OUT.svg");
    fs::create_directory(dir.parent_path() / "out.svg");
    ExpectNotWritten(dir, dir.parent_path() / "out.svg", EISDIR);
    EXPECT_TRUE(fs::is_empty(dir.parent_path() / "out.svg"));
  }
}

#ifndef _WIN32
// The command line run by an ordinary user (nobody), in a child process: the
// superuser writes into any folder, read-only or not.
Outcome BatchAsNobody(const std::vector<std::u16string>& args) {
  int out[2];
  if (::pipe(out) != 0) return {-1, "", "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    const Outcome o = Batch(args);
    const std::string said = std::to_string(o.code) + "\n" + o.err;
    ssize_t written = ::write(out[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 98);
  }
  ::close(out[1]);
  std::string said;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, "", "the child failed"};
  const std::size_t line = said.find('\n');
  return {std::stoi(said.substr(0, line)), "", said.substr(line + 1)};
}

// A folder the user may not write into.
TEST(BatchCommandLine, UnwrittenPictureInAReadOnlyFolder) {
  const fs::path dir = CopyFixture("centred-utf8");
  const fs::path locked = dir.parent_path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (::access(locked.c_str(), W_OK) != 0) {
    ExpectNotWritten(dir, locked / "out.svg", EACCES);
  } else if (::getuid() == 0) {
    // Nobody must read DIR and reach the folders on the way.
    for (fs::path p = dir; p != p.root_path(); p = p.parent_path()) {
      if (::access(p.c_str(), X_OK) != 0) GTEST_SKIP() << p << " is closed to the others";
    }
    ExpectNotWritten(dir, locked / "out.svg", EACCES, BatchAsNobody);
  } else {
    GTEST_SKIP() << "this user writes into a read-only folder";
  }
  EXPECT_TRUE(fs::is_empty(locked));
  fs::permissions(locked, fs::perms::owner_all);
}
#endif
