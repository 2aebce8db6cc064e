// g513.dat: splitting, loading with its edge cases, saving, and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolTestUtil.h"
#include "dialog/SettingsFile.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;
using apptest::DatBytes;
using apptest::Tool;
using apptest::ValidDatLines;

TEST(SettingsFile, SplitLines) {
  struct Case {
    std::u16string_view text;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
      // Empty lines count, a lone CR followed by LF is one line end.
      {u"\r\n\r\n", {u"", u""}},
      {u"a\n\rb", {u"a", u"", u"b"}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kx52::SplitLines(c.text), c.lines)
        << "input of " << c.text.size() << " units";
  }
}

// Loading a file whose lines are changed one at a time from a valid file.
TEST(SettingsFile, LoadEdgeCases) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::function<void(const Tool&)> check;
  };
  auto withLine = [](int n, std::string value) {
    std::vector<std::string> l = ValidDatLines();
    l[static_cast<std::size_t>(n - 1)] = std::move(value);
    return l;
  };
  const Case cases[] = {
      {"22 lines are read completely", ValidDatLines(),
       [](const Tool& t) {
         EXPECT_EQ(t.tool.Fmx, 50);
         EXPECT_EQ(t.tool.Fmy, 60);
         EXPECT_EQ(t.form.ComboBox3.ItemIndex(), 0);
         EXPECT_EQ(t.form.Edit9.Text(), u"2");
         EXPECT_EQ(t.form.Window.Left(), 50);
         EXPECT_EQ(t.form.Window.Top(), 60);
       }},
      {"text type 11 leaves no selection", withLine(5, "11"),
       [](const Tool& t) { EXPECT_EQ(t.form.ComboBox3.ItemIndex(), -1); }},
      {"a negative list index becomes 0", withLine(3, "-4"),
       [](const Tool& t) { EXPECT_EQ(t.form.ComboBox1.ItemIndex(), 0); }},
      {"zero display 5 selects the last item", withLine(17, "5"),
       [](const Tool& t) { EXPECT_EQ(t.form.RadioGroup1.ItemIndex(), 1); }},
      {"a check line of -1 checks the box", withLine(19, "-1"),
       [](const Tool& t) { EXPECT_TRUE(t.form.CheckBox1.Checked()); }},
      {"a check line of abc leaves it unchecked", withLine(22, "abc"),
       [](const Tool& t) { EXPECT_FALSE(t.form.CheckBox4.Checked()); }},
      {"an edit line keeps its leading space", withLine(9, " R"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit2.Text(), u" R"); }},
      // Numbers saved on a desk whose decimal separator is ",".
      {"a decimal comma reads as a point", withLine(11, "0,25"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit4.Text(), u"0.25"); }},
      {"a zero with a decimal comma", withLine(13, "0,0"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit6.Text(), u"0.0"); }},
      {"a comma beside a point stays", withLine(14, "1,000.5"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit7.Text(), u"1,000.5"); }},
      {"a comma in what is no number stays", withLine(12, "x,5"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit5.Text(), u"x,5"); }},
      {"two commas stay", withLine(8, "1,2,5"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit1.Text(), u"1,2,5"); }},
      {"a comma in the prefix stays", withLine(9, "1,5"),
       [](const Tool& t) { EXPECT_EQ(t.form.Edit2.Text(), u"1,5"); }},
      {"a damaged position reads 0", withLine(1, "12px"),
       [](const Tool& t) { EXPECT_EQ(t.tool.Fmx, 0); }},
      {"an off-screen position is kept", withLine(2, "-30000"),
       [](const Tool& t) { EXPECT_EQ(t.form.Window.Top(), -30000); }},
      {"10 lines set position, lists and three edits",
       std::vector<std::string>{"7", "8", "1", "2", "3", "4", "1", "9", "p", "s"},
       [](const Tool& t) {
         EXPECT_EQ(t.tool.Fmx, 7);
         EXPECT_EQ(t.form.ComboBox5.ItemIndex(), 1);
         EXPECT_EQ(t.form.Edit3.Text(), u"s");
         EXPECT_EQ(t.form.Edit4.Text(), u"0.5");  // design time from here on
         EXPECT_EQ(t.form.RadioGroup1.ItemIndex(), 0);
       }},
      {"an empty file gives the design-time values", std::vector<std::string>{},
       [](const Tool& t) {
         EXPECT_EQ(t.tool.Fmx, 50);
         EXPECT_EQ(t.form.ComboBox3.ItemIndex(), -1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = testutil::ScratchDir("app-settings-load");
    testutil::WriteBytes(dir / "g513.dat", DatBytes(c.lines));
    Tool t(dir);
    t.tool.FormShow();
    c.check(t);
  }
}

// A settings file that is a folder, or holds a line of a million characters,
// reads as no file or as a long edit text; nothing breaks.
TEST(SettingsFile, HostileFiles) {
  {
    const fs::path dir = testutil::ScratchDir("app-settings-folder");
    fs::create_directory(dir / "g513.dat");
    Tool t(dir);
    t.tool.FormShow();
    EXPECT_EQ(t.tool.Fmx, 50);
    t.form.ComboBox3.SetItemIndex(0);
    t.tool.Button1Click();
    t.tool.FormClose();
    EXPECT_TRUE(fs::is_directory(dir / "g513.dat"));
  }
  {
    const fs::path dir = testutil::ScratchDir("app-settings-long");
    std::vector<std::string> lines = ValidDatLines();
    lines[8] = std::string(1 << 20, 'x');
    testutil::WriteBytes(dir / "g513.dat", DatBytes(lines));
    Tool t(dir);
    t.tool.FormShow();
    EXPECT_EQ(t.form.Edit2.Text().size(), std::size_t{1} << 20);
    EXPECT_EQ(t.form.Edit3.Text(), u"");
  }
}

// What the tool saves reads back into the same controls, and the file has
// the BOM, 34 CR LF lines and the picked line without any line entity.
TEST(SettingsFile, SaveAndLoadRoundTrip) {
  const fs::path dir = testutil::ScratchDir("app-settings-roundtrip");
  std::string saved;
  {
    Tool t(dir);
    t.tool.FormShow();
    t.form.ComboBox1.SetItemIndex(7);
    t.form.ComboBox3.SetItemIndex(4);
    t.form.Edit2.SetText(u"\u3000前 ");
    t.form.RadioGroup2.SetItemIndex(1);
    t.form.CheckBox3.SetChecked(true);
    t.form.Window.SetLeft(-20);
    t.tool.Button1Click();
    t.tool.FormClose();  // no exchange file: refused, settings saved
    saved = testutil::ReadBytes(dir / "g513.dat");
  }
  ASSERT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
  std::size_t crlf = 0;
  for (std::size_t p = saved.find("\r\n"); p != std::string::npos; p = saved.find("\r\n", p + 2)) ++crlf;
  EXPECT_EQ(crlf, 34u);
  EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
  // Lines 23-34 of a model without a line: group 0, its scale, Jikukaku, the
  // empty line record (scale of group 0, four zeros), points 2 and 3.
  const std::string tail = "\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
  EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);

  Tool t(dir);
  t.tool.FormShow();
  EXPECT_EQ(t.tool.Fmx, -20);
  EXPECT_EQ(t.form.ComboBox1.ItemIndex(), 7);
  EXPECT_EQ(t.form.ComboBox3.ItemIndex(), 4);
  EXPECT_EQ(t.form.Edit2.Text(), u"\u3000前 ");
  EXPECT_EQ(t.form.RadioGroup2.ItemIndex(), 1);
  EXPECT_TRUE(t.form.CheckBox3.Checked());
}

