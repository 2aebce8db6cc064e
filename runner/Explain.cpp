/*
 * Builds the text of --explain by watching a run read its two files. SetExplanation hooks one
 * RunExplanation into the tool; Line then notes oddities and remembers which line set a value,
 * Finished sums up what the exchange file gave, and Read compares each settings line with what the
 * dialog made of it. The three fill separate lists of finished sentences, which Text joins at the
 * end. Finished depends on the line numbers that Line collected, so it has to come after the last
 * line.
 */
#include "runner/Explain.h"

#include <algorithm>
#include <string_view>

#include "dimension/Construction.h"
#include "dimension/ModelAccess.h"
#include "dialog/SettingSource.h"
#include "dialog/SettingsLayout.h"
#include "dialog/Unit1.h"
#include "platform/Encoding.h"
#include "exchange/ReadNotes.h"
#include "exchange/RecordApply.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

namespace kx52 {
namespace {

using std::u16string;
using std::u16string_view;

constexpr std::size_t kShownChars = 40;

// A line's text as the explanation quotes it: controls as blanks, a long one
// cut between two characters, never inside one of two code units.
u16string Shown(u16string_view text) {
  u16string s;
  // Counts UTF-16 code units. The prefix may come out one unit shorter than the limit so that a
  // surrogate pair is not split.
  const std::size_t shown = WholeCharsPrefix(text, kShownChars);
  for (const char16_t c : text.substr(0, shown)) s += c < 0x20 ? u' ' : c;
  if (shown < text.size()) s += u"...";
  return u"\"" + s + u"\"";
}

u16string LineNumber(std::size_t n) { return IntToText(static_cast<int32_t>(n)); }

// Where a value came from: its line, or the default that stood in.
u16string From(std::size_t line, u16string_view without) {
  if (line == 0) return u" (" + u16string(without) + u": the default)";
  return u" (line " + LineNumber(line) + u")";
}

u16string Numbers(std::initializer_list<double> values) {
  u16string s;
  for (const double v : values) {
    if (!s.empty()) s += u' ';
    s += FloatToText(v);
  }
  return s;
}

// Why the dialog took a g513.dat line as another text than it stands.
u16string TakenBecause(const SettingLine& layout, u16string_view line, u16string_view taken) {
  const int32_t v = StrToIntSafe(line);
  switch (layout.Kind) {
    case SettingKind::List:
    case SettingKind::Radio:
      // StrToIntSafe yields 0 for a written zero as well as for text that is no integer;
      // WrittenZero tells the two apart.
      if (v == 0 && !WrittenZero(line)) return u"no integer, read as 0";
      if (v < 0) return u"below 0 reads as 0";
      if (taken == u"-1") return u"past the list's items: nothing chosen";
      // Compares the value in the file with the one taken: a line "9" taken as "2" was beyond the
      // last button.
      if (layout.Kind == SettingKind::Radio && StrToIntSafe(taken) < v) return u"past the last item: the last";
      return {};
    case SettingKind::Position:
    case SettingKind::Flag:
      if (v == 0 && !WrittenZero(line)) return u"no integer, read as 0";
      if (layout.Kind == SettingKind::Flag && v != 0) return u"any integer but 0 checks it";
      return {};
    case SettingKind::Number:
      if (line.find(u',') != u16string_view::npos) return u"a decimal comma reads as a point";
      return {};
    default: return {};
  }
}

}  // namespace

void RunExplanation::Line(const jwwread::ReadLine& line) {
  const std::vector<u16string> notes = jwwrec::LineNotes(line);
  if (!notes.empty()) {
    u16string text = u"JWC_TEMP.TXT line " + LineNumber(line.number) + u" " + Shown(line.text) + u": ";
    for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? u"; " : u"") + notes[i];
    notes_.push_back(std::move(text));
  }
  // The model's flags show when a value was set: the first line at which a flag is found cleared,
  // or a picked line is counted, is remembered, and the test for 0 keeps later lines from
  // replacing it.
  const TJGdata& m = *line.model;
  if (layerGroupLine_ == 0 && !m.w_FlgLGrp) layerGroupLine_ = line.number;
  if (textTypeLine_ == 0 && !m.w_FlgMjs) textTypeLine_ = line.number;
  if (pickedLine_ == 0 && m.EntLineN > 0) pickedLine_ = line.number;
  // Unlike the values above, the last hs record wins here, and so does the last record of each
  // point below.
  if (line.row == jwwrec::Row::Hs) scaleLine_ = line.number;
  if (line.row == jwwrec::Row::Point) {
    Integer sta = 0;
    const Integer no = jwwrec::IndicatedPointNumber((*line.tokens)[0], sta);
    // The point number is the index itself, so the range test also keeps the access within the
    // slots for 2 to 4.
    if (no >= 2 && no <= 4) pointLines_[static_cast<std::size_t>(no)] = line.number;
  }
}

