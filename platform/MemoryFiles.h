// The in-memory file system of fuzzing builds (CMake option
// KX52_MEMORY_FILES, set by the fuzz preset): FileExists, DeleteFile,
// ReadFileBytes, ReplaceFileAtomic and InputFile (and the tests of paths) work on a table of names
// and contents held by the process, so that an execution costs no system
// call, no flush and no temporary file.
//
// Folders are implicit: a name is a folder while some file lies below it
// ("a/b" is one while "a/b/c" exists), and every folder can hold new files.
// Names are compared as they are given, without resolving "." or "..".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::memfs {

// Removes every file and sets the count of operations back to 0.
void Clear();

// How many file operations (tests, reads, writes, deletions, opened input
// files) have run since the last Clear: what shows that a run touched no file.
std::size_t Operations();

// Fault injection: every InputFile opened from now on gives the first `bytes`
// bytes of its file and then fails its read, as a disk or network error
// partway through would; a file no longer than that reads whole.
// kNoReadFailure (and Clear) switch it off.
inline constexpr std::size_t kNoReadFailure = static_cast<std::size_t>(-1);
void FailReadsAfter(std::size_t bytes);

// The names of the files directly in `folder` (no trailing delimiter), sorted.
std::vector<std::u16string> List(std::u16string_view folder);

}  // namespace platform::memfs
