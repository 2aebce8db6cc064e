/*
 * Describes the settings file in one table, in file order, so that a line's meaning, allowed
 * values and source can be looked up by index. The first 22 entries reach a member of TForm1
 * through a slot function; the last 12 have no slot and read a recorded value from TJGdata
 * instead. SettingDefault combines an entry's kind with the design data of the control its field
 * names. RecordedLine gives the readers of the picked line a record even when the drawing holds
 * none.
 */
#include "app/SettingsLayout.h"

#include <array>

#include "app/FormDesign.h"
#include "app/ModelAccess.h"
#include "app/Unit1.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

using K = SettingKind;

// One accessor per line keeps the binding next to the line it binds.
#define KX52_SLOT(member, what) [](TForm1& f) -> SettingSlot { return {.what = &f.member}; }

// These two name a type without a bound: a window position may be negative on a screen left of or
// above the main one, and the gap in Edit4 may be too.
constexpr std::string_view kIndex = "integer";
constexpr std::string_view kNumber = "number";

const std::array<SettingLine, 34> kLines = {{
    {"Fmx", K::Position, "window left edge, screen pixels", kIndex, KX52_SLOT(Fmx, Position)},
    {"Fmy", K::Position, "window top edge, screen pixels", kIndex, KX52_SLOT(Fmy, Position)},
    {"ComboBox1", K::List, "start mark: 0 line arrow, 1-11 point marker", "0-11",
     KX52_SLOT(ComboBox1, List)},
    {"ComboBox2", K::List, "end mark, as line 3", "0-11", KX52_SLOT(ComboBox2, List)},
    {"ComboBox3", K::List, "text type: 0 the host's current one, n text type n", "0-10",
     KX52_SLOT(ComboBox3, List)},
    {"ComboBox4", K::List, "precision: number of decimals", "0-8", KX52_SLOT(ComboBox4, List)},
    {"ComboBox5", K::List, "rounding: 0 truncate, 1 round up, 2 half up", "0-2",
     KX52_SLOT(ComboBox5, List)},
    {"Edit1", K::Number, "point-marker scale", "> 0", KX52_SLOT(Edit1, Edit)},
    {"Edit2", K::Text, "prefix of the value", "any text", KX52_SLOT(Edit2, Edit)},
    {"Edit3", K::Text, "suffix of the value", "any text", KX52_SLOT(Edit3, Edit)},
    {"Edit4", K::Number, "gap between value text and dimension line, paper mm", kNumber,
     KX52_SLOT(Edit4, Edit)},
    {"Edit5", K::Number, "gap between measured point and extension line, paper mm", ">= 0",
     KX52_SLOT(Edit5, Edit)},
    {"Edit6", K::Number, "extension-line overshoot, paper mm", ">= 0", KX52_SLOT(Edit6, Edit)},
    {"Edit7", K::Number, "line-arrow length, paper mm", "> 0, <= 1000", KX52_SLOT(Edit7, Edit)},
    {"Edit8", K::Number, "line-arrow angle, degrees", "> 0, < 180", KX52_SLOT(Edit8, Edit)},
    {"Edit9", K::Number, "dimension-line overshoot beyond reverse arrows, paper mm", ">= 0",
     KX52_SLOT(Edit9, Edit)},
    {"RadioGroup1", K::Radio, "trailing zeros: 0 removed, 1 kept", "0-1",
     KX52_SLOT(RadioGroup1, Radio)},
    {"RadioGroup2", K::Radio, "unit of the value: 0 mm, 1 m", "0-1", KX52_SLOT(RadioGroup2, Radio)},
    {"CheckBox1", K::Flag, "group digits by three", "0 or 1", KX52_SLOT(CheckBox1, Check)},
    {"CheckBox2", K::Flag, "append the unit", "0 or 1", KX52_SLOT(CheckBox2, Check)},
    {"CheckBox3", K::Flag, "full-width digits", "0 or 1", KX52_SLOT(CheckBox3, Check)},
    {"CheckBox4", K::Flag, "write one dimension entity", "0 or 1", KX52_SLOT(CheckBox4, Check)},
    {"CurLGrp", K::RecordedInteger, "current layer group", {}, nullptr,
     [](const TJGdata& jg) { return static_cast<double>(jg.CurLGrp); }},
    {"LGrpScale[CurLGrp]", K::RecordedNumber, "its scale", {}, nullptr,
     [](const TJGdata& jg) { return LayerGroupScale(jg, jg.CurLGrp); }},
    {"Jikukaku", K::RecordedNumber, "Jikukaku of the drawing", {}, nullptr,
     [](const TJGdata& jg) { return jg.Jikukaku; }},
    {"LGrpScale[EntLine[0].att.LGrp]", K::RecordedNumber, "scale of the picked line's layer group",
     {}, nullptr, [](const TJGdata& jg) { return LayerGroupScale(jg, RecordedLine(jg).att.LGrp); }},
    {"EntLine[0].x1", K::RecordedNumber, "picked line, first end x", {}, nullptr,
     [](const TJGdata& jg) { return RecordedLine(jg).x1; }},
    {"EntLine[0].y1", K::RecordedNumber, "picked line, first end y", {}, nullptr,
     [](const TJGdata& jg) { return RecordedLine(jg).y1; }},
    {"EntLine[0].x2", K::RecordedNumber, "picked line, second end x", {}, nullptr,
     [](const TJGdata& jg) { return RecordedLine(jg).x2; }},
    {"EntLine[0].y2", K::RecordedNumber, "picked line, second end y", {}, nullptr,
     [](const TJGdata& jg) { return RecordedLine(jg).y2; }},
    {"IPoints[2].x", K::RecordedNumber, "second measured point x", {}, nullptr,
     [](const TJGdata& jg) { return IndicatedPoint(jg, 2).x; }},
    {"IPoints[2].y", K::RecordedNumber, "second measured point y", {}, nullptr,
     [](const TJGdata& jg) { return IndicatedPoint(jg, 2).y; }},
    {"IPoints[3].x", K::RecordedNumber, "dimension line position x", {}, nullptr,
     [](const TJGdata& jg) { return IndicatedPoint(jg, 3).x; }},
    {"IPoints[3].y", K::RecordedNumber, "dimension line position y", {}, nullptr,
     [](const TJGdata& jg) { return IndicatedPoint(jg, 3).y; }},
}};

