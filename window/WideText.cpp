/*
 * Converts between char16_t strings and the wchar_t strings of Windows calls by copying code units
 * unchanged, and reads and sets window text through those conversions.
 */
#include "window/WideText.h"

namespace kx52::win32 {

std::wstring Wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::u16string Utf16(const wchar_t* buffer, LRESULT length) {
  if (length <= 0) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(length));
}

std::u16string WindowText(HWND hwnd) {
  int length = ::GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  // The count actually copied sets the result's length, so the terminator's slot is dropped.
  return Utf16(buffer.data(), ::GetWindowTextW(hwnd, buffer.data(), length + 1));
}

void SetWindowText16(HWND hwnd, std::u16string_view text) {
  ::SetWindowTextW(hwnd, Wide(text).c_str());
}

}  // namespace kx52::win32
