// Helpers of the dialog tests: a tool folder with its files, and a form on it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/ExeDir.h"
#include "app/MemoryControls.h"
#include "app/Unit1.h"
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

// The lines of a settings file as the tool writes it (UTF-8 BOM, CR LF).
inline std::string DatBytes(const std::vector<std::string>& lines) {
  std::string out = "\xEF\xBB\xBF";
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// 22 valid settings lines: the design-time values with text type 0 selected.
inline std::vector<std::string> ValidDatLines() {
  return {"50", "60", "0", "0", "0", "3", "2", "1", "", "", "0.5", "2",
          "2",  "3",  "15", "2", "0", "0", "0", "0", "0", "0"};
}

}  // namespace apptest
