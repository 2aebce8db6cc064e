/*
 * Builds the input files of a tool run, runs the tool in a folder and checks the bytes it leaves
 * behind. A test writes the host and settings texts into a scratch folder, passes that folder to
 * RunTool, then reads the files back and hands them to the checks. A run is reduced to an exit
 * code and its messages, whether it goes through the batch runner or drives the form itself. The
 * checks return an empty string for success and otherwise the first fault found, so a failed
 * expectation prints its own reason.
 */
#include "tests/hostile/HostileFlow.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "dialog/ExeDir.h"
#include "dialog/MemoryControls.h"
#include "dialog/SettingsLayout.h"
#include "dialog/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace hostile {

// Tests edit this text by searching for exact pieces such as "z3", "cn3" or "hp2 100 0", so a
// changed record here can make their replacements miss.
std::u16string HostText() {
  return u"hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
         u"hcw 1 1.5 2 2.5 3 3.5 4 5 7 10\r\n"
         u"hch 1 1.5 2 2.5 3 3.5 4 5 7 10\r\n"
         u"hcd 0 0 0 0.25 0.5 0.5 0.5 0.5 1 1\r\n"
         u"lg0\r\n"
         u"ly0\r\n"
         u"lc2\r\n"
         u"lt1\r\n"
         u"lw1\r\n"
         u"cn\"$<ＭＳ ゴシック>\r\n"
         u"cn3\r\n"
         u"z3\r\n"
         u"0 0 0 100\r\n"
         u"hp1 0 0\r\n"
         u"hp2 100 0\r\n"
         u"hp3 50 120\r\n"
         u"hp4 50 125\r\n";
}

std::string HostAnsi() { return platform::Utf16ToAnsi(HostText()); }

std::string HostUtf8() { return "\xEF\xBB\xBF" + platform::EncodeUtf8(HostText()); }

std::string SettingsFile(const std::vector<std::pair<int, std::u16string>>& edits) {
  // The dialog's design-time values with the window top at 60 and text type
  // 0 (the host's current one), then the drawing state of HostText.
  std::vector<std::u16string> lines;
  for (std::size_t i = 0; i < kx52::kSettingsLinesRead; ++i) lines.push_back(kx52::SettingDefault(i));
  lines[1] = u"60";
  lines[4] = u"0";
  for (const char16_t* recorded :
       {u"0", u"100", u"0", u"100", u"0", u"0", u"0", u"100", u"100", u"0", u"50", u"120"}) {
    lines.push_back(recorded);
  }
  for (const auto& [line, text] : edits) lines.at(static_cast<std::size_t>(line - 1)) = text;
  std::u16string all;
  for (const auto& l : lines) all += l + u"\r\n";
  return "\xEF\xBB\xBF" + platform::EncodeUtf8(all);
}

namespace {

std::vector<std::u16string> MessagesOf(const kx52::EventLog& log) {
  std::vector<std::u16string> out;
  for (const auto& e : log) {
    if (e.kind == kx52::FormEvent::Kind::Message) out.push_back(e.text);
  }
  return out;
}

// kx52::RunBatch with a user's pick of the text type before OK.
RunResult RunPickingTextType(const std::u16string& dir) {
  kx52::MemoryForm form;
  TForm1 tool(form.Controls(), kx52::WithTrailingDelimiter(dir));
  tool.FormShow();
  // Only an empty selection is filled in; a type already chosen when the form is shown stays.
  if (form.ComboBox3.ItemIndex() < 0) form.ComboBox3.SetItemIndex(0);
  tool.Button1Click();
  const bool confirmed = form.Window.CloseRequested();
  tool.FormClose();
  RunResult r;
  // Collected after FormClose, so that messages logged while closing are included. An outcome
  // matched by no branch below keeps the default exit, kSaveFailed.
  r.messages = MessagesOf(form.Log);
  if (!confirmed) {
    r.exit = kStopped;
  } else if (tool.LastOutcome == GaibuOutcome::Drawn) {
    r.exit = kDrawn;
  } else if (tool.LastOutcome == GaibuOutcome::Refused) {
    r.exit = kRefused;
  }
  return r;
}

}  // namespace

