// The save at OK: the host's answer JWC_TEMP.TXT and the settings g513.dat in
// one replacement, each file atomic on its own. Before the answer is written,
// the exchange file must still be the request the dialog read; a file that
// could not be saved is offered again in the standard 再試行 / キャンセル box,
// which loops until every file is saved or the user cancels (the dialog stays
// open behind it, disabled, as a CAD program's "file in use" box keeps the
// drawing). Nothing is ever half written: a file is either as it was or new.
#pragma once

#include <string>
#include <string_view>

#include "dialog/Controls.h"
#include "dialog/ExchangeCheck.h"

namespace kx52 {

struct OkFiles {
  std::u16string_view exchange;                 // JWC_TEMP.TXT's full name
  const std::string* answer = nullptr;          // its new bytes; none after a refusal
  std::u16string_view settings;                 // g513.dat's full name
  const std::string* settingsBytes = nullptr;   // none when they could not be made
  ExchangeSeen seen;                            // the exchange file as it was read
};

// What the save did; filled as it goes, so that it holds even when memory ran out.
struct OkSaved {
  bool Answer = false;           // JWC_TEMP.TXT holds the answer
  bool Settings = false;         // g513.dat holds the settings
  bool ExchangeChanged = false;  // JWC_TEMP.TXT was another file: nothing written after that was found
};

// Saves `files`, asking `window` after every attempt that left a file
// unsaved; a retry writes only what is still unsaved, after the exchange
// check again while the answer is. A changed exchange file is reported in a
// box with the warning icon and ends the save. May throw std::bad_alloc.
void SaveOkFiles(TWindow& window, const OkFiles& files, OkSaved& saved);

}  // namespace kx52
