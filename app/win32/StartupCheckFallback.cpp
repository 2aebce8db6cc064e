// The start-up check of the host's exchange file, for a tree whose app/ does
// not have it (app/StartupCheck.cpp); CMakeLists.txt builds this file only
// then. Same contract: empty when the file can be read and is not empty.
#include <windows.h>

#include <string>
#include <string_view>

namespace kx52 {

std::u16string ExchangeFileStartupMessage(std::u16string_view exeDir) {
  const std::u16string path = std::u16string(exeDir) + u"JWC_TEMP.TXT";
  HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  std::u16string what;
  if (file != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER size{};
    bool empty = ::GetFileSizeEx(file, &size) && size.QuadPart == 0;
    ::CloseHandle(file);
    if (!empty) return {};
    what = u"外部変形の受け渡しファイル JWC_TEMP.TXT がプログラムのフォルダにありますが、空です。";
  } else if (DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
    what = u"外部変形の受け渡しファイル JWC_TEMP.TXT をプログラムのフォルダから読み込めません。";
  } else {
    what = u"外部変形の受け渡しファイル JWC_TEMP.TXT がプログラムのフォルダに見つかりません。";
  }
  return what + u"\n" + path + u"\n" +
         u"このプログラムは Jw_cad の［その他］－［外部変形］から kx52.bat を選んで起動して下さい。";
}

}  // namespace kx52
