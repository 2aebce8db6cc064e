// kx52-batch DIR: the tool's job without a window.
//
// It runs the same TForm1 code as kx52.exe, with the in-memory controls, as
// if the tool had been started from DIR and the user had pressed OK without
// touching the dialog.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/BatchRun.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kUsage =
    "usage: kx52-batch [--verbose] DIR\n"
    "       kx52-batch --help\n";

constexpr std::string_view kHelp =
    "kx52-batch DIR runs the additional-dimension tool headless, exactly as if\n"
    "kx52.exe had been started from folder DIR and the user had pressed OK\n"
    "without touching the dialog. The same dialog logic runs, with in-memory\n"
    "controls instead of a window.\n"
    "\n"
    "  1. Start-up: reads DIR/JWC_TEMP.TXT (the host's exchange file), fills the\n"
    "     text-type list and restores the dialog from DIR/g513.dat (design-time\n"
    "     values when it is absent).\n"
    "  2. OK: the dialog's checks run in order; the first failing check prints\n"
    "     its message and the run ends with exit code 3. Nothing is written.\n"
    "     Without g513.dat no text type is selected, so a first run ends here.\n"
    "  3. Closing: the dimension is constructed. A refusal prints its message,\n"
    "     leaves JWC_TEMP.TXT untouched, still saves g513.dat and ends with\n"
    "     exit code 4. Otherwise JWC_TEMP.TXT is rewritten with the host's\n"
    "     records, g513.dat is saved and the exit code is 0.\n"
    "\n"
    "Messages go to standard error as UTF-8, one per line. --verbose also\n"
    "prints the status texts the window would show while it works.\n"
    "\n"
    "Exit codes: 0 drawn; 1 JWC_TEMP.TXT could not be written (or out of\n"
    "memory); 2 wrong arguments; 3 the dialog's checks stopped; 4 the\n"
    "construction refused.\n";

// The length is passed on because a string_view need not end in a NUL.
void Print(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

void PrintLine(std::u16string_view text) {
  Print(stderr, platform::EncodeUtf8(text));
  Print(stderr, "\n");
}

// Messages always, non-empty status texts with --verbose, in the order shown.
void PrintEvents(const kx52::EventLog& log, bool verbose) {
  for (const kx52::FormEvent& e : log) {
    if (e.kind == kx52::FormEvent::Kind::Message) PrintLine(e.text);
    if (e.kind == kx52::FormEvent::Kind::Status && verbose && !e.text.empty()) PrintLine(e.text);
  }
}

// Reads the arguments from left to right and acts at once on help or on an unknown option, so the
// first of these decides: "--help -x" prints the help and "-x --help" the usage error. The folder
// is only collected here; its count is checked after the loop.
int Run(const std::vector<std::u16string>& args) {
  bool verbose = false;
  std::vector<std::u16string> dirs;
  for (const std::u16string& a : args) {
    if (a == u"--help" || a == u"-h") {
      Print(stdout, kUsage);
      Print(stdout, "\n");
      Print(stdout, kHelp);
      // Help ends with the same code as a drawn dimension, so a calling script sees success.
      return kx52::kBatchDrawn;
    }
    if (a == u"--verbose" || a == u"-v") {
      verbose = true;
    } else if (a.starts_with(u"-")) {
      // A folder whose name begins with "-" is taken for an option; it has to be given as
      // "./-name".
      Print(stderr, kUsage);
      return kx52::kBatchUsage;
    } else {
      dirs.push_back(a);
    }
  }
  // Exactly one folder is accepted. An empty argument, such as a quoted unset variable in a
  // script, counts as wrong usage and never reaches RunBatch.
  if (dirs.size() != 1 || dirs[0].empty()) {
    Print(stderr, kUsage);
    return kx52::kBatchUsage;
  }

  const kx52::BatchResult result = kx52::RunBatch(dirs[0]);
  // The events go out before the failure text, so the failure stands last on standard error.
  PrintEvents(result.log, verbose);
  if (!result.failure.empty()) {
    Print(stderr, "kx52-batch: ");
    PrintLine(result.failure);
  }
  return result.exitCode;
}

// An exception that left main would end the process without one of the exit codes in kHelp.
// Whatever Run throws therefore becomes one line of text and kBatchFailed.
int GuardedRun(const std::vector<std::u16string>& args) {
  try {
    return Run(args);
  } catch (...) {
    Print(stderr, "kx52-batch: out of memory\n");
    return kx52::kBatchFailed;
  }
}

}  // namespace

#ifdef _WIN32
// The wide command line keeps folder names that the ANSI code page cannot hold.
int wmain(int argc, wchar_t** argv) {
  platform::SuppressErrorDialogs();
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    // On Windows wchar_t and char16_t are both 16 bits wide, so the UTF-16 units pass through
    // unchanged. The loop starts at 1 to leave out the program name.
    args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  }
  return GuardedRun(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  // The bytes are decoded as UTF-8 whatever locale is set.
  for (int i = 1; i < argc; ++i) args.push_back(platform::DecodeUtf8(argv[i]));
  return GuardedRun(args);
}
#endif
