// exchange_bench: the read and write of a large exchange file.
//
//   exchange_bench generate FILE [ENTITIES]  writes a CP932 exchange file
//   exchange_bench read FILE [one]           times OpenTempFile (on one thread)
//   exchange_bench write FILE OUT            times S_EntAllp + SaveTempFile
//
// Each mode runs in its own process, so that scripts/bench can take the
// peak resident memory of the read alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::u16string Path(const char* p) { return std::filesystem::path(p).u16string(); }

// Mostly four-number lines; every tenth entity is preceded by an attribute
// record, every seventh is a text record with Japanese text.
int Generate(const char* file, long entities) {
  std::FILE* f = std::fopen(file, "wb");
  if (!f) return 1;
  const std::string text = platform::Utf16ToAnsi(u"日本語の寸法テキスト");
  std::fputs("hq\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\ncn1\r\n", f);
  static const char* const kAttr[] = {"lc2", "lc3", "lt2", "lg1", "ly5", "z3", "lc1", "lt1", "lg0", "ly0"};
  char buf[160];
  unsigned x = 1;
  auto next = [&x] {
    x = x * 1103515245u + 12345u;
    return static_cast<double>((x >> 4) % 100000000u) / 10000.0 - 5000.0;
  };
  for (long i = 0; i < entities; ++i) {
    if (i % 10 == 0) {
      std::fputs(kAttr[(i / 10) % 10], f);
      std::fputs("\r\n", f);
    }
    if (i % 7 == 0) {
      std::snprintf(buf, sizeof buf, "ch %.6f %.6f 10 0 \"", next(), next());
      std::fputs(buf, f);
      std::fwrite(text.data(), 1, text.size(), f);
      std::snprintf(buf, sizeof buf, "%ld\r\n", i);
      std::fputs(buf, f);
    } else {
      std::snprintf(buf, sizeof buf, "%.6f %.6f %.6f %.6f\r\n", next(), next(), next(), next());
      std::fputs(buf, f);
    }
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

int Read(const char* file, ReadThreads threads) {
  TJGdata m;
  const auto t0 = Clock::now();
  m.OpenTempFile(Path(file), kReadChunk, threads);
  const double s = Seconds(t0);
  std::printf("read %.3f s, %d entities (%d lines, %d texts)\n", s, m.EntN, m.EntLineN, m.EntTextN);
  return m.EntN > 0 ? 0 : 1;
}

int Write(const char* file, const char* out) {
  TJGdata m;
  m.OpenTempFile(Path(file));
  m.S_Init();
  const auto t0 = Clock::now();
  m.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  const double emit = Seconds(t0);
  const auto t1 = Clock::now();
  const bool ok = m.SaveTempFile(Path(out));
  const double save = Seconds(t1);
  std::printf("write %.3f s (S_EntAllp %.3f s, SaveTempFile %.3f s), %d records\n", emit + save, emit, save,
              m.t_MemN);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc >= 3) return Generate(argv[2], argc > 3 ? std::atol(argv[3]) : 1000000);
  if (mode == "read" && argc == 3) return Read(argv[2], ReadThreads::Auto);
  if (mode == "read" && argc == 4 && std::string(argv[3]) == "one") return Read(argv[2], ReadThreads::One);
  if (mode == "write" && argc == 4) return Write(argv[2], argv[3]);
  std::fprintf(stderr, "usage: exchange_bench generate FILE [ENTITIES] | read FILE [one] | write FILE OUT\n");
  return 2;
}