#undef KX52_SLOT

}  // namespace

// The span points into the static table, so it stays valid after the call and needs no copy.
std::span<const SettingLine> SettingsLayout() { return kLines; }

// Gives the text line index + 1 holds when nothing was changed. Index 7 is Edit1, a Number, so the
// result is that control's design caption; index 34 is past the table and gives an empty text.
std::u16string SettingDefault(std::size_t index) {
  if (index >= kLines.size()) return {};
  const SettingLine& line = kLines[index];
  // Settled before the lookup, because Fmx and Fmy are members of the form and not controls with a
  // design entry.
  if (line.Kind == K::Position) return IntToText(kDefaultWindowPosition);
  // The field name doubles as the lookup key, so it must be spelt as in the design data; a name
  // not found there gives an empty default.
  const design::ControlDesign* c = design::FindControlDesign(line.Field);
  if (c == nullptr) return {};
  switch (line.Kind) {
    case K::List:
    case K::Radio: return IntToText(c->ItemIndex);
    case K::Text:
    case K::Number: return std::u16string(c->Caption);
    case K::Flag: return FlagToStr(false);  // every check box starts unchecked
    // Recorded kinds have no default: they come from the drawing, not from the dialog.
    default: return {};
  }
}

// Tests the count and the container, since reading element 0 of an empty container would be
// undefined whatever EntLineN says. The empty record matches the one SaveDatFile falls back to, so
// both report the same values for a drawing without a line; change the two together.
TJwwEntLine RecordedLine(const TJGdata& jg) {
  return (jg.EntLineN > 0 && !jg.EntLine.empty()) ? jg.EntLine[0] : TJwwEntLine{};
}

}  // namespace kx52
