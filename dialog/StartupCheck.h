// The check of the host's exchange file before the dialog opens.
//
// The host writes JWC_TEMP.TXT into the tool's folder and then starts the
// tool. A tool started any other way (double-clicked, or from another folder)
// finds no such file, and without this check the user would meet a dialog
// whose OK fails with a message about the settings or the picked line. Both
// kx52.exe (before its window opens) and every entry of kx52-batch that reads
// its folder (before anything is read or written) call
// ExchangeFileStartupMessage and stop when it says something.
#pragma once

#include <string>
#include <string_view>

namespace kx52 {

// Who looks for the file: the window in its own folder, started from the
// host's menu, or the runner in the folder it was given.
enum class StartedAs { Window, Runner };

// Empty when exeDir + "JWC_TEMP.TXT" is a file that can be read and holds
// at least one byte; otherwise the message for the user (Japanese): what is
// wrong, the file's full path, for a file that cannot be read the system's
// reason, and the advice for `who` (the window, only when the file is
// missing: start the tool from the host's menu; the runner: what the folder
// given must hold). exeDir ends in a path delimiter.
std::u16string ExchangeFileStartupMessage(std::u16string_view exeDir, StartedAs who = StartedAs::Window);

// The same message for a file that passed the check but whose read failed
// before its end (TForm1::FormShow): `reason` is the system's.
std::u16string ExchangeFileReadMessage(std::u16string_view exeDir, StartedAs who, std::u16string_view reason);

}  // namespace kx52
