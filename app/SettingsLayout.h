// The lines of the settings file g513.dat, as one table.
//
// OpenDatFile and SaveDatFile walk this table, the tests build their settings
// files from it, and docs/settings.md is checked against it. Line n of the
// file is element n - 1. The first kSettingsLinesRead lines are dialog
// settings read back when the window opens; the rest record the drawing state
// of the last construction and are written only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/Controls.h"
#include "exchange/JwwGaibu.h"

class TForm1;

namespace kx52 {

enum class SettingKind {
  Position,         // a window edge in screen pixels: an integer
  List,             // a drop-down list's item index; negative reads as 0, past the items as none
  Radio,            // a radio group's item index; negative reads as 0, past the items as the last
  Text,             // an edit box's text, exactly as it stands
  Number,           // an edit box holding a number, as it stands
  Flag,             // a check box: "1" or "0"; any integer but 0 checks it
  RecordedInteger,  // drawing state, written only
  RecordedNumber,   // drawing state, written only
};

// Where a line of the dialog lives in the form: exactly one member is set.
struct SettingSlot {
  std::int32_t* Position = nullptr;
  TComboBox* List = nullptr;
  TEdit* Edit = nullptr;
  TRadioGroup* Radio = nullptr;
  TCheckBox* Check = nullptr;
};

struct SettingLine {
  std::string_view Field;    // designer name of the control, or the value recorded
  SettingKind Kind;
  std::string_view Meaning;  // for the user's table in docs/settings.md
  std::string_view Range;    // what the tool accepts; empty for recorded lines
  SettingSlot (*Slot)(TForm1&) = nullptr;                 // dialog lines
  double (*Recorded)(const TJGdata&) = nullptr;          // recorded lines
};

inline constexpr std::size_t kSettingsLinesRead = 22;

// Fmx and Fmy when the settings file does not set them.
inline constexpr std::int32_t kDefaultWindowPosition = 50;

// The 34 lines in file order.
std::span<const SettingLine> SettingsLayout();

// The text of a dialog line as the design-time dialog holds it (Fmx and Fmy
// 50; ComboBox3 has no selection before the window is shown: "-1").
std::u16string SettingDefault(std::size_t index);

// The picked line as the recorded lines see it: EntLine[0], or an empty line
// record (of layer group 0) when the model holds no line.
TJwwEntLine RecordedLine(const TJGdata& jg);

}  // namespace kx52
