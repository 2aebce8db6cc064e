// Start-up and closing of the window: the text-type list, the status line,
// the window position and the ownership of the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolTestUtil.h"

namespace fs = std::filesystem;
using apptest::Tool;

// The first item names the host's current text type; items 1 to 10 give
// the sizes of the numbered types in the shortest number form.
TEST(FormShow, FillsTheTextTypeList) {
  struct Case {
    const char* current;
    std::u16string_view first;
  };
  const Case cases[] = {
      {"cn0 2.5 2.5 0 1", u"現在の文字種(Free)"},
      {"cn3", u"現在の文字種(No3)"},
      {"cn12", u"現在の文字種(No12)"},
  };
  for (const Case& c : cases) {
    const fs::path dir = testutil::ScratchDir("app-formshow-list");
    testutil::WriteBytes(dir / "JWC_TEMP.TXT",
                         std::string("hq\r\nhcw 2 3 3 4 5 6 7 8 9 10\r\nhch 2 3.5 3 4 5 6 7 8 9 10\r\n"
                                     "hcd 0 0.25 0.5 0.5 0.5 0.5 0.5 0.5 0.5 1E-5\r\n") +
                             c.current + "\r\n");
    Tool t(dir);
    t.tool.FormShow();
    ASSERT_EQ(t.form.ComboBox3.Count(), 11) << c.current;
    EXPECT_EQ(t.form.ComboBox3.Item(0), c.first) << c.current;
    EXPECT_EQ(t.form.ComboBox3.Item(2), u"No2: W3 H3.5 D0.25") << c.current;
    EXPECT_EQ(t.form.ComboBox3.Item(10), u"No10: W10 H10 D1E-5") << c.current;
    EXPECT_EQ(t.form.ComboBox3.ItemIndex(), -1) << c.current;  // no settings file
  }
}

TEST(FormShow, PreparesTheWindow) {
  const fs::path dir = testutil::ScratchDir("app-formshow-window");
  Tool t(dir);
  t.tool.FormShow();
  EXPECT_EQ(t.form.LabelM.Caption(), u"");
  EXPECT_EQ(t.form.Window.Left(), 50);
  EXPECT_EQ(t.form.Window.Top(), 50);
  EXPECT_EQ(t.tool.DatFile, kx52::WithTrailingDelimiter(dir.u16string()) + u"g513.dat");
  EXPECT_FALSE(t.tool.OKflag);
  ASSERT_NE(t.tool.JG, nullptr);
  t.tool.Button2Click();
  t.tool.FormClose();
  EXPECT_EQ(t.tool.JG, nullptr);
  EXPECT_EQ(t.tool.LastOutcome, GaibuOutcome::NotRun);
}

// The position saved is the window's at the moment of closing.
TEST(FormShow, SavesTheWindowPositionAtClose) {
  const fs::path dir = testutil::ScratchDir("app-formshow-position");
  testutil::WriteBytes(dir / "g513.dat", apptest::DatBytes(apptest::ValidDatLines()));
  Tool t(dir);
  t.tool.FormShow();
  t.form.Window.SetLeft(321);
  t.form.Window.SetTop(-7);
  t.tool.Button1Click();
  t.tool.FormClose();
  const std::string saved = testutil::ReadBytes(dir / "g513.dat");
  EXPECT_EQ(saved.rfind("\xEF\xBB\xBF" "321\r\n-7\r\n", 0), 0u);
}

TEST(ExeDir, FolderOfAPath) {
  const char16_t d = kx52::WithTrailingDelimiter(u"a").back();
  const std::u16string sep(1, d);
  EXPECT_EQ(kx52::FolderOf(u"x" + sep + u"y" + sep + u"kx52"), u"x" + sep + u"y" + sep);
  EXPECT_EQ(kx52::FolderOf(u"kx52"), u"");
  EXPECT_EQ(kx52::WithTrailingDelimiter(u"dir" + sep), u"dir" + sep);
  EXPECT_EQ(kx52::WithTrailingDelimiter(u"dir"), u"dir" + sep);
  const std::u16string exe = kx52::ExecutableFolder();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(kx52::IsPathDelimiter(exe.back()));
}
