/*
 * Splits folder names by the platform's delimiter rules and builds the full names of the tool's
 * two files by plain joining, so the folder handed to those builders must already end in a
 * delimiter.
 */
#include "dialog/ExeDir.h"

#include "platform/Platform.h"

namespace kx52 {

bool IsPathDelimiter(char16_t c) {
  // A colon counts too, so "C:kx52.exe" yields the folder "C:".
  if (platform::PathDelimiter() == u'\\') return c == u'\\' || c == u'/' || c == u':';
  return c == u'/';
}

std::u16string FolderOf(std::u16string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathDelimiter(path[i - 1])) return std::u16string(path.substr(0, i));
  }
  return {};
}

std::u16string WithTrailingDelimiter(std::u16string_view dir) {
  std::u16string out(dir);
  // An empty dir becomes the delimiter alone.
  if (out.empty() || !IsPathDelimiter(out.back())) out += platform::PathDelimiter();
  return out;
}

std::u16string ExecutableFolder() { return FolderOf(platform::ExecutablePath()); }

std::u16string ExchangeFilePath(std::u16string_view exeDir) {
  return std::u16string(exeDir) + u"JWC_TEMP.TXT";
}

std::u16string SettingsFilePath(std::u16string_view exeDir) {
  return std::u16string(exeDir) + u"g513.dat";
}

}  // namespace kx52
