// Helpers of the settings file g513.dat (OpenDatFile, SaveDatFile).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx52 {

// Splits a text into lines: CR LF, a lone LF and a lone CR each end a line;
// a final line end does not start another line, so "" gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The file's bytes: the UTF-8 byte-order mark, then every line ended by CR LF.
std::string EncodeSettingsFile(const std::vector<std::u16string>& lines);

}  // namespace kx52
