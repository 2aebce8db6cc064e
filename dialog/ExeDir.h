// The tool's folder: where JWC_TEMP.TXT and g513.dat are found.
#pragma once

#include <string>
#include <string_view>

namespace kx52 {

// True for a character that ends a folder part on this platform.
bool IsPathDelimiter(char16_t c);

// The folder part of a full file name, with its trailing delimiter:
// "C:\tools\kx52.exe" gives "C:\tools\"; a name without a folder gives "".
std::u16string FolderOf(std::u16string_view path);

// `dir` with a trailing delimiter, added only when it has none.
std::u16string WithTrailingDelimiter(std::u16string_view dir);

// The folder of the running executable, with its trailing delimiter.
std::u16string ExecutableFolder();

// The files in the tool's folder `exeDir` (with its trailing delimiter): the
// host's exchange file and the dialog's settings.
std::u16string ExchangeFilePath(std::u16string_view exeDir);
std::u16string SettingsFilePath(std::u16string_view exeDir);

}  // namespace kx52