RunResult RunTool(const fs::path& dir, bool pickTextType) {
  const std::u16string folder = platform::DecodeUtf8(dir.string());
  if (pickTextType) return RunPickingTextType(folder);
  kx52::BatchResult b = kx52::RunBatch(folder);
  return RunResult{b.exitCode, MessagesOf(b.log)};
}

std::optional<std::string> FileBytes(const fs::path& p) {
  std::error_code ec;
  // symlink_status does not follow links, so even a link to a regular file gives nullopt, and a
  // FIFO is never opened, which could block.
  if (!fs::is_regular_file(fs::symlink_status(p, ec))) return std::nullopt;
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<std::string> Leftovers(const fs::path& dir, const std::vector<std::string>& expected) {
  std::vector<std::string> extra;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields no entries instead of throwing.
  // Subfolders are listed by name but not entered.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) extra.push_back(name);
  }
  return extra;
}

namespace {

// An ill-formed sequence that decoding replaces or drops no longer matches after encoding again.
bool ValidUtf8(std::string_view bytes) { return platform::EncodeUtf8(platform::DecodeUtf8(bytes)) == bytes; }

}  // namespace

std::string CheckAnswer(std::string_view bytes, bool utf8) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if ((bytes.substr(0, 3) == kBom) != utf8) return utf8 ? "no byte-order mark" : "a byte-order mark in an ANSI answer";
  if (utf8) {
    bytes.remove_prefix(3);
    if (!ValidUtf8(bytes)) return "invalid UTF-8";
  }
  // This also guarantees that the search for CR LF in the loop below succeeds; an empty answer
  // already fails here.
  if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return "the last record has no CR LF";
  if (bytes.find('\0') != std::string_view::npos) return "a NUL byte";
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    std::string_view line = bytes.substr(start, end - start);
    // The line ends at the first CR LF, so any break left in it is stray: "a\r\r\n" leaves "a\r".
    if (line.find_first_of("\r\n") != std::string_view::npos) return "a bare line break inside a record";
    // Numbers are whole blank-separated tokens; a non-finite one would be INF or NAN.
    std::size_t t = 0;
    while (t < line.size()) {
      std::size_t e = line.find(' ', t);
      if (e == std::string_view::npos) e = line.size();
      std::string_view token = line.substr(t, e - t);
      // Whole tokens are compared, so "hp1 INF 0" fails while a word such as "INFO" passes.
      if (token == "INF" || token == "-INF" || token == "NAN") return "a non-finite number in: " + std::string(line);
      t = e + 1;
    }
    start = end + 2;
  }
  return {};
}

std::string CheckSettings(std::string_view bytes) {
  if (bytes.substr(0, 3) != "\xEF\xBB\xBF") return "no byte-order mark";
  bytes.remove_prefix(3);
  if (!ValidUtf8(bytes)) return "invalid UTF-8";
  std::size_t lines = 0, start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // Checked per line, unlike in CheckAnswer, so a file with nothing after the mark gets through
    // the loop and fails on its count of 0.
    if (end == std::string_view::npos) return "the last line has no CR LF";
    if (bytes.substr(start, end - start).find_first_of("\r\n") != std::string_view::npos) return "a bare line break";
    ++lines;
    start = end + 2;
  }
  if (lines != 34) return std::to_string(lines) + " lines instead of 34";
  return {};
}

std::vector<std::u16string> SettingsLines(std::string_view bytes) {
  std::vector<std::u16string> lines;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::u16string text = platform::DecodeUtf8(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u"\r\n", start);
    // An unended last line is kept: "a\r\nb" gives "a" and "b", while a final CR LF adds no empty
    // line.
    if (end == std::u16string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace hostile
