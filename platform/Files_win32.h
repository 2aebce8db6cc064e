// What the Windows files of the platform layer share: Platform_win32.cpp keeps
// the last failure (LastFailureReason reads it), Files_win32.cpp names and
// opens the files, InputFile_win32.cpp reads them in pieces.
#pragma once

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // as CodePage_win32.cpp: the API of Windows 7
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The most one WriteFile of the atomic replace, or one ReadFile of InputFile, asks for.
inline constexpr DWORD kWriteChunk = 64 * 1024;

// Records GetLastError value `err` (ERROR_GEN_FAILURE for 0) as this thread's
// last failure; false.
bool Fail(DWORD err);

// `name` as the NUL-terminated wide string the system takes; none for an empty
// name, one with a NUL in it, or no memory.
std::optional<std::wstring> NativePath(std::u16string_view name);

// Opens a file to read, waiting for a program that holds it busy;
// INVALID_HANDLE_VALUE with the reason in GetLastError when it fails.
HANDLE OpenToRead(const std::wstring& path);

}  // namespace platform
