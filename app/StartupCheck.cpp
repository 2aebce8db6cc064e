#include "app/StartupCheck.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace kx52 {
namespace {

// Something stands at that path, whatever it is: a file, a folder, a link
// whose target is gone.
bool AnythingAt(std::u16string_view path) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(std::filesystem::path(path), ec);
  return !ec && status.type() != std::filesystem::file_type::not_found;
}

// The full path for the user: a runner given a relative folder says where.
std::u16string FullPath(const std::u16string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path), ec);
  return ec ? path : full.u16string();
}

}  // namespace

std::u16string ExchangeFileStartupMessage(std::u16string_view exeDir) {
  const std::u16string path = std::u16string(exeDir) + u"JWC_TEMP.TXT";
  constexpr std::u16string_view kMissing =
      u"外部変形の受け渡しファイル JWC_TEMP.TXT がプログラムのフォルダに見つかりません。";
  constexpr std::u16string_view kUnreadable =
      u"外部変形の受け渡しファイル JWC_TEMP.TXT をプログラムのフォルダから読み込めません。";
  constexpr std::u16string_view kEmpty =
      u"外部変形の受け渡しファイル JWC_TEMP.TXT がプログラムのフォルダにありますが、空です。";
  std::u16string what;
  // A regular file first: opening a FIFO to read would wait for a writer.
  if (!platform::FileExists(path)) {
    what = AnythingAt(path) ? kUnreadable : kMissing;
  } else {
    // One byte tells readable and not empty; the reader reads the rest, and a
    // selection of a million entities is not read twice.
    platform::InputFile in(path);
    char first = 0;
    if (!in.IsOpen()) {
      what = kUnreadable;
    } else if (in.Read(&first, 1) == 0) {
      what = in.Failed() ? kUnreadable : kEmpty;
    } else {
      return {};
    }
  }
  return what + u"\n" + FullPath(path) + u"\n" +
         u"このプログラムは Jw_cad の［その他］－［外部変形］から kx52.bat を選んで起動して下さい。";
}

}  // namespace kx52
