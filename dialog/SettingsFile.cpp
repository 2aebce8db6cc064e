// The settings file g513.dat beside the tool, read and written line by line
// along the table of SettingsLayout.h.
#include "dialog/SettingsFile.h"

#include <memory>

#include "dialog/ExeDir.h"
#include "dialog/SettingsLayout.h"
#include "dialog/PreviewSettings.h"
#include "dialog/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

namespace kx52 {

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::vector<std::u16string>> ReadSettingsLines(std::u16string_view file) {
  if (!platform::FileExists(file)) return std::nullopt;
  std::string bytes;
  if (!platform::ReadFileBytes(file, bytes)) return std::nullopt;
  platform::TextEncoding found{};
  return SplitLines(platform::DecodeText(bytes, found));
}

std::string EncodeSettingsFile(const std::vector<std::u16string>& lines) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::u16string& line : lines) {
    bytes += platform::EncodeUtf8(line);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace kx52

namespace {

using kx52::SettingKind;

int NonNegative(const std::u16string& line) {
  const int v = StrToIntSafe(line);
  return v < 0 ? 0 : v;
}

// A number saved on a desk whose decimal separator is "," ("2,5"): read as
// "2.5" when the line has no "." and is a number that way. Anything else
// stands as it is.
std::u16string NumberText(const std::u16string& line) {
  const std::size_t comma = line.find(u',');
  if (comma == std::u16string::npos || line.find(u'.') != std::u16string::npos) return line;
  if (line.find(u',', comma + 1) != std::u16string::npos) return line;
  std::u16string dotted = line;
  dotted[comma] = u'.';
  // The parser reads 0 for what is no number: a number of zeros is the only 0 it may give.
  if (StrToFloatSafe(dotted) != 0) return dotted;
  for (char16_t c : dotted) {
    if (c != u'0' && c != u'.' && c != u' ' && c != u'+' && c != u'-') return line;
  }
  return dotted.find(u'0') == std::u16string::npos ? line : dotted;
}

void LoadLine(const kx52::SettingLine& layout, TForm1& form, const std::u16string& line) {
  const kx52::SettingSlot slot = layout.Slot(form);
  switch (layout.Kind) {
    case SettingKind::Position: *slot.Position = StrToIntSafe(line); break;
    case SettingKind::List: slot.List->SetItemIndex(NonNegative(line)); break;
    case SettingKind::Radio: slot.Radio->SetItemIndex(NonNegative(line)); break;
    case SettingKind::Text: slot.Edit->SetText(line); break;
    case SettingKind::Number: slot.Edit->SetText(NumberText(line)); break;
    case SettingKind::Flag:
      slot.Check->SetChecked(false);
      if (StrToIntSafe(line) != 0) slot.Check->SetChecked(true);
      break;
    case SettingKind::RecordedInteger:
    case SettingKind::RecordedNumber:
    case SettingKind::TrailingFlag:  // the preview's, read by ReadPreviewLines
    case SettingKind::TrailingSize: break;
  }
}

std::u16string SaveLine(const kx52::SettingLine& layout, TForm1& form, const TJGdata& jg) {
  switch (layout.Kind) {
    case SettingKind::Position: return IntToText(*layout.Slot(form).Position);
    case SettingKind::List: return IntToText(layout.Slot(form).List->ItemIndex());
    case SettingKind::Radio: return IntToText(layout.Slot(form).Radio->ItemIndex());
    case SettingKind::Text:
    case SettingKind::Number: return layout.Slot(form).Edit->Text();
    case SettingKind::Flag: return FlagToStr(layout.Slot(form).Check->Checked());
    case SettingKind::RecordedInteger: return IntToText(static_cast<int32_t>(layout.Recorded(jg)));
    case SettingKind::RecordedNumber: return FloatToText(layout.Recorded(jg));
    case SettingKind::TrailingFlag:  // the preview's, written by AppendPreviewLines
    case SettingKind::TrailingSize: break;
  }
  return {};
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = kx52::kDefaultWindowPosition;
  Fmy = kx52::kDefaultWindowPosition;
  Preview = {};
  const std::optional<std::vector<std::u16string>> read = kx52::ReadSettingsLines(DatFile);
  if (!read) {
    if (SettingsHook) SettingsHook->Read(*this, read);
    return;
  }
  const std::vector<std::u16string>& lines = *read;

  Preview = kx52::ReadPreviewLines(lines);
  // The dialog's lines in order; a short file stops at its first missing line.
  const auto layout = kx52::SettingsLayout();
  for (std::size_t i = 0; i < kx52::kSettingsLinesRead && i < lines.size(); ++i) {
    LoadLine(layout[i], *this, lines[i]);
  }
  if (SettingsHook) SettingsHook->Read(*this, read);
}

std::u16string kx52::DialogSettingText(const SettingLine& layout, TForm1& form) {
  if (!form.JG || layout.Slot == nullptr) return {};
  return SaveLine(layout, form, *form.JG);
}

std::optional<std::string> TForm1::DatFileBytes() {
  try {
    // The drawing state is recorded as the model now holds it, after the construction.
    std::unique_ptr<TJGdata> fallback;
    if (!JG) fallback = std::make_unique<TJGdata>();
    const TJGdata& jg = JG ? *JG : *fallback;
    std::vector<std::u16string> lines;
    lines.reserve(kx52::SettingsLayout().size());
    for (const kx52::SettingLine& layout : kx52::SettingsLayout()) {
      lines.push_back(SaveLine(layout, *this, jg));
    }
    kx52::AppendPreviewLines(lines, Preview);
    return kx52::EncodeSettingsFile(lines);
  } catch (...) {
    return std::nullopt;  // out of memory: the previous settings file stays as it was
  }
}
