// The lines of the settings file g513.dat, as one table.
//
// OpenDatFile and DatFileBytes walk this table, the tests build their settings
// files from it, OK's checks take their bounds from it, and docs/settings.md
// is checked against it. Every row carries its line number. Lines 1 to
// kSettingsLinesRead are dialog settings read back when the window opens;
// the lines up to kSettingsLinesWritten record the drawing state of the last
// construction and are written only; the optional trailing lines after them
// belong to the preview window of kx52.exe (PreviewSettings.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog/Controls.h"
#include "exchange/JwwGaibu.h"

class TForm1;

namespace kx52 {

enum class SettingKind {
  Position,         // a window edge in screen pixels: an integer
  List,             // a drop-down list's item index; negative reads as 0, past the items as none
  Radio,            // a radio group's item index; negative reads as 0, past the items as the last
  Text,             // an edit box's text, exactly as it stands
  Number,           // an edit box holding a number, as it stands; "2,5" (no ".") reads as "2.5"
  Flag,             // a check box: "1" or "0"; any integer but 0 checks it
  RecordedInteger,  // drawing state, written only
  RecordedNumber,   // drawing state, written only
  // Optional trailing lines: a file without them reads as their defaults, and
  // they are written only when one of them differs from its default.
  TrailingFlag,     // "1" or "0"; any integer but 0 reads as 1
  TrailingSize,     // pixels at 96 DPI within kPreviewSizes; anything else reads as the default 0
};

// Bounds on a number, each open or closed when set: what OK accepts in an
// edit box, and the Range column of docs/settings.md.
struct NumberCheck {
  std::optional<double> Above = {}, AtLeast = {}, Below = {}, AtMost = {};

  // False for a number outside the bounds, and for NaN when any bound is set.
  bool Accepts(double v) const {
    return (!Above || v > *Above) && (!AtLeast || v >= *AtLeast) && (!Below || v < *Below) &&
           (!AtMost || v <= *AtMost);
  }
};

// A closed range of integers.
struct IntegerRange {
  int Min = 0, Max = 0;
  bool Contains(int v) const { return v >= Min && v <= Max; }
};

// The preview window's sizes that the settings file keeps.
inline constexpr IntegerRange kPreviewSizes{100, 20000};

// Where a line of the dialog lives in the form: exactly one member is set.
struct SettingSlot {
  std::int32_t* Position = nullptr;
  TComboBox* List = nullptr;
  TEdit* Edit = nullptr;
  TRadioGroup* Radio = nullptr;
  TCheckBox* Check = nullptr;
};

struct SettingLine {
  int Line = 0;              // line number in g513.dat, from 1
  std::string_view Field;    // designer name of the control, or the value recorded
  SettingKind Kind = SettingKind::Text;
  std::string_view Meaning;  // for the user's table in docs/settings.md
  SettingSlot (*Slot)(TForm1&) = nullptr;                 // dialog lines
  double (*Recorded)(const TJGdata&) = nullptr;          // recorded lines
  NumberCheck Check = {};    // Number lines: what OK accepts
  int Items = 0;             // List lines filled when the window opens: their number of items
  std::string_view Range = {};  // what the tool accepts, from the kind and the checks; empty for recorded lines
};

inline constexpr std::size_t kSettingsLinesRead = 22;
inline constexpr std::size_t kSettingsLinesWritten = 34;

// Fmx and Fmy when the settings file does not set them.
inline constexpr std::int32_t kDefaultWindowPosition = 50;

// The 34 lines that every save writes, in file order.
std::span<const SettingLine> SettingsLayout();

// The optional trailing lines after them: the preview window open, its width, its height.
std::span<const SettingLine> TrailingSettingsLines();

// The bounds OK checks the number of the dialog line of `field` against
// (none for a field without bounds).
const NumberCheck& SettingCheck(std::string_view field);

// The text of a line as the design-time dialog holds it (Fmx and Fmy 50;
// ComboBox3 has no selection before the window is shown: "-1"), or the
// default of a trailing line; empty for recorded lines. `index` is the line
// number less one.
std::u16string SettingDefault(std::size_t index);

// The picked line as the recorded lines see it: EntLine[0], or an empty line
// record (of layer group 0) when the model holds no line.
TJwwEntLine RecordedLine(const TJGdata& jg);

}  // namespace kx52
