// The save at OK: what a failed save offers again, what the boxes say, and
// an exchange file that another window of the host rewrote meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolTestUtil.h"
#include "runner/BatchRun.h"
#include "dialog/SaveAtOk.h"
#include "dialog/SaveFailure.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRequest[] = "hq\r\nhp1 1 2\r\n";
constexpr char kOtherRequest[] = "hq\r\nhp1 5 6\r\n";  // another host's, of the same size
constexpr char kOldSettings[] = "old settings\r\n";
const std::string kAnswer = "answer\r\n";
const std::string kSettings = "settings\r\n";

// A tool folder whose request was read as FormShow reads it.
struct Desk {
  fs::path dir = testutil::ScratchDir("save-at-ok");
  fs::path exchange = dir / "JWC_TEMP.TXT";
  fs::path settings = dir / "g513.dat";
  std::u16string exchangeName = exchange.u16string();
  std::u16string settingsName = settings.u16string();
  kx52::ExchangeSeen seen;

  Desk() {
    testutil::WriteBytes(exchange, kRequest);
    // A whole second, which every file system and library can set again exactly.
    fs::last_write_time(exchange, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(exchange)));
    testutil::WriteBytes(settings, kOldSettings);
    seen = kx52::StampBeforeRead(exchangeName);
    EXPECT_TRUE(platform::FileDigest(exchangeName, seen.Digest));
  }
  kx52::OkFiles Files(bool answer = true) const {
    return {exchangeName, answer ? &kAnswer : nullptr, settingsName, &kSettings, seen};
  }
  std::string Line(const fs::path& file, bool written, const std::string& reason = {}) const {
    return platform::EncodeUtf8(file.u16string()) + (written ? " は保存しました。" : " を保存できませんでした。" + reason);
  }
};

// The other host writes its request over the one read, keeping its time, so
// that only the bytes tell.
void OtherHostWrites(const fs::path& exchange) {
  const auto time = fs::last_write_time(exchange);
  testutil::WriteBytes(exchange, kOtherRequest);
  fs::last_write_time(exchange, time);
}

std::vector<std::string> Texts(const kx52::MemoryForm& form) {
  std::vector<std::string> out;
  for (const kx52::FormEvent& e : form.Messages()) {
    EXPECT_EQ(e.icon, MessageIcon::Warning) << platform::EncodeUtf8(e.text);
    out.push_back(platform::EncodeUtf8(e.text));
  }
  return out;
}

}  // namespace