void RunExplanation::Finished(const TJGdata& m) {
  // Text prints the exchange-file part only once this is set; a read that never got here leaves
  // its notes unprinted.
  exchangeRead_ = true;
  taken_.push_back(u"current layer group " + IntToText(m.CurLGrp) + From(layerGroupLine_, u"no lg record") +
                   u", its scale " + FloatToText(LayerGroupScale(m, m.CurLGrp)) +
                   From(scaleLine_, u"no hs record"));
  u16string type = u"current text type " + IntToText(m.CurMjs);
  // Type 0 carries its own measures, which are listed. For other numbers NumberedTextType gives
  // the type really used, and a differing one is reported.
  if (m.CurMjs == 0) {
    type += u": free size, width " + FloatToText(m.CurMjsW) + u", height " + FloatToText(m.CurMjsH) +
            u", spacing " + FloatToText(m.CurMjsD) + u", colour " + IntToText(m.CurMjsC);
  } else if (NumberedTextType(m.CurMjs) != m.CurMjs) {
    type += u": none of 1 to 10, taken as text type " + IntToText(NumberedTextType(m.CurMjs));
  }
  taken_.push_back(type + From(textTypeLine_, u"no cn record"));
  // Both the count and the list are tested, because element 0 is read next.
  if (m.EntLineN > 0 && !m.EntLine.empty()) {
    const TJwwEntLine& l = m.EntLine[0];
    u16string picked = u"picked line " + Numbers({l.x1, l.y1, l.x2, l.y2}) + u" (line " + LineNumber(pickedLine_);
    if (m.EntLineN > 1) picked += u"; the first of " + IntToText(m.EntLineN) + u" lines";
    taken_.push_back(picked + u")");
  } else {
    taken_.push_back(u"picked line: none (the file holds no line)");
  }
  for (int k = 2; k <= 4; ++k) {
    const TJwwIndPoint& p = m.IPoints[static_cast<std::size_t>(k)];
    const u16string name = u"point " + IntToText(k);
    if (p.flg) {
      taken_.push_back(name + u" " + Numbers({p.x, p.y}) + u" (line " +
                       LineNumber(pointLines_[static_cast<std::size_t>(k)]) + u")");
    } else {
      taken_.push_back(name + u": none (no hp" + IntToText(k) + u" record)");
    }
  }
}

void RunExplanation::Read(TForm1& form, const std::optional<std::vector<std::u16string>>& lines) {
  auto setting = [&](const SettingLine& layout, std::size_t index, const u16string& taken) {
    u16string text = u"g513.dat line " + LineNumber(index + 1) + u" (" +
                     platform::DecodeUtf8(layout.Meaning) + u"): ";
    // An absent file and one that ends too early are handled alike: the line has no text to quote,
    // and DefaultSettingText describes what stood in.
    if (lines && index < lines->size()) {
      const u16string& line = (*lines)[index];
      text += Shown(line);
      // Compares texts, not values, so a mere difference in spelling is reported too.
      if (taken != line) {
        text += u", taken as \"" + taken + u"\"";
        if (const u16string why = TakenBecause(layout, line, taken); !why.empty()) text += u": " + why;
      }
    } else {
      text += DefaultSettingText(lines, form.DatFile, index);
    }
    settings_.push_back(std::move(text));
  };
  const auto layout = SettingsLayout();
  for (std::size_t i = 0; i < kSettingsLinesRead; ++i) setting(layout[i], i, DialogSettingText(layout[i], form));
  settings_.push_back(u"g513.dat lines " + LineNumber(kSettingsLinesRead + 1) + u" to " +
                      LineNumber(kSettingsLinesWritten) + u": not read (the drawing of the last run)");
  const PreviewState& p = form.Preview;
  // Must keep the order of TrailingSettingsLines and hold a value for each of its lines, as the
  // loop below pairs the two by position.
  const u16string preview[] = {FlagToStr(p.open), IntToText(p.width), IntToText(p.height)};
  std::size_t k = 0;
  for (const SettingLine& line : TrailingSettingsLines()) {
    setting(line, static_cast<std::size_t>(line.Line) - 1, preview[k++]);
  }
}

u16string RunExplanation::Text() const {
  u16string out;
  auto add = [&out](const u16string& line) {
    out += line;
    out += u'\n';
  };
  if (exchangeRead_) {
    if (notes_.empty()) add(u"JWC_TEMP.TXT: every line read as the host writes it");
    for (const u16string& n : notes_) add(n);
    add(u"JWC_TEMP.TXT gave this run:");
    for (const u16string& t : taken_) add(u"  " + t);
  }
  // Printed whether or not the exchange file was read to its end; the list is simply empty if Read
  // was never called.
  for (const u16string& s : settings_) add(s);
  return out;
}

// The tool keeps bare pointers to the same object in both hooks, so the explanation has to outlive
// the tool's reads. Null leaves the run unwatched.
void SetExplanation(TForm1& tool, RunExplanation* explain) {
  tool.ExchangeHook = explain;
  tool.SettingsHook = explain;
}

}  // namespace kx52
