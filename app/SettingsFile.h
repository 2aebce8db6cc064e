// Helpers of the settings file g513.dat (OpenDatFile, DatFileBytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx52 {

// Splits a text into lines: CR LF, a lone LF and a lone CR each end a line;
// a final line end does not start another line, so "" gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The lines of the settings file `file` as the dialog reads them; none when
// there is no such file or it cannot be read.
std::optional<std::vector<std::u16string>> ReadSettingsLines(std::u16string_view file);

// The file's bytes: the UTF-8 byte-order mark, then every line ended by CR LF.
std::string EncodeSettingsFile(const std::vector<std::u16string>& lines);

}  // namespace kx52
