// The in-memory file system of fuzzing builds (CMake option
// KX52_MEMORY_FILES, set by the fuzz preset): FileExists, DeleteFile,
// ReadFileBytes, ReplaceFileAtomic and InputFile work on a table of names
// and contents held by the process, so that an execution costs no system
// call, no flush and no temporary file.
//
// Folders are implicit: a name is a folder while some file lies below it
// ("a/b" is one while "a/b/c" exists), and every folder can hold new files.
// Names are compared as they are given, without resolving "." or "..".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::memfs {

// Removes every file.
void Clear();

// The names of the files directly in `folder` (no trailing delimiter), sorted.
std::vector<std::u16string> List(std::u16string_view folder);

}  // namespace platform::memfs
