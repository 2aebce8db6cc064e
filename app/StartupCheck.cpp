#include "app/StartupCheck.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/ExeDir.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace kx52 {
namespace {

// Something stands at that path, whatever it is: a file, a folder, a link
// whose target is gone.
// A name the system cannot spell (a lone UTF-16 surrogate) names nothing.
bool AnythingAt(std::u16string_view path) {
  try {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(std::filesystem::path(path), ec);
    return !ec && status.type() != std::filesystem::file_type::not_found;
  } catch (const std::exception&) {
    return false;
  }
}

// The full path for the user: a runner given a relative folder says where.
std::u16string FullPath(const std::u16string& path) {
  try {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path), ec);
    return ec ? path : full.u16string();
  } catch (const std::exception&) {
    return path;  // not convertible to the system's spelling: as given
  }
}

}  // namespace

std::u16string ExchangeFileStartupMessage(std::u16string_view exeDir, StartedAs who) {
  const std::u16string path = ExchangeFilePath(exeDir);
  enum class Problem { Missing, Unreadable, Empty } problem = Problem::Missing;
  // A regular file first: opening a FIFO to read would wait for a writer.
  if (!platform::FileExists(path)) {
    problem = AnythingAt(path) ? Problem::Unreadable : Problem::Missing;
  } else {
    // One byte tells readable and not empty; the reader reads the rest, and a
    // selection of a million entities is not read twice.
    platform::InputFile in(path);
    char first = 0;
    if (!in.IsOpen()) {
      problem = Problem::Unreadable;
    } else if (in.Read(&first, 1) == 0) {
      problem = in.Failed() ? Problem::Unreadable : Problem::Empty;
    } else {
      return {};
    }
  }
  // The window looks in its own folder; the runner in the folder it was given.
  const std::u16string folder = who == StartedAs::Window ? u"プログラムのフォルダ" : u"指定したフォルダ";
  std::u16string text = u"外部変形の受け渡しファイル JWC_TEMP.TXT ";
  switch (problem) {
    case Problem::Missing: text += u"が" + folder + u"に見つかりません。"; break;
    case Problem::Unreadable: text += u"を" + folder + u"から読み込めません。"; break;
    case Problem::Empty: text += u"が" + folder + u"にありますが、空です。"; break;
  }
  text += u"\n" + FullPath(path) + u"\n";
  if (who == StartedAs::Window) {
    text += u"このプログラムは Jw_cad の［その他］－［外部変形］から kx52.bat を選んで起動して下さい。";
  } else {
    text += u"kx52-batch には、外部変形の受け渡しファイル JWC_TEMP.TXT（空でないもの）と、"
            u"必要なら設定ファイル g513.dat を置いたフォルダを指定して下さい"
            u"（書き方は docs/exchange-file.md と docs/settings.md）。";
  }
  return text;
}

}  // namespace kx52
