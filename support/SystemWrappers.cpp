// Files and keyboard through the platform layer.
#include "platform/Platform.h"
#include "support/MyFunc.h"

bool FileExistsSafe(std::u16string_view name) { return !name.empty() && platform::FileExists(name); }

bool DeleteFileSafe(std::u16string_view name) { return !name.empty() && platform::DeleteFile(name); }

bool EscapePressed() { return platform::EscapePressed(); }
