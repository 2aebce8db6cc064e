// Complete runs of the tool on the fixture folders of tests/data/app: the
// same flow as kx52-batch, compared byte for byte with the expected files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppTestUtil.h"
#include "app/BatchRun.h"

namespace fs = std::filesystem;

namespace {

struct Scenario {
  const char* name;
  int exitCode;
  std::u16string_view message;  // empty: none
};

const Scenario kScenarios[] = {
    // Placement modes on both orientations, with arrows, markers and the entity form.
    {"centred-utf8", 0, u""},
    {"centred-mirrored-cp932", 0, u""},
    {"outside-start", 0, u""},
    {"outside-start-mirrored-markers", 0, u""},
    {"outside-end-vertical-snap", 0, u""},
    {"outside-end-mirrored-asdim", 0, u""},
    {"reversed-by-size", 0, u""},
    {"markers", 0, u""},
    // The picked line: lengthening, layer groups, polyline re-emission.
    {"lengthen-start-groups", 0, u""},
    {"lengthen-nearer-end", 0, u""},
    {"polyline-open", 0, u""},
    // Refusals: the exchange file stays as the host wrote it, settings are saved.
    {"refuse-not-dimension", 4,
     u"指定した線分に寸法属性がありません（寸法補助線ではない可能性が高い）ので作図出来ません"},
    {"refuse-zero-length", 4, u"寸法が「0」になりますので作図出来ません"},
    {"refuse-no-line", 4, u"線分が選択されていませんので作図出来ません"},
    {"refuse-not-finite", 4, u"寸法の計算が出来ませんので作図出来ません"},
    // Settings file: first run, and a short UTF-16 file with damaged lines.
    {"first-run", 3, u"寸法値の文字種類を指定して下さい"},
    {"settings-utf16-short", 0, u""},
};

std::vector<std::u16string> Texts(const kx52::EventLog& log, kx52::FormEvent::Kind kind) {
  std::vector<std::u16string> out;
  for (const kx52::FormEvent& e : log) {
    if (e.kind == kind) out.push_back(e.text);
  }
  return out;
}

}  // namespace

TEST(Scenario, FixtureFoldersRunAsExpected) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    const fs::path fixture = testutil::DataDir() / "app" / s.name;
    ASSERT_TRUE(fs::is_directory(fixture / "in"));
    const fs::path dir = testutil::ScratchDir(std::string("app-scenario-") + s.name);
    for (const auto& e : fs::directory_iterator(fixture / "in")) {
      fs::copy_file(e.path(), dir / e.path().filename());
    }

    const kx52::BatchResult r = kx52::RunBatch(apptest::U16(dir));
    EXPECT_EQ(r.exitCode, s.exitCode);

    const auto messages = Texts(r.log, kx52::FormEvent::Kind::Message);
    if (s.message.empty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], s.message);
    }
    for (const kx52::FormEvent& e : r.log) {
      if (e.kind != kx52::FormEvent::Kind::Message) continue;
      // Refusals ask with the confirmation icon; the dialog's checks do not.
      EXPECT_EQ(e.icon, s.exitCode == 4 ? MessageIcon::Question : MessageIcon::None);
    }
    // Status texts: emptied at start-up; the two progress texts only when drawing.
    const std::vector<std::u16string> drawn = {u"", u"処理中です", u"ファイル生成中です"};
    const std::vector<std::u16string> quiet = {u""};
    EXPECT_EQ(Texts(r.log, kx52::FormEvent::Kind::Status), s.exitCode == 0 ? drawn : quiet);

    for (const char* file : {"JWC_TEMP.TXT", "g513.dat"}) {
      const fs::path expected = fixture / "expected" / file;
      const fs::path actual = dir / file;
      if (fs::exists(expected)) {
        ASSERT_TRUE(fs::exists(actual)) << file;
        EXPECT_EQ(testutil::ReadBytes(actual), testutil::ReadBytes(expected)) << file;
      } else {
        EXPECT_FALSE(fs::exists(actual)) << file;
      }
    }
  }
}

// Every fixture folder is in the table above.
TEST(Scenario, TableCoversEveryFixture) {
  std::size_t folders = 0;
  for (const auto& e : fs::directory_iterator(testutil::DataDir() / "app")) {
    if (e.is_directory()) ++folders;
  }
  EXPECT_EQ(folders, std::size(kScenarios));
}
