// docs/settings.md names every code it lists: the end marks from the end-kind
// table, and the other lists' and check boxes' values with the dialog's words.
// Both sections are printed here from the tables; on a change, paste them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ToolTestUtil.h"
#include "dialog/FormDesign.h"
#include "exchange/EndKinds.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(std::u16string_view s) { return platform::EncodeUtf8(s); }

std::string ShapeWords(kx52::EndShape s) {
  using S = kx52::EndShape;
  switch (s) {
    case S::LineArrow: return "line arrow: two strokes";
    case S::OpenTriangle: return "open triangle, tip at the point";
    case S::FilledTriangle: return "filled triangle, tip at the point";
    case S::OpenAngle: return "open angle: the triangle's two long sides";
    case S::OpenSquare: return "open square on the point";
    case S::FilledSquare: return "filled square on the point";
    case S::Circle: return "circle on the point";
    case S::Disc: return "filled circle on the point";
    case S::Wave: return "wave across the line at 45 degrees";
    case S::Stroke: return "stroke across the line at 45 degrees";
  }
  return "?";
}

std::string EndMarkTable() {
  std::string out =
      "| Code | Dialog item | Drawn as | Room along the dimension line, paper mm at scale 1 (line 8) |\n"
      "|---|---|---|---|\n";
  for (std::size_t i = 0; i < kx52::kEndKinds.size(); ++i) {
    const kx52::EndKind& k = kx52::kEndKinds[i];
    std::string room = "line 14's length at line 15's angle";
    if (k.Shape != kx52::EndShape::LineArrow) {
      char number[32];
      std::snprintf(number, sizeof number, "%g", k.Room);
      room = number;
    }
    out += "| " + std::to_string(i) + " | " + Utf8(k.Item) + " | " + ShapeWords(k.Shape) + " | " + room + " |\n";
  }
  return out;
}

// The caption the dialog shows beside or on a control, as the control list gives it.
std::string DialogWords(std::string_view field) { return Utf8(ControlLabel(field)); }

// Each line of a dialog control: the control's designer name, its role and
// the dialog's words, from the settings layout and the control list.
std::string ControlTable() {
  std::string out = "| Line | Control | Role | In the dialog |\n|---|---|---|---|\n";
  for (const kx52::SettingLine& l : kx52::SettingsLayout()) {
    if (ControlRole(l.Field).empty()) continue;
    out += "| " + std::to_string(l.Line) + " | `" + std::string(l.Field) + "` | `" +
           std::string(ControlRole(l.Field)) + "` | " + DialogWords(l.Field) + " |\n";
  }
  return out;
}

std::string CodeTable() {
  std::string out = "| Line | In the dialog | Values |\n|---|---|---|\n";
  for (const kx52::SettingLine& l : kx52::SettingsLayout()) {
    std::string values;
    if (l.Kind == kx52::SettingKind::Flag) {
      values = "0 unchecked, 1 checked";
    } else if (l.Kind == kx52::SettingKind::List || l.Kind == kx52::SettingKind::Radio) {
      if (l.Field == "ComboBox1" || l.Field == "ComboBox2") {
        values = "the end marks below";
      } else if (l.Field == "ComboBox3") {
        values = "0 the host's current text type, 1-10 text types 1-10";
      } else {
        const auto items = kx52::design::FindControlDesign(l.Field)->Items;
        for (std::size_t i = 0; i < items.size(); ++i) {
          values += (i ? ", " : "") + std::to_string(i) + " `" + Utf8(items[i]) + "`";
        }
      }
    } else {
      continue;
    }
    out += "| " + std::to_string(l.Line) + " | " + DialogWords(l.Field) + " | " + values + " |\n";
  }
  return out;
}

std::string SettingsDoc() {
  return testutil::ReadBytes(testutil::DataDir() / ".." / ".." / "docs" / "settings.md");
}

}  // namespace

TEST(SettingsCodes, DocumentationNamesEveryEndMark) {
  const std::string table = EndMarkTable();
  EXPECT_NE(SettingsDoc().find(table), std::string::npos) << "docs/settings.md should hold:\n" << table;
}

TEST(SettingsCodes, DocumentationGivesTheDialogsWords) {
  const std::string table = CodeTable();
  EXPECT_NE(SettingsDoc().find(table), std::string::npos) << "docs/settings.md should hold:\n" << table;
}

TEST(SettingsCodes, DocumentationNamesEachLinesControl) {
  const std::string table = ControlTable();
  EXPECT_NE(SettingsDoc().find(table), std::string::npos) << "docs/settings.md should hold:\n" << table;
}
