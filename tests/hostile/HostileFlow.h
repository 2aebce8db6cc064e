// Running the whole tool on a folder, as the headless runner does, and the
// checks every hostile case shares: no crash, no partial file, the host's file
// and the settings file either complete and correct or untouched, and a clear
// message where the tool refuses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/BatchRun.h"

namespace hostile {

namespace fs = std::filesystem;

// The tool's refusals (the confirmation boxes of the construction).
inline constexpr std::u16string_view kNoLine = u"線分が選択されていませんので作図出来ません";
inline constexpr std::u16string_view kNotFinite = u"寸法の計算が出来ませんので作図出来ません";
inline constexpr std::u16string_view kTextTypeMissing = u"寸法値の文字種類を指定して下さい";

// The host's file of an ordinary run, as UTF-16 lines (CR LF after each): a
// picked dimension extension line, the current attributes and points 1 to 4.
std::u16string HostText();
// HostText in the encodings the host writes.
std::string HostAnsi();
std::string HostUtf8();  // with the byte-order mark

// Settings that pass the validation (text type 0, the current one), in the
// layout the tool saves; `edits` replaces lines by number (1-based).
std::string SettingsFile(const std::vector<std::pair<int, std::u16string>>& edits = {});

// Outcomes, as kx52-batch reports them.
inline constexpr int kDrawn = kx52::kBatchDrawn;
inline constexpr int kSaveFailed = kx52::kBatchFailed;
inline constexpr int kStopped = kx52::kBatchInvalid;  // a check of the dialog failed
inline constexpr int kRefused = kx52::kBatchRefused;
inline constexpr int kNoExchangeFile = kx52::kBatchNoExchangeFile;  // not started by the host
// The start of the message of a JWC_TEMP.TXT that is there but cannot be read.
inline constexpr std::u16string_view kUnreadableExchangeFile =
    u"外部変形の受け渡しファイル JWC_TEMP.TXT を指定したフォルダから読み込めません。";

struct RunResult {
  int exit = kSaveFailed;                // kx52-batch's exit code
  std::vector<std::u16string> messages;  // message boxes, in order
};

// The run of kx52-batch. With `pickTextType` the first text type is selected
// before OK, as a user would on a run without a settings file.
RunResult RunTool(const fs::path& dir, bool pickTextType = false);

// Bytes of a file, or nullopt when it is no regular file.
std::optional<std::string> FileBytes(const fs::path& p);

// Names in `dir` that the tool left behind (temporary files of a save).
std::vector<std::string> Leftovers(const fs::path& dir, const std::vector<std::string>& expected);

// Empty when `bytes` is a well-formed answer: the byte-order mark exactly when
// `utf8`, CR LF-ended records, no NUL, no non-finite number, valid UTF-8.
std::string CheckAnswer(std::string_view bytes, bool utf8);

// Empty when `bytes` is a complete settings file: the byte-order mark, 34
// CR LF-ended lines, valid UTF-8.
std::string CheckSettings(std::string_view bytes);

// The whole file as lines, from a complete settings file.
std::vector<std::u16string> SettingsLines(std::string_view bytes);

}  // namespace hostile
