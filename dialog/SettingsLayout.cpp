/*
 * Holds the settings file's rows as one constexpr table and answers questions about them: which
 * are written or trail, a field's bounds, a row's default. The compiler checks the row order, so
 * that index i is line i + 1 and two counts can cut the table into its parts. Range texts are made
 * at run time, so Lines() keeps a second copy with them filled in, from which both spans come.
 * SettingCheck and SettingDefault read the constexpr rows, whose Range is empty.
 */
#include "dialog/SettingsLayout.h"

#include <array>
#include <cstdio>
#include <tuple>

#include "dialog/FormDesign.h"
#include "dimension/IndicatedPoints.h"
#include "dimension/ModelAccess.h"
#include "dialog/Unit1.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

using K = SettingKind;

// A line's field and its accessor, from one name: a member of TForm1, so
// that a control's line can only name a control of the list in Controls.h.
// One accessor per line keeps the binding next to the line it binds.
// A control's line names the control's role too, which the compiler checks
// against the control list.
#define KX52_SLOT(member, what) \
  #member, [](TForm1& f) -> SettingSlot { return {.what = &f.member}; }
// The member's name also becomes the row's Field, the key for SettingCheck and FindControlDesign,
// so renaming a control changes the key with it. A pointer of the wrong type for the slot does not
// compile.
#define KX52_CONTROL(member, role, what)                                   \
  #member, [](TForm1& f) -> SettingSlot {                                \
    static_assert(ControlRole(#member) == #role, "role of " #member);    \
    return {.what = &f.member};                                          \
  }

// The kind has to match the slot's pointer: LoadLine and SaveLine choose the pointer by kind and
// follow it without a null test.
constexpr SettingLine Dialog(int line, std::string_view field, SettingSlot (*slot)(TForm1&), K kind,
                             std::string_view meaning, NumberCheck check = {}, int items = 0) {
  return {.Line = line, .Field = field, .Kind = kind, .Meaning = meaning, .Slot = slot,
          .Check = check, .Items = items};
}

// Slot stays null, which DialogSettingText answers with empty text. For RecordedInteger, SaveLine
// casts the double back to an integer.
constexpr SettingLine Recorded(int line, std::string_view field, K kind, std::string_view meaning,
                               double (*value)(const TJGdata&)) {
  return {.Line = line, .Field = field, .Kind = kind, .Meaning = meaning, .Recorded = value};
}

// Sets neither accessor: PreviewSettings.cpp finds these rows by position (open, width, height)
// and uses only their Line.
constexpr SettingLine Trailing(int line, std::string_view field, K kind, std::string_view meaning) {
  return {.Line = line, .Field = field, .Kind = kind, .Meaning = meaning};
}

constexpr NumberCheck kPositive{.Above = 0.0};
constexpr NumberCheck kNotNegative{.AtLeast = 0.0};

// The text type list holds the host's current text type, then text types 1 to
// 10: one item per entry of Mojisyu, whose entry 0 is unused.
constexpr int kTextTypeItems = static_cast<int>(std::tuple_size_v<decltype(TJGdata::Mojisyu)>);

// Saved files are read by position, so a row put in the middle shifts the meaning of the later
// lines in them. A new dialog or recorded row also needs the rows after it renumbered and
// kSettingsLinesWritten raised, and a dialog row kSettingsLinesRead as well. The accessors capture
// nothing, so they convert to plain function pointers and the table can be a compile-time
// constant.
constexpr std::array kDeclared = {
    Dialog(1, KX52_SLOT(Fmx, Position), K::Position, "window left edge, screen pixels"),
    Dialog(2, KX52_SLOT(Fmy, Position), K::Position, "window top edge, screen pixels"),
    Dialog(3, KX52_CONTROL(ComboBox1, StartMark, List), K::List, "start mark: 0 line arrow, 1-11 point marker"),
    Dialog(4, KX52_CONTROL(ComboBox2, EndMark, List), K::List, "end mark, as line 3"),
    Dialog(5, KX52_CONTROL(ComboBox3, TextType, List), K::List,
           "text type: 0 the host's current one, n text type n", {}, kTextTypeItems),
    Dialog(6, KX52_CONTROL(ComboBox4, Precision, List), K::List, "precision: number of decimals"),
    Dialog(7, KX52_CONTROL(ComboBox5, Rounding, List), K::List, "rounding: 0 truncate, 1 round up, 2 half up"),
    Dialog(8, KX52_CONTROL(Edit1, MarkerScale, Edit), K::Number, "point-marker scale", kPositive),
    Dialog(9, KX52_CONTROL(Edit2, Prefix, Edit), K::Text, "prefix of the value"),
    Dialog(10, KX52_CONTROL(Edit3, Suffix, Edit), K::Text, "suffix of the value"),
    Dialog(11, KX52_CONTROL(Edit4, TextGap, Edit), K::Number,
           "gap between value text and dimension line, paper mm"),
    Dialog(12, KX52_CONTROL(Edit5, PointGap, Edit), K::Number,
           "gap between measured point and extension line, paper mm", kNotNegative),
    Dialog(13, KX52_CONTROL(Edit6, ExtensionOvershoot, Edit), K::Number, "extension-line overshoot, paper mm", kNotNegative),
    Dialog(14, KX52_CONTROL(Edit7, ArrowLength, Edit), K::Number, "line-arrow length, paper mm",
           {.Above = 0.0, .AtMost = 1000.0}),
    Dialog(15, KX52_CONTROL(Edit8, ArrowAngle, Edit), K::Number, "line-arrow angle, degrees",
           {.Above = 0.0, .Below = 180.0}),
    Dialog(16, KX52_CONTROL(Edit9, ReverseArrowOvershoot, Edit), K::Number,
           "dimension-line overshoot beyond reverse arrows, paper mm", kNotNegative),
    Dialog(17, KX52_CONTROL(RadioGroup1, TrailingZeros, Radio), K::Radio, "trailing zeros: 0 removed, 1 kept"),
    Dialog(18, KX52_CONTROL(RadioGroup2, ValueUnit, Radio), K::Radio, "unit of the value: 0 mm, 1 m"),
    Dialog(19, KX52_CONTROL(CheckBox1, GroupDigits, Check), K::Flag, "group digits by three"),
    Dialog(20, KX52_CONTROL(CheckBox2, AppendUnit, Check), K::Flag, "append the unit"),
    Dialog(21, KX52_CONTROL(CheckBox3, FullWidthDigits, Check), K::Flag, "full-width digits"),
    Dialog(22, KX52_CONTROL(CheckBox4, DimensionEntity, Check), K::Flag, "write one dimension entity"),
    Recorded(23, "CurLGrp", K::RecordedInteger, "current layer group",
             [](const TJGdata& jg) { return static_cast<double>(jg.CurLGrp); }),
    Recorded(24, "LGrpScale[CurLGrp]", K::RecordedNumber, "its scale",
             [](const TJGdata& jg) { return LayerGroupScale(jg, jg.CurLGrp); }),
    Recorded(25, "Jikukaku", K::RecordedNumber, "Jikukaku of the drawing",
             [](const TJGdata& jg) { return jg.Jikukaku; }),
    Recorded(26, "LGrpScale[EntLine[0].att.LGrp]", K::RecordedNumber,
             "scale of the picked line's layer group",
             [](const TJGdata& jg) { return LayerGroupScale(jg, RecordedLine(jg).att.LGrp); }),
    Recorded(27, "EntLine[0].x1", K::RecordedNumber, "picked line, first end x",
             [](const TJGdata& jg) { return RecordedLine(jg).x1; }),
    Recorded(28, "EntLine[0].y1", K::RecordedNumber, "picked line, first end y",
             [](const TJGdata& jg) { return RecordedLine(jg).y1; }),
    Recorded(29, "EntLine[0].x2", K::RecordedNumber, "picked line, second end x",
             [](const TJGdata& jg) { return RecordedLine(jg).x2; }),
    Recorded(30, "EntLine[0].y2", K::RecordedNumber, "picked line, second end y",
             [](const TJGdata& jg) { return RecordedLine(jg).y2; }),
    Recorded(31, "IPoints[2].x", K::RecordedNumber, "second measured point x",
             [](const TJGdata& jg) { return IndicatedPoint(jg, kMeasuredPoint).x; }),
    Recorded(32, "IPoints[2].y", K::RecordedNumber, "second measured point y",
             [](const TJGdata& jg) { return IndicatedPoint(jg, kMeasuredPoint).y; }),
    Recorded(33, "IPoints[3].x", K::RecordedNumber, "dimension line position x",
             [](const TJGdata& jg) { return IndicatedPoint(jg, kLinePoint).x; }),
    Recorded(34, "IPoints[3].y", K::RecordedNumber, "dimension line position y",
             [](const TJGdata& jg) { return IndicatedPoint(jg, kLinePoint).y; }),
    Trailing(35, "Preview.open", K::TrailingFlag, "preview window open"),
    Trailing(36, "Preview.width", K::TrailingSize, "preview width, pixels at 96 DPI"),
    Trailing(37, "Preview.height", K::TrailingSize, "preview height, pixels at 96 DPI"),
};

#undef KX52_SLOT
#undef KX52_CONTROL

// Rows numbered 1, 2, ... in file order; the dialog's lines, then the
// recorded ones, then the trailing ones.
constexpr bool InFileOrder() {
  for (std::size_t i = 0; i < kDeclared.size(); ++i) {
    const K k = kDeclared[i].Kind;
    const bool recorded = k == K::RecordedInteger || k == K::RecordedNumber;
    const bool trailing = k == K::TrailingFlag || k == K::TrailingSize;
    if (kDeclared[i].Line != static_cast<int>(i) + 1) return false;
    // Compared both ways: a recorded row outside indexes 22 to 33 fails, and so does any other
    // kind inside them.
    if ((i >= kSettingsLinesRead && i < kSettingsLinesWritten) != recorded) return false;
    if ((i >= kSettingsLinesWritten) != trailing) return false;
  }
  return true;
}
// OpenDatFile pairs row i with the file's line i, so a misplaced row would load a value into the
// wrong control; here it stops the build.
static_assert(InFileOrder());

std::string IntegerRangeText(IntegerRange r) {
  return std::to_string(r.Min) + "-" + std::to_string(r.Max);
}

// Joins the bounds that are set, lower ones first: Above 0 with Below 180 gives "> 0, < 180". With
// no bound at all, as for TextGap, the text is "number".
std::string CheckText(const NumberCheck& c) {
  std::string out;
  auto bound = [&out](std::string_view op, const std::optional<double>& b) {
    if (!b) return;
    char number[32];
    // %g prints 1000.0 as 1000; it keeps six significant digits, so a longer bound would show
    // rounded.
    std::snprintf(number, sizeof number, "%g", *b);
    out += (out.empty() ? "" : ", ") + std::string(op) + " " + number;
  };
  bound(">", c.Above);
  bound(">=", c.AtLeast);
  bound("<", c.Below);
  bound("<=", c.AtMost);
  return out.empty() ? "number" : out;
}

// The Range column: what the tool accepts on the line, said from its kind and its checks.
std::string RangeOf(const SettingLine& line) {
  switch (line.Kind) {
    case K::Position: return "integer";
    case K::List:
    case K::Radio: {
      const design::ControlDesign* c = design::FindControlDesign(line.Field);
      // The row's own count comes first, for a list filled when the window opens; otherwise the
      // design's items are counted. The last index is one less, so three items give 0-2.
      const int items = line.Items > 0 ? line.Items : c ? static_cast<int>(c->Items.size()) : 0;
      return IntegerRangeText({0, items - 1});
    }
    case K::Text: return "any text";
    case K::Number: return CheckText(line.Check);
    case K::Flag:
    case K::TrailingFlag: return "0 or 1";
    case K::TrailingSize: return IntegerRangeText(kPreviewSizes) + "; anything else: default size";
    case K::RecordedInteger:
    case K::RecordedNumber: return {};
  }
  return {};
}

// The declared rows with their range texts, built once where they stay.
struct Table {
  // Owns the characters that each Range in lines points at, so the strings must neither move nor
  // change once the views are set.
  std::array<std::string, kDeclared.size()> ranges;
  std::array<SettingLine, kDeclared.size()> lines = kDeclared;

  Table() {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ranges[i] = RangeOf(lines[i]);
      lines[i].Range = ranges[i];
    }
  }
  // A copied table would carry Range views into the strings of the table it came from.
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
};