// A write that fails half way keeps the previous settings file whole.
TEST(SettingsFile, FailedSaveKeepsThePreviousFile) {
  const fs::path dir = testutil::ScratchDir("app-settings-fail");
  const std::string before = DatBytes(ValidDatLines());
  testutil::WriteBytes(dir / "g513.dat", before);
  Tool t(dir);
  t.tool.FormShow();
  t.form.Edit2.SetText(u"changed");
  t.tool.Button1Click();
  platform::InjectWriteFailure(1);
  t.tool.FormClose();
  platform::InjectWriteFailure(0);
  EXPECT_EQ(testutil::ReadBytes(dir / "g513.dat"), before);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST(SettingsFile, CancelWritesNothing) {
  const fs::path dir = testutil::ScratchDir("app-settings-cancel");
  Tool t(dir);
  t.tool.FormShow();
  t.tool.Button2Click();
  t.tool.FormClose();
  EXPECT_FALSE(fs::exists(dir / "g513.dat"));
  EXPECT_FALSE(fs::exists(dir / "JWC_TEMP.TXT"));
}

// A settings file that sets one line away from its default sets exactly that
// control: OpenDatFile follows the table, line by line.
TEST(SettingsFile, EveryDialogLineLandsOnItsControl) {
  const auto layout = kx52::SettingsLayout();
  for (std::size_t i = 0; i < kx52::kSettingsLinesRead; ++i) {
    SCOPED_TRACE(std::string(layout[i].Field));
    std::vector<std::string> lines = ValidDatLines();
    const bool text = layout[i].Kind == kx52::SettingKind::Text || layout[i].Kind == kx52::SettingKind::Number;
    lines[i] = text ? "7.25" : "1";
    const fs::path dir = testutil::ScratchDir("app-settings-line");
    testutil::WriteBytes(dir / "g513.dat", DatBytes(lines));
    Tool t(dir);
    t.tool.FormShow();
    const kx52::SettingSlot slot = layout[i].Slot(t.tool);
    if (slot.Position) {
      EXPECT_EQ(*slot.Position, 1);
    } else if (slot.List) {
      EXPECT_EQ(slot.List->ItemIndex(), 1);
    } else if (slot.Radio) {
      EXPECT_EQ(slot.Radio->ItemIndex(), 1);
    } else if (slot.Edit) {
      EXPECT_EQ(slot.Edit->Text(), u"7.25");
    } else {
      ASSERT_NE(slot.Check, nullptr);
      EXPECT_TRUE(slot.Check->Checked());
    }
    // The controls of the other lines kept the values of the file.
    t.tool.Button1Click();
    t.tool.FormClose();
    const std::string saved = testutil::ReadBytes(dir / "g513.dat");
    EXPECT_EQ(saved.substr(0, DatBytes(lines).size()), DatBytes(lines));
  }
}

namespace {

std::string Utf8(std::u16string_view s) { return platform::EncodeUtf8(s); }

// The user's table of docs/settings.md, as the layout gives it.
std::string UserTable() {
  std::string out = "| Line | Meaning | Range | Default |\n|---|---|---|---|\n";
  const auto layout = kx52::SettingsLayout();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const kx52::SettingLine& l = layout[i];
    std::string def;
    if (i >= kx52::kSettingsLinesRead) {
      def = "written, not read";
    } else if (l.Field == "ComboBox3") {
      def = "none (OK then asks for the text type)";
    } else {
      def = Utf8(kx52::SettingDefault(i));
      def = def.empty() ? "(empty)" : "`" + def + "`";
    }
    out += "| " + std::to_string(i + 1) + " | " + std::string(l.Meaning) + " | " +
           (l.Range.empty() ? std::string("-") : std::string(l.Range)) + " | " + def + " |\n";
  }
  return out;
}

}  // namespace