// Each box answered in turn: a retry writes only what is still unsaved, the
// box names every file and says which was saved, and キャンセル leaves an
// unsaved file as it was.
TEST(SaveAtOk, RetryWritesAgainOnlyWhatFailed) {
  enum Answer { Retry, Cancel };
  const struct {
    const char* name;
    int failingWrite;               // of the first attempt: 1 the answer, 2 the settings
    std::vector<Answer> answers;    // one per box, in order
    std::vector<int> failAgain;     // the write that fails on each retry (0: none)
    bool answerSaved, settingsSaved;
  } rows[] = {
      {"nothing fails: no box", 0, {}, {}, true, true},
      {"the answer fails, then a retry saves it", 1, {Retry}, {0}, true, true},
      {"the answer fails, cancelled", 1, {Cancel}, {}, false, true},
      {"the settings fail, then a retry saves them", 2, {Retry}, {0}, true, true},
      {"the answer fails twice, then cancelled", 1, {Retry, Cancel}, {1}, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Desk desk;
    kx52::MemoryForm form;
    std::size_t boxes = 0;
    std::vector<std::string> marked;  // saved before a box: never written again
    form.Window.RetryAnswer = [&] {
      EXPECT_LT(boxes, row.answers.size()) << "one box too many";
      if (boxes >= row.answers.size()) return false;
      for (const fs::path& f : {desk.exchange, desk.settings}) {
        const std::string now = testutil::ReadBytes(f);
        if (now == kAnswer || now == kSettings) {
          testutil::WriteBytes(f, now + "kept");
          marked.push_back(f.filename().string());
        }
      }
      const bool retry = row.answers[boxes] == Retry;
      if (retry) platform::InjectWriteFailure(row.failAgain.at(boxes));
      ++boxes;
      return retry;
    };
    platform::InjectWriteFailure(row.failingWrite);
    kx52::OkSaved saved;
    kx52::SaveOkFiles(form.Window, desk.Files(), saved);
    platform::InjectWriteFailure(0);
    EXPECT_EQ(boxes, row.answers.size());
    EXPECT_EQ(saved.Answer, row.answerSaved);
    EXPECT_EQ(saved.Settings, row.settingsSaved);
    EXPECT_FALSE(saved.ExchangeChanged);
    // Saved once, and never again after that (the mark stays); unsaved: as it was.
    auto expected = [&](const fs::path& f, bool isSaved, const std::string& bytes, const std::string& old) {
      if (!isSaved) return old;
      const bool wasMarked = std::find(marked.begin(), marked.end(), f.filename().string()) != marked.end();
      return wasMarked ? bytes + "kept" : bytes;
    };
    EXPECT_EQ(testutil::ReadBytes(desk.exchange), expected(desk.exchange, row.answerSaved, kAnswer, kRequest));
    EXPECT_EQ(testutil::ReadBytes(desk.settings), expected(desk.settings, row.settingsSaved, kSettings, kOldSettings));
    EXPECT_EQ(testutil::Entries(desk.dir), (std::vector<std::string>{"JWC_TEMP.TXT", "g513.dat"}));
    // Every box: one line per file, the failed one with the system's reason.
    for (const std::string& text : Texts(form)) {
      EXPECT_NE(text.find(" を保存できませんでした。"), std::string::npos) << text;
      EXPECT_NE(text.find('\n'), std::string::npos) << "one line per file: " << text;
    }
  }
}

// The box's text, line by line: each file's full name, whether it was saved,
// and for one that was not the system's words.
TEST(SaveAtOk, TheBoxNamesEachFileAndWhatBecameOfIt) {
  const kx52::SavedFile files[] = {
      {u"C:\\jww\\JWC_TEMP.TXT", false, u"アクセスが拒否されました。"},
      {u"C:\\jww\\g513.dat", true, u""},
  };
  EXPECT_EQ(kx52::SaveReport(files),
            u"C:\\jww\\JWC_TEMP.TXT を保存できませんでした。アクセスが拒否されました。\n"
            u"C:\\jww\\g513.dat は保存しました。");
  // What failed comes first, whatever the order of the files.
  const kx52::SavedFile settingsFailed[] = {{u"a", true, u""}, {u"b", false, u"r2"}};
  EXPECT_EQ(kx52::SaveReport(settingsFailed), u"b を保存できませんでした。r2\na は保存しました。");
  const kx52::SavedFile both[] = {{u"a", false, u"r1"}, {u"b", false, u"r2"}};
  EXPECT_EQ(kx52::SaveReport(both), u"a を保存できませんでした。r1\nb を保存できませんでした。r2");
  // The box itself, as the save shows it when the answer cannot be written.
  Desk desk;
  kx52::MemoryForm form;
  platform::InjectWriteFailure(1);
  kx52::OkSaved saved;
  kx52::SaveOkFiles(form.Window, desk.Files(), saved);
  platform::InjectWriteFailure(0);
  const std::vector<std::string> texts = Texts(form);
  ASSERT_EQ(texts.size(), 1u);
  const std::string first = desk.Line(desk.exchange, false);
  EXPECT_TRUE(texts[0].starts_with(first)) << texts[0];
  EXPECT_GT(texts[0].find('\n'), first.size()) << "no reason given: " << texts[0];
  EXPECT_TRUE(texts[0].ends_with("\n" + desk.Line(desk.settings, true))) << texts[0];
}

// Another window of the host wrote its request while the dialog was open:
// nothing is written over it, the settings stay as they were (or, found only
// at a retry, as that earlier attempt saved them), and the box says so.
TEST(SaveAtOk, AChangedExchangeFileIsNotWrittenOver) {
  enum When { BeforeOk, BeforeARetry, NoAnswer };
  for (const When when : {BeforeOk, BeforeARetry, NoAnswer}) {
    SCOPED_TRACE(when);
    Desk desk;
    kx52::MemoryForm form;
    int boxes = 0;
    form.Window.RetryAnswer = [&] {
      ++boxes;
      OtherHostWrites(desk.exchange);
      return true;
    };
    if (when != BeforeARetry) OtherHostWrites(desk.exchange);
    platform::InjectWriteFailure(when == BeforeARetry ? 1 : 0);
    kx52::OkSaved saved;
    kx52::SaveOkFiles(form.Window, desk.Files(when != NoAnswer), saved);
    platform::InjectWriteFailure(0);
    EXPECT_TRUE(saved.ExchangeChanged);
    EXPECT_FALSE(saved.Answer);
    EXPECT_EQ(saved.Settings, when == BeforeARetry);
    EXPECT_EQ(boxes, when == BeforeARetry ? 1 : 0);
    EXPECT_EQ(testutil::ReadBytes(desk.exchange), kOtherRequest);
    EXPECT_EQ(testutil::ReadBytes(desk.settings), when == BeforeARetry ? kSettings : kOldSettings);
    const std::vector<std::string> texts = Texts(form);
    ASSERT_FALSE(texts.empty());
    const std::string& said = texts.back();
    const std::string exchange = platform::EncodeUtf8(desk.exchangeName);
    const std::string settings = platform::EncodeUtf8(desk.settingsName);
    EXPECT_TRUE(said.starts_with(exchange + " は、このダイアログを開いた後に書き換えられました")) << said;
    EXPECT_NE(said.find("寸法は書き込みませんでした。\n" + settings +
                        (when == BeforeARetry ? " は保存しました。" : " も元のままです。")),
              std::string::npos)
        << said;
  }
}

// A request that cannot be looked at now is not written over blindly: the
// answer counts as unsaved with the system's reason, and is offered again.
TEST(SaveAtOk, AnExchangeFileThatCannotBeCheckedIsNotWritten) {
  Desk desk;
  fs::remove(desk.exchange);
  kx52::MemoryForm form;
  kx52::OkSaved saved;
  kx52::SaveOkFiles(form.Window, desk.Files(), saved);
  EXPECT_FALSE(saved.Answer);
  EXPECT_TRUE(saved.Settings);
  EXPECT_FALSE(saved.ExchangeChanged);
  EXPECT_FALSE(fs::exists(desk.exchange));
  const std::vector<std::string> texts = Texts(form);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with(desk.Line(desk.exchange, false))) << texts[0];
  EXPECT_GT(texts[0].find('\n'), desk.Line(desk.exchange, false).size()) << "no reason: " << texts[0];
}

