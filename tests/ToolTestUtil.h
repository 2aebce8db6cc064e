// Helpers of the dialog tests: a tool folder with its files, and a form on it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runner/BatchCommandLine.h"
#include "dialog/ExeDir.h"
#include "dialog/MemoryControls.h"
#include "dialog/SettingsLayout.h"
#include "dialog/Unit1.h"
#include "platform/Encoding.h"
#include "TestUtil.h"

namespace apptest {

inline std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }

// A form whose tool folder is `dir`, with the in-memory controls.
struct Tool {
  explicit Tool(const std::filesystem::path& dir)
      : form(), tool(form.Controls(), kx52::WithTrailingDelimiter(U16(dir))) {}
  kx52::MemoryForm form;
  TForm1 tool;

  std::vector<std::u16string> MessageTexts() const {
    std::vector<std::u16string> out;
    for (const kx52::FormEvent& e : form.Messages()) out.push_back(e.text);
    return out;
  }
};

// kx52-batch's command line run in-process: exit code and both outputs.
struct Outcome {
  int code;
  std::string out, err;
};

inline Outcome Batch(const std::vector<std::u16string>& args) {
  Outcome o;
  o.code = kx52::RunBatchCommandLine(args, o.out, o.err);
  return o;
}

// The lines of a settings file as the tool writes it (UTF-8 BOM, CR LF).
inline std::string DatBytes(const std::vector<std::string>& lines) {
  std::string out = "\xEF\xBB\xBF";
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The 0-based index of the settings line that holds `field`.
inline std::size_t DatLine(std::string_view field) {
  const auto layout = kx52::SettingsLayout();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].Field == field) return i;
  }
  return layout.size();
}

// The 22 dialog lines: the design-time values with text type 0 selected and
// the window top at 60 (apart from the default 50).
inline std::vector<std::string> ValidDatLines() {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kx52::kSettingsLinesRead; ++i) {
    lines.push_back(platform::EncodeUtf8(kx52::SettingDefault(i)));
  }
  lines[DatLine("Fmy")] = "60";
  lines[DatLine("ComboBox3")] = "0";
  return lines;
}

}  // namespace apptest
