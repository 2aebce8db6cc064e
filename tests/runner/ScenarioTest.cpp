// Complete runs of the tool on the fixture folders of tests/data/app: the
// same flow as kx52-batch, compared byte for byte with the expected files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ToolTestUtil.h"
#include "runner/BatchRun.h"
#include "platform/Encoding.h"
#include "support/MyFunc.h"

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
    // Line widths sent by the host (REM #zw): the picked line keeps its own.
    {"line-widths", 0, u""},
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

namespace {

std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t p = bytes.find('\n'); p != std::string::npos; p = bytes.find('\n', start)) {
    lines.push_back(bytes.substr(start, p + 1 - start));
    start = p + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// A fixture's input folder with settings lines replaced (1-based numbers).
fs::path FixtureCopy(const char* fixture, const std::string& name,
                     const std::vector<std::pair<int, std::string>>& settings) {
  const fs::path dir = testutil::ScratchDir(name);
  const fs::path in = testutil::DataDir() / "app" / fixture / "in";
  fs::copy_file(in / "JWC_TEMP.TXT", dir / "JWC_TEMP.TXT");
  std::vector<std::string> lines = FileLines(testutil::ReadBytes(in / "g513.dat"));
  for (const auto& [n, text] : settings) {
    std::string& line = lines.at(static_cast<std::size_t>(n - 1));
    line = (n == 1 ? std::string("\xEF\xBB\xBF") : std::string()) + text + "\r\n";
  }
  std::string bytes;
  for (const std::string& l : lines) bytes += l;
  testutil::WriteBytes(dir / "g513.dat", bytes);
  return dir;
}

}  // namespace

// A whole run with the user's separators set to others than "." and ",":
// only the value text changes (its separators, and its zeros trimmed after
// the decimal separator); every other record and the settings file keep "."
// and stay byte for byte as in the "." run.
TEST(Scenario, ValueTextInTheUsersSeparatorsOnly) {
  struct Setting {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;  // 17 zero display, 19 grouping
  };
  const Setting settings[] = {
      {"grouped, zeros kept", {{17, "1"}, {19, "1"}}},
      {"grouped, zeros trimmed", {{17, "0"}, {19, "1"}}},
      {"not grouped, zeros kept", {{17, "1"}, {19, "0"}}},
      {"grouped, full width", {{17, "1"}, {19, "1"}, {21, "1"}}},
  };
  const NumberFormat formats[] = {{u',', u'.'}, {u',', u' '}, {u'.', u' '}};
  for (const char* fixture : {"centred-utf8", "outside-end-mirrored-asdim", "centred-mirrored-cp932"}) {
    for (const Setting& s : settings) {
      SCOPED_TRACE(std::string(fixture) + ", " + s.what);
      const fs::path dotDir = FixtureCopy(fixture, "app-locale-dot", s.lines);
      ASSERT_EQ(kx52::RunBatch(apptest::U16(dotDir), NumberFormat{}).exitCode, 0);
      const std::vector<std::string> dot = FileLines(testutil::ReadBytes(dotDir / "JWC_TEMP.TXT"));
      const std::string dotSettings = testutil::ReadBytes(dotDir / "g513.dat");
      for (const NumberFormat& f : formats) {
        SCOPED_TRACE(std::string("decimal ") + char(f.decimalSeparator) + ", thousands '" +
                     char(f.thousandSeparator) + "'");
        const fs::path dir = FixtureCopy(fixture, "app-locale-other", s.lines);
        ASSERT_EQ(kx52::RunBatch(apptest::U16(dir), f).exitCode, 0);
        EXPECT_EQ(testutil::ReadBytes(dir / "g513.dat"), dotSettings);
        const std::vector<std::string> other = FileLines(testutil::ReadBytes(dir / "JWC_TEMP.TXT"));
        ASSERT_EQ(other.size(), dot.size());
        int differing = 0;
        for (std::size_t i = 0; i < dot.size(); ++i) {
          if (other[i] == dot[i]) continue;
          ++differing;
          // The value text: after the record's quotation mark, its separators
          // are the only change (ASCII and full width; the CP932 file has
          // no full-width forms of the space).
          const std::size_t q = dot[i].find('"');
          ASSERT_NE(q, std::string::npos) << dot[i];
          EXPECT_EQ(other[i].substr(0, q + 1), dot[i].substr(0, q + 1));
          const std::u16string dotText = platform::DecodeUtf8(dot[i].substr(q + 1));
          std::u16string want;
          for (char16_t c : dotText) {
            if (c == u'.') c = f.decimalSeparator;
            else if (c == u',') c = f.thousandSeparator;
            else if (c == u'．') c = ToFullWidth(std::u16string(1, f.decimalSeparator))[0];
            else if (c == u'，') c = ToFullWidth(std::u16string(1, f.thousandSeparator))[0];
            want += c;
          }
          if (std::string(fixture) != "centred-mirrored-cp932") {
            EXPECT_EQ(platform::DecodeUtf8(other[i].substr(q + 1)), want) << other[i];
          }
        }
        // Grouped, every format here changes the value (all above 1000);
        // not grouped, one with "." as its decimal separator may not.
        const bool grouped = s.lines[1].second == "1";
        if (grouped) {
          EXPECT_EQ(differing, 1);
        } else {
          EXPECT_LE(differing, 1);
        }
      }
    }
  }
  // Trimming looks for the decimal comma: a grouped 6400 stays "6.400".
  const fs::path dir = FixtureCopy("centred-utf8", "app-locale-trim", {{17, "0"}, {19, "1"}});
  ASSERT_EQ(kx52::RunBatch(apptest::U16(dir), NumberFormat{u',', u'.'}).exitCode, 0);
  EXPECT_NE(testutil::ReadBytes(dir / "JWC_TEMP.TXT").find("\"6.400\r\n"), std::string::npos);
}
