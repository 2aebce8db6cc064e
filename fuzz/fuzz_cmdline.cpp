// The command line of kx52-batch (RunBatchCommandLine) on arbitrary arguments.
//
// The input is the argument list: arguments separated by NUL bytes, UTF-8 (or,
// with the first byte odd, raw UTF-16 code units). The folder /d holds an
// ordinary host file and valid settings, so that "/d" as DIR runs the whole
// job; any other folder has no host's file.
//
// The options and their values are taken from the runner's own usage text
// (its --help), and the exit codes from its own table, so that an option or
// a code added later is covered as it comes. What must hold:
// - the exit code is one of the table's;
// - a code whose meaning says "nothing read or written" comes with a
//   message on standard error, nothing on standard output, and no file
//   operation at all;
// - arguments that the usage rules out (an unknown option, an option
//   without its value, no folder or more than one) end with such a code
//   before --help or anything else;
// - --help first prints the usage and touches no file; any other failure
//   prints a message;
// - --svg leaves the host's file and the settings as they were (unless it
//   is told to write its picture over one of them).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "runner/BatchCommandLine.h"
#include "runner/BatchRun.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/RunFlow.h"
#include "platform/Encoding.h"
#include "platform/MemoryFiles.h"

namespace {

[[noreturn]] void Broken(const std::string& what, const std::vector<std::u16string>& args) {
  std::string shown;
  for (const auto& a : args) shown += " \"" + fuzzcheck::Show(a) + "\"";
  std::fprintf(stderr, "INVARIANT BROKEN: %s\n  arguments:%s\n", what.c_str(), shown.c_str());
  std::abort();
}

struct Grammar {
  std::set<std::u16string> flags;       // options on their own
  std::set<std::u16string> withValue;   // options followed by a value
  std::set<int> codes;                  // every documented exit code
  std::set<int> untouched;              // codes that promise no file read or written
  std::string usage;                    // the usage lines, as --help starts
};

// The usage lines ("usage: kx52-batch [--verbose] DIR", "  kx52-batch --svg
// OUT.svg DIR", ...): every token starting with "--" is an option; one
// followed by a metavariable (a token starting with a capital other than the
// folder's DIR) takes a value.
Grammar ReadGrammar() {
  Grammar g;
  std::string out, err;
  kx52::RunBatchCommandLine({u"--help"}, out, err);
  g.usage = out.substr(0, out.find("\n\n") + 1);
  std::vector<std::string> tokens;
  std::string token;
  for (char c : g.usage) {
    if (c == ' ' || c == '\n' || c == '|') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else if (c != '[' && c != ']') {
      token += c;
    }
  }
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].starts_with("--")) continue;
    const std::u16string name = platform::DecodeUtf8(tokens[i]);
    const bool value = i + 1 < tokens.size() && tokens[i + 1] != "DIR" && tokens[i + 1][0] >= 'A' &&
                       tokens[i + 1][0] <= 'Z';
    (value ? g.withValue : g.flags).insert(name);
  }
  // The short forms, which the usage does not list.
  g.flags.insert({u"-h", u"-v"});
  for (const kx52::BatchExitCode& e : kx52::BatchExitCodes()) {
    g.codes.insert(e.Code);
    if (e.Meaning.find("nothing read or written") != std::string_view::npos) g.untouched.insert(e.Code);
  }
  if (g.withValue.count(u"--svg") == 0 || g.flags.count(u"--help") == 0 ||
      g.untouched.count(kx52::kBatchUsage) == 0) {
    std::fprintf(stderr, "fuzz_cmdline: the usage text or the exit codes no longer say what this target reads\n");
    std::abort();
  }
  return g;
}

const Grammar& TheGrammar() {
  static const Grammar g = ReadGrammar();
  return g;
}

enum class Expect { Usage, Help, Run, Unknown };

