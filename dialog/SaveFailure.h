// The texts shown when the files of an OK could not all be saved: each file's
// full name, and for one not saved the system's reason, so that the user can
// tell a busy or protected file from a full disk, and knows what the host
// will find.
#pragma once

#include <span>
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

// One file of the save and what became of it.
struct SavedFile {
  std::u16string_view name;     // the full name
  bool written = false;
  std::u16string_view failure;  // when not written: the system's reason
};

// One line per file: first each file not written (SaveFailureMessage), then
// each written ("… は保存しました。"), each group in order.
inline std::u16string SaveReport(std::span<const SavedFile> files) {
  std::u16string text;
  for (const bool written : {false, true}) {
    for (const SavedFile& f : files) {
      if (f.written != written) continue;
      if (!text.empty()) text += u'\n';
      text += written ? std::u16string(f.name) + u" は保存しました。" : SaveFailureMessage(f.name, f.failure);
    }
  }
  return text;
}

// Under the report, about the box's buttons.
inline constexpr std::u16string_view kSaveRetryQuestion =
    u"［再試行］で、保存できなかったファイルをもう一度保存します。"
    u"［キャンセル］で、それらを元のままにして終了します。";

// The exchange file `file` is no longer the one the dialog read: another
// window of the host has started the tool in the same folder and written its
// own request. The answer is not written over it; `settings` (the settings
// file's full name) says whether it was saved before that was found.
inline std::u16string ExchangeChangedMessage(std::u16string_view file, std::u16string_view settings,
                                             bool settingsWritten) {
  std::u16string text(file);
  text += u" は、このダイアログを開いた後に書き換えられました"
          u"（別の Jw_cad が同じフォルダの kx52 を起動したときなど）。"
          u"その内容を上書きしないよう、寸法は書き込みませんでした。\n";
  text += settings;
  text += settingsWritten ? u" は保存しました。" : u" も元のままです。";
  text += u"\n作図するには、Jw_cad で外部変形をやり直して下さい。";
  return text;
}

}  // namespace kx52
