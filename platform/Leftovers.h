// The hidden temporary files that ReplaceFilesAtomic writes beside its
// targets (".kx52-<process id>-<n>.tmp") and renames over them. One is left
// behind only when the process dies between writing and renaming it; a later
// run removes such leftovers, and never a file a running save may still own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The temporary files' names: ".kx52-", the process id, "-", a number, ".tmp".
inline constexpr std::string_view kTempStart = ".kx52-", kTempEnd = ".tmp";
inline std::string TempFileName(unsigned long processId, unsigned long n) {
  return std::string(kTempStart) + std::to_string(processId) + "-" + std::to_string(n) + std::string(kTempEnd);
}

// Removes from `folder` (with its trailing delimiter) every temporary file of
// ReplaceFilesAtomic that was last written at least `minAgeSeconds` ago by a
// process that no longer runs. Returns the full names of the files removed;
// anything that cannot be listed, examined or removed is left alone.
std::vector<std::u16string> RemoveLeftoverTempFiles(std::u16string_view folder, int minAgeSeconds);

// Whether `name` (a file name without folder) is one ReplaceFilesAtomic
// gives its temporary files, and the process id it holds.
bool IsTempFileName(std::u16string_view name, unsigned long& processId);

namespace leftovers {
// What RemoveLeftoverTempFiles needs of the system, one implementation per
// platform (Leftovers_posix.cpp, Leftovers_win32.cpp, Leftovers_memory.cpp).
// The names of the files in `folder` (with its trailing delimiter) that may
// be temporary files.
std::vector<std::u16string> CandidateNames(std::u16string_view folder);
// Seconds since the file was last written; false for anything but a plain file.
bool AgeSeconds(std::u16string_view file, double& seconds);
// False only when no process with this id runs.
bool ProcessRuns(unsigned long processId);
}  // namespace leftovers

}  // namespace platform
