#include "dialog/StartupCheck.h"

#include <string>

#include "dialog/ExeDir.h"
#include "platform/InputFile.h"
#include "platform/Platform.h"

namespace kx52 {
namespace {

enum class Problem {
  Missing,     // nothing at the path
  NoFile,      // something that is no file: a folder, a link whose target is gone
  Unreadable,  // a file that cannot be opened or read: the system says why
  Empty,
};

std::u16string Message(std::u16string_view exeDir, StartedAs who, Problem problem, std::u16string_view reason) {
  // The window looks in its own folder; the runner in the folder it was given.
  const std::u16string folder = who == StartedAs::Window ? u"プログラムのフォルダ" : u"指定したフォルダ";
  std::u16string text = u"外部変形の受け渡しファイル JWC_TEMP.TXT ";
  switch (problem) {
    case Problem::Missing: text += u"が" + folder + u"に見つかりません。"; break;
    case Problem::NoFile:
    case Problem::Unreadable: text += u"を" + folder + u"から読み込めません。"; break;
    case Problem::Empty: text += u"が" + folder + u"にありますが、空です。"; break;
  }
  // A runner given a relative folder says where.
  text += u"\n" + platform::FullPath(ExchangeFilePath(exeDir)) + u"\n";
  if (problem == Problem::NoFile) text += u"ファイルではありません（フォルダ、リンク先のないリンクなど）。\n";
  if (problem == Problem::Unreadable && !reason.empty()) text += std::u16string(reason) + u"\n";
  if (who == StartedAs::Runner) {
    text += u"kx52-batch には、外部変形の受け渡しファイル JWC_TEMP.TXT（空でないもの）と、"
            u"必要なら設定ファイル g513.dat を置いたフォルダを指定して下さい"
            u"（書き方は docs/exchange-file.md と docs/settings.md）。";
  } else if (problem == Problem::Missing) {
    // Only a missing file says that the host did not start the tool; a file
    // that is there but cannot be read was written by the host, which did.
    text += u"このプログラムは Jw_cad の［その他］－［外部変形］から kx52.bat を選んで起動して下さい。";
  }
  while (text.ends_with(u'\n')) text.pop_back();
  return text;
}

}  // namespace

std::u16string ExchangeFileStartupMessage(std::u16string_view exeDir, StartedAs who) {
  const std::u16string path = ExchangeFilePath(exeDir);
  // A regular file first: opening a FIFO to read would wait for a writer.
  if (!platform::FileExists(path)) {
    return Message(exeDir, who, platform::AnythingAt(path) ? Problem::NoFile : Problem::Missing, {});
  }
  // One byte tells readable and not empty; the reader reads the rest, and a
  // selection of a million entities is not read twice.
  platform::InputFile in(path);
  char first = 0;
  if (in.IsOpen() && in.Read(&first, 1) == 1) return {};
  const bool empty = in.IsOpen() && !in.Failed();
  return Message(exeDir, who, empty ? Problem::Empty : Problem::Unreadable,
                 empty ? std::u16string() : platform::LastFailureReason());
}

std::u16string ExchangeFileReadMessage(std::u16string_view exeDir, StartedAs who, std::u16string_view reason) {
  return Message(exeDir, who, Problem::Unreadable, reason);
}

}  // namespace kx52