const std::array<SettingLine, kDeclared.size()>& Lines() {
  // Built on the first call and kept until the program ends, so the spans stay valid. RangeOf must
  // not call SettingsLayout, which would re-enter this initialisation while it runs.
  static const Table table;
  return table.lines;
}

}  // namespace

std::span<const SettingLine> SettingsLayout() {
  return std::span(Lines()).first(kSettingsLinesWritten);
}

std::span<const SettingLine> TrailingSettingsLines() {
  return std::span(Lines()).subspan(kSettingsLinesWritten);
}

// The reference stays valid, since both the table and kNone are static. A field that matches no
// row gets kNone, which accepts every number, so the name must be spelled as in the table.
const NumberCheck& SettingCheck(std::string_view field) {
  static constexpr NumberCheck kNone{};
  for (const SettingLine& line : kDeclared) {
    if (line.Field == field) return line.Check;
  }
  return kNone;
}

std::u16string SettingDefault(std::size_t index) {
  if (index >= kDeclared.size()) return {};
  const SettingLine& line = kDeclared[index];
  // These three kinds have no control to look up, so they are answered before the design is asked.
  if (line.Kind == K::Position) return IntToText(kDefaultWindowPosition);
  if (line.Kind == K::TrailingFlag) return FlagToStr(false);
  if (line.Kind == K::TrailingSize) return IntToText(0);
  const design::ControlDesign* c = design::FindControlDesign(line.Field);
  if (c == nullptr) return {};
  switch (line.Kind) {
    case K::List:
    case K::Radio: return IntToText(c->ItemIndex);
    case K::Text:
    // For an edit box the design keeps its text in Caption.
    case K::Number: return std::u16string(c->Caption);
    case K::Flag: return FlagToStr(false);  // every check box starts unchecked
    default: return {};
  }
}

TJwwEntLine RecordedLine(const TJGdata& jg) {
  // The count and the container are both tested before element 0 is read. Rows 26 to 30 all come
  // through here, so without a line they agree on the same empty record.
  return (jg.EntLineN > 0 && !jg.EntLine.empty()) ? jg.EntLine[0] : TJwwEntLine{};
}

}  // namespace kx52
