#include "dialog/SaveAtOk.h"

#include <cstddef>
#include <span>

#include "dialog/ExeDir.h"
#include "dialog/SaveFailure.h"
#include "dialog/Unit1.h"
#include "platform/Platform.h"

namespace kx52 {
namespace {

struct Item {
  std::u16string_view name;
  std::string_view bytes;
  bool* written = nullptr;  // saved.Answer or saved.Settings
  std::u16string failure;
};

}  // namespace

void SaveOkFiles(TWindow& window, const OkFiles& files, OkSaved& saved) {
  Item items[2];
  std::size_t count = 0;
  if (files.answer) items[count++] = {files.exchange, *files.answer, &saved.Answer, {}};
  if (files.settingsBytes) items[count++] = {files.settings, *files.settingsBytes, &saved.Settings, {}};
  const std::span<Item> all(items, count);
  for (;;) {
    // Until the answer is in it, the exchange file must be the request that
    // was read; after a refusal too, which then writes nothing either.
    std::u16string reason;
    const ExchangeState state =
        saved.Answer ? ExchangeState::Same : CheckExchange(files.exchange, files.seen, reason);
    if (state == ExchangeState::Changed) {
      saved.ExchangeChanged = true;
      window.ShowMessage(ExchangeChangedMessage(files.exchange, files.settings, saved.Settings),
                         MessageIcon::Warning);
      return;
    }
    platform::FileReplacement batch[2];
    Item* of[2] = {};
    std::size_t n = 0;
    for (Item& item : all) {
      if (*item.written) continue;
      if (item.written == &saved.Answer && state == ExchangeState::Unknown) {
        item.failure = reason;  // not looked at, not written
        continue;
      }
      batch[n] = {item.name, item.bytes};
      of[n++] = &item;
    }
    if (n > 0) platform::ReplaceFilesAtomic({batch, n});
    for (std::size_t i = 0; i < n; ++i) {
      *of[i]->written = batch[i].replaced;
      if (!batch[i].replaced) of[i]->failure = batch[i].failure;
    }
    SavedFile report[2];
    bool unsaved = false;
    for (std::size_t i = 0; i < count; ++i) {
      report[i] = {items[i].name, *items[i].written, items[i].failure};
      unsaved = unsaved || !*items[i].written;
    }
    if (!unsaved) return;
    if (!window.AskRetry(SaveReport({report, count}), kSaveRetryQuestion)) return;
  }
}

}  // namespace kx52

void TForm1::SaveAnswerAndSettings() {
  DatFileSaved = false;
  const std::optional<std::string> settings = DatFileBytes();
  kx52::OkSaved saved;
  try {
    // Both files in one replacement, each atomic on its own; what could not
    // be saved is offered again (SaveAtOk.h).
    const std::u16string answerFile = kx52::ExchangeFilePath(ExeDir);
    const kx52::OkFiles files{answerFile, Answer ? &*Answer : nullptr, DatFile, settings ? &*settings : nullptr, Seen};
    kx52::SaveOkFiles(Window, files, saved);
  } catch (...) {
    // Out of memory: whatever was not replaced stays as it was.
  }
  if (saved.Answer) LastOutcome = GaibuOutcome::Drawn;
  if (saved.ExchangeChanged) LastOutcome = GaibuOutcome::Changed;
  DatFileSaved = saved.Settings;
  Answer.reset();
}