// Without a stamp of the request as read (none could be taken, or the model is
// gone) there is nothing to compare with: the answer is written as it stands,
// whatever the exchange file holds now.
TEST(SaveAtOk, WithoutAStampOfTheReadTheAnswerIsWritten) {
  enum Now { AsRead, Rewritten, Removed };
  for (const Now now : {AsRead, Rewritten, Removed}) {
    SCOPED_TRACE(now);
    Desk desk;
    desk.seen.Taken = false;
    if (now == Rewritten) OtherHostWrites(desk.exchange);
    if (now == Removed) fs::remove(desk.exchange);
    kx52::MemoryForm form;
    kx52::OkSaved saved;
    kx52::SaveOkFiles(form.Window, desk.Files(), saved);
    EXPECT_TRUE(saved.Answer);
    EXPECT_TRUE(saved.Settings);
    EXPECT_FALSE(saved.ExchangeChanged);
    EXPECT_EQ(testutil::ReadBytes(desk.exchange), kAnswer);
    EXPECT_EQ(testutil::ReadBytes(desk.settings), kSettings);
    EXPECT_TRUE(form.Messages().empty());
  }
}

// The same bytes written again at another time are another request (the
// other window's, which waits for its own answer): not written over.
TEST(SaveAtOk, TheSameBytesAtAnotherTimeAreAnotherRequest) {
  Desk desk;
  const auto time = fs::last_write_time(desk.exchange);
  testutil::WriteBytes(desk.exchange, kRequest);
  fs::last_write_time(desk.exchange, time + std::chrono::seconds(2));
  kx52::MemoryForm form;
  kx52::OkSaved saved;
  kx52::SaveOkFiles(form.Window, desk.Files(), saved);
  EXPECT_TRUE(saved.ExchangeChanged);
  EXPECT_FALSE(saved.Answer);
  EXPECT_EQ(testutil::ReadBytes(desk.exchange), kRequest);
}
