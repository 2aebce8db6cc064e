// kx52-busyhold: holds files open the way a virus scanner or the search
// indexer does, to test saving through a busy file.
//
//   kx52-busyhold none|read MS FOLDER FILE...
//
// Opens every FILE for reading, sharing nothing ("none") or only reading
// ("read"), prints "held" and then waits until a save into FOLDER has begun
// (the tool's temporary file .kx52-*.tmp appears there; FOLDER "-" does not
// wait). It then keeps the files for MS milliseconds more (MS "-": until a
// line or the end comes on standard input), closes them, prints "released"
// and exits with 0. Exit 2: a file could not be opened; 3: no save began
// within 60 s.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

bool SaveBegun(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE h = ::FindFirstFileW((folder + L"\\.kx52-*.tmp").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::FindClose(h);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fputs("usage: kx52-busyhold none|read MS FOLDER FILE...\n", stderr);
    return 2;
  }
  const DWORD share = std::wcscmp(argv[1], L"read") == 0 ? FILE_SHARE_READ : 0;
  const bool untilTold = std::wcscmp(argv[2], L"-") == 0;
  const DWORD ms = untilTold ? 0 : static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  const std::wstring folder = argv[3];
  std::vector<HANDLE> held;
  for (int i = 4; i < argc; ++i) {
    HANDLE h = ::CreateFileW(argv[i], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      std::fprintf(stderr, "kx52-busyhold: cannot open %ls (error %lu)\n", argv[i], ::GetLastError());
      return 2;
    }
    held.push_back(h);
  }
  std::puts("held");
  std::fflush(stdout);
  if (folder != L"-") {
    int waited = 0;
    while (!SaveBegun(folder)) {
      if (waited >= 60000) return 3;
      ::Sleep(5);
      waited += 5;
    }
  }
  if (untilTold) {
    char line[16];
    std::fgets(line, sizeof line, stdin);
  } else {
    ::Sleep(ms);
  }
  for (HANDLE h : held) ::CloseHandle(h);
  std::puts("released");
  std::fflush(stdout);
  return 0;
}
