// The settings file g513.dat beside the tool: 22 lines of dialog settings
// read back when the window opens, 12 more recording the drawing state of
// the last construction.
#include "app/SettingsFile.h"

#include <memory>

#include "app/ModelAccess.h"
#include "app/PreviewSettings.h"
#include "app/Unit1.h"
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

int NonNegative(const std::u16string& line) {
  const int v = StrToIntSafe(line);
  return v < 0 ? 0 : v;
}

}  // namespace

void TForm1::OpenDatFile() {
  Fmx = 50;
  Fmy = 50;
  Preview = {};
  if (!platform::FileExists(DatFile)) return;
  std::string bytes;
  if (!platform::ReadFileBytes(DatFile, bytes)) return;
  platform::TextEncoding found{};
  const std::vector<std::u16string> lines = kx52::SplitLines(platform::DecodeText(bytes, found));
  bytes.clear();

  TComboBox* const combos[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5};
  TEdit* const edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
  TRadioGroup* const radios[] = {&RadioGroup1, &RadioGroup2};
  TCheckBox* const checks[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4};

  Preview = kx52::ReadPreviewLines(lines);
  // Lines 1 to 22 in order; a short file stops at its first missing line.
  for (std::size_t n = 1; n <= 22 && n <= lines.size(); ++n) {
    const std::u16string& line = lines[n - 1];
    if (n == 1) {
      Fmx = StrToIntSafe(line);
    } else if (n == 2) {
      Fmy = StrToIntSafe(line);
    } else if (n <= 7) {
      combos[n - 3]->SetItemIndex(NonNegative(line));
    } else if (n <= 16) {
      edits[n - 8]->SetText(line);
    } else if (n <= 18) {
      radios[n - 17]->SetItemIndex(NonNegative(line));
    } else {
      TCheckBox& box = *checks[n - 19];
      box.SetChecked(false);
      if (StrToIntSafe(line) != 0) box.SetChecked(true);
    }
  }
}

void TForm1::SaveDatFile() {
  try {
    std::vector<std::u16string> lines;
    lines.reserve(34);
    lines.push_back(IntToText(Fmx));
    lines.push_back(IntToText(Fmy));
    for (const TComboBox* c : {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5}) {
      lines.push_back(IntToText(c->ItemIndex()));
    }
    for (const TEdit* e : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9}) {
      lines.push_back(e->Text());
    }
    lines.push_back(IntToText(RadioGroup1.ItemIndex()));
    lines.push_back(IntToText(RadioGroup2.ItemIndex()));
    for (const TCheckBox* c : {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4}) {
      lines.push_back(FlagToStr(c->Checked()));
    }

    // The drawing state the construction worked on, as the model now holds it.
    std::unique_ptr<TJGdata> fallback;
    if (!JG) fallback = std::make_unique<TJGdata>();
    const TJGdata& jg = JG ? *JG : *fallback;
    lines.push_back(IntToText(jg.CurLGrp));
    lines.push_back(FloatToText(kx52::LayerGroupScale(jg, jg.CurLGrp)));
    lines.push_back(FloatToText(jg.Jikukaku));
    // Without a line entity: an empty line record, of layer group 0.
    const TJwwEntLine line =
        (jg.EntLineN > 0 && !jg.EntLine.empty()) ? jg.EntLine[0] : TJwwEntLine{};
    lines.push_back(FloatToText(kx52::LayerGroupScale(jg, line.att.LGrp)));
    for (double v : {line.x1, line.y1, line.x2, line.y2}) lines.push_back(FloatToText(v));
    const kx52::Pt p2 = kx52::IndicatedPoint(jg, 2);
    const kx52::Pt p3 = kx52::IndicatedPoint(jg, 3);
    for (double v : {p2.x, p2.y, p3.x, p3.y}) lines.push_back(FloatToText(v));

    kx52::AppendPreviewLines(lines, Preview);
    // Replaced atomically: a failed write keeps the previous settings.
    platform::ReplaceFileAtomic(DatFile, kx52::EncodeSettingsFile(lines));
  } catch (...) {
    // Out of memory: the previous settings file stays as it was.
  }
}
