// Helpers of the settings file g513.dat (OpenDatFile, DatFileBytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace kx52 {

struct SettingLine;

// A watcher of OpenDatFile, for kx52-batch --explain: told the lines read
// (none when there is no file or it cannot be read) once the dialog has been
// set from them.
class SettingsReadHook {
 public:
  virtual void Read(TForm1& form, const std::optional<std::vector<std::u16string>>& lines) = 0;

 protected:
  ~SettingsReadHook() = default;
};

// The text a dialog line of the layout holds in `form` now, as DatFileBytes
// writes it: what the dialog took from the line.
std::u16string DialogSettingText(const SettingLine& layout, TForm1& form);

// Splits a text into lines: CR LF, a lone LF and a lone CR each end a line;
// a final line end does not start another line, so "" gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The lines of the settings file `file` as the dialog reads them; none when
// there is no such file or it cannot be read.
std::optional<std::vector<std::u16string>> ReadSettingsLines(std::u16string_view file);

// The file's bytes: the UTF-8 byte-order mark, then every line ended by CR LF.
std::string EncodeSettingsFile(const std::vector<std::u16string>& lines);

}  // namespace kx52
