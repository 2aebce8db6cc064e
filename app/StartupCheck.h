// The check of the host's exchange file before the dialog opens.
//
// The host writes JWC_TEMP.TXT into the tool's folder and then starts the
// tool. A tool started any other way (double-clicked, or from another folder)
// finds no such file, and without this check the user would meet a dialog
// whose OK fails with a message about the settings or the picked line. Both
// kx52.exe (before its window opens) and kx52-batch (before anything is read
// or written) call ExchangeFileStartupMessage and stop when it says something.
#pragma once

#include <string>
#include <string_view>

namespace kx52 {

// Empty when exeDir + "JWC_TEMP.TXT" is a file that can be read and holds
// at least one byte; otherwise the message for the user (Japanese), which
// names the file with its full path and says how the tool is started.
// exeDir ends in a path delimiter.
std::u16string ExchangeFileStartupMessage(std::u16string_view exeDir);

}  // namespace kx52