// docs/settings.md holds the table that the layout gives; on a change, paste
// the table printed here.
TEST(SettingsFile, UserDocumentationMatchesTheLayout) {
  const fs::path doc = testutil::DataDir() / ".." / ".." / "docs" / "settings.md";
  const std::string text = testutil::ReadBytes(doc);
  ASSERT_FALSE(text.empty()) << doc;
  const std::string table = UserTable();
  EXPECT_NE(text.find(table), std::string::npos) << "docs/settings.md should hold:\n" << table;
}

// The preview's optional trailing lines have a table of their own in
// docs/settings.md, after the text that says when they are written.
TEST(SettingsFile, UserDocumentationMatchesTheTrailingLines) {
  std::string table = "| Line | Meaning | Range | Default |\n|---|---|---|---|\n";
  for (const kx52::SettingLine& l : kx52::TrailingSettingsLines()) {
    const std::string def = Utf8(kx52::SettingDefault(static_cast<std::size_t>(l.Line) - 1));
    table += "| " + std::to_string(l.Line) + " | " + std::string(l.Meaning) + " | " +
             std::string(l.Range) + " | `" + def + "` |\n";
  }
  const fs::path doc = testutil::DataDir() / ".." / ".." / "docs" / "settings.md";
  const std::string text = testutil::ReadBytes(doc);
  EXPECT_NE(text.find(table), std::string::npos) << "docs/settings.md should hold:\n" << table;
}