// What the usage says of `args`: a usage error, the help, a run, or (an
// option's value that only the runner can judge) unknown.
Expect Judge(const std::vector<std::u16string>& args, const Grammar& g, std::u16string& svg) {
  std::size_t folders = 0;
  bool emptyFolder = false, judgedValue = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    if (g.withValue.count(a)) {
      if (i + 1 >= args.size()) return Expect::Usage;
      if (a == u"--svg") {
        if (args[i + 1].empty()) return Expect::Usage;  // no picture to write
        svg = args[i + 1];
      } else {
        judgedValue = true;
      }
      ++i;
    } else if (a == u"--help" || a == u"-h") {
      // A value judged before it (a placement that is no point) may end the run first.
      return judgedValue ? Expect::Unknown : Expect::Help;
    } else if (g.flags.count(a)) {
    } else if (a.starts_with(u"-")) {
      return Expect::Usage;
    } else {
      ++folders;
      emptyFolder = emptyFolder || a.empty();
    }
  }
  if (folders != 1 || emptyFolder) return Expect::Usage;
  return judgedValue ? Expect::Unknown : Expect::Run;
}

std::vector<std::u16string> Arguments(std::string_view bytes, bool rawUtf16) {
  std::vector<std::u16string> args;
  if (bytes.empty()) return args;
  std::size_t start = 0;
  while (true) {
    // A NUL code unit ends an argument (a NUL pair in raw UTF-16).
    std::size_t end = start;
    if (rawUtf16) {
      while (end + 1 < bytes.size() && (bytes[end] != 0 || bytes[end + 1] != 0)) end += 2;
      if (end + 1 >= bytes.size()) end = bytes.size();
    } else {
      end = bytes.find('\0', start);
      if (end == std::string_view::npos) end = bytes.size();
    }
    args.push_back(fuzzcheck::TextFrom(bytes.substr(start, end - start), rawUtf16));
    if (end >= bytes.size()) break;
    start = end + (rawUtf16 ? 2 : 1);
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Grammar& g = TheGrammar();
  fuzzcheck::Bytes in{data, size};
  const bool rawUtf16 = in.Byte() & 1;
  const std::vector<std::u16string> args = Arguments(in.Rest(), rawUtf16);

  fuzzfiles::FreshFolder(u"");
  const std::string host = fuzzflow::OrdinaryHost(), settings = fuzzflow::OrdinarySettings();
  fuzzfiles::Write(u"/d/JWC_TEMP.TXT", host);
  fuzzfiles::Write(u"/d/g513.dat", settings);

  std::u16string svg;  // the picture's file, when --svg names one
  const Expect expect = Judge(args, g, svg);
  const std::size_t before = platform::memfs::Operations();
  std::string out, err;
  const int code = kx52::RunBatchCommandLine(args, out, err);
  const bool touched = platform::memfs::Operations() != before;

  if (!g.codes.count(code)) Broken("exit code " + std::to_string(code) + " is not documented", args);
  if (g.untouched.count(code)) {
    if (touched) Broken("exit code " + std::to_string(code) + " after a file operation", args);
    if (err.empty() || err.back() != '\n') Broken("a wrong argument without a message", args);
    if (!out.empty()) Broken("a wrong argument printed to standard output", args);
  }
  switch (expect) {
    case Expect::Usage:
      if (!g.untouched.count(code)) Broken("arguments the usage rules out ran with exit code " + std::to_string(code), args);
      break;
    case Expect::Help:
      if (code != kx52::kBatchDrawn || !out.starts_with(g.usage) || touched) Broken("--help did not just print the help", args);
      break;
    case Expect::Run:
      if (g.untouched.count(code)) Broken("arguments the usage allows ended as wrong", args);
      break;
    case Expect::Unknown: break;
  }
  if (code != kx52::kBatchDrawn && err.empty()) Broken("a failure without a message", args);
  // --svg writes only its picture, never over the folder's files, even when
  // it is given one of their names.
  if (!svg.empty() && (fuzzfiles::Read(u"/d/JWC_TEMP.TXT") != host || fuzzfiles::Read(u"/d/g513.dat") != settings)) {
    Broken("--svg changed the folder's files", args);
  }
  return 0;
}
