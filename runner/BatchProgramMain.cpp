// The program kx52-batch: its entry point, around RunBatchCommandLine
// (BatchCommandLine.cpp), which does the work and is tested without a process.
//
// kx52-batch DIR is the tool's job without a window.
// It runs the same TForm1 code as kx52.exe, with the in-memory controls, as
// if the tool had been started from DIR and the user had pressed OK without
// touching the dialog. `kx52-batch --help` explains the rest.
#include <cstdio>
#include <string>
#include <vector>

#include "runner/BatchCommandLine.h"
#include "runner/BatchRun.h"
#include "platform/Encoding.h"
#include "platform/Platform.h"

namespace {

int Run(const std::vector<std::u16string>& args) {
  std::string out;
  std::string err;
  int code = kx52::kBatchFailed;
  try {
    code = kx52::RunBatchCommandLine(args, out, err);
  } catch (...) {
    err += "kx52-batch: out of memory\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return code;
}

}  // namespace

#ifdef _WIN32
// The wide command line keeps folder names that the ANSI code page cannot hold.
int wmain(int argc, wchar_t** argv) {
  platform::SuppressErrorDialogs();
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  }
  return Run(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(platform::DecodeUtf8(argv[i]));
  return Run(args);
}
#endif
