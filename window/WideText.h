// UTF-16 at the edge of the Windows API. MinGW's wchar_t is UTF-16 like
// char16_t; these functions are the only place where one is read as the other.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kx52::win32 {

std::wstring Wide(std::u16string_view text);
// `length` characters that Windows wrote into `buffer`; a negative length is none.
std::u16string Utf16(const wchar_t* buffer, LRESULT length);

// Text of any window as UTF-16 (empty when it has none).
std::u16string WindowText(HWND hwnd);
void SetWindowText16(HWND hwnd, std::u16string_view text);

}  // namespace kx52::win32
