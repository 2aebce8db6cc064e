// The message shown when a file could not be saved: the file's full name and
// the system's reason, so that the user can tell a busy or protected file from
// a full disk.
#pragma once

#include <string>
#include <string_view>

namespace kx52 {

// `reason`: the system's words for the failure.
inline std::u16string SaveFailureMessage(std::u16string_view file, std::u16string_view reason) {
  std::u16string text(file);
  text += u" を保存できませんでした。";
  text += reason;
  return text;
}

}  // namespace kx52
