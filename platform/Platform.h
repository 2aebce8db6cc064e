// The thin layer between kx52 and the operating system.
//
// Everything that differs between Windows and POSIX lives behind this header.
// On Windows, Platform_win32.cpp holds the executable's path, the Escape key
// and the failure reasons; Files_win32.cpp the files (InputFile_win32.cpp the
// reading); CodePage_win32.cpp the code pages and the separators. On POSIX,
// Platform_posix.cpp holds the executable's path, the code pages, the Escape
// key and the separators; Files_posix.cpp the files (InputFile.cpp the
// reading), or MemoryFiles.cpp instead of both in the fuzzing builds that
// keep every file in memory. The second thread of a large file's read is in
// Thread.h (Thread_win32.cpp, Thread_posix.cpp). Nothing above
// this folder includes <windows.h> or POSIX headers. Paths are UTF-16, as the
// Windows API takes them; the POSIX side converts them to UTF-8.
//
// No function throws. Failures are reported by the return value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Full path of the running executable ("C:\\tools\\kx52.exe", "/opt/kx52/kx52-batch").
std::u16string ExecutablePath();

// The path delimiter of this platform: u'\\' on Windows, u'/' on POSIX.
char16_t PathDelimiter();

// True when `name` names an existing file (symbolic links followed to their
// target). False for an empty name, a folder or anything that cannot be examined.
bool FileExists(std::u16string_view name);

// True when `a` and `b` both name one existing file, however they are spelt
// (links followed, "." and "..", a hard link): writing to one would replace
// the other. False when either is missing or cannot be examined.
bool SameFile(std::u16string_view a, std::u16string_view b);

// True when something stands at `name`, whatever it is: a file, a folder, a
// symbolic link whose target is gone. False for an empty or malformed name.
bool AnythingAt(std::u16string_view name);

// `name` as a full path, a relative one taken from the current folder; as
// given when the system cannot tell.
std::u16string FullPath(std::u16string_view name);

// True when writing to `file` would write the entry `name` of the existing
// folder `folder`, whether that entry exists yet or not: the folder that
// `file` names (the current one when it names none) is `folder`, however
// either is spelt (SameIdentity of the two folders), and `file`'s last part is
// `name` as SameEntryName compares them. False when either folder is missing.
bool NamesEntry(std::u16string_view file, std::u16string_view folder, std::u16string_view name);
// One version of a file as the system describes it without reading it: which
// file it is, its size and the time of its last change. A rewrite in place or
// another file renamed over the name gives another stamp, unless it keeps the
// size and falls within one tick of the file system's clock (two seconds on
// FAT): FileDigest tells those apart.
struct FileStamp {
  std::uint64_t volume = 0;   // the device (POSIX) or the volume's serial number (Windows)
  std::uint64_t index = 0;    // the inode or the file index on it
  std::int64_t size = 0;
  std::int64_t modified = 0;  // in the system's units: ns since 1970 (POSIX), 100 ns since 1601 (Windows)
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `name`; needs no access to its contents, so a file
// that another program holds open without sharing has one. False for a
// missing file, a folder or a malformed name (LastFailureReason says why).
bool StampFile(std::u16string_view name, FileStamp& out);

// The digest of the whole file `name`, the same as InputFile::Digest after
// reading it to its end; opened as ReadFileBytes opens a file. False when it
// cannot be read (LastFailureReason says why).
bool FileDigest(std::u16string_view name, std::uint64_t& out);

// Deletes the file `name`. False for an empty name, a missing file, a folder,
// a protected or busy file, or a malformed path.
bool DeleteFile(std::u16string_view name);

// Reads the whole file. False (and `out` empty) when it cannot be opened or
// read, or when it is a folder. On Windows a file that another program holds
// open (a virus scanner, the search indexer) is tried again for about two
// seconds before the read fails.
bool ReadFileBytes(std::u16string_view name, std::string& out);

// Replaces the file `name` with exactly `bytes`, atomically: the bytes go to a
// temporary file in the same folder, which is flushed and then renamed over
// the target. On any failure the target is left exactly as it was and the
// temporary file is removed. A target that is a folder is a failure. On
// Windows a rename refused because another program holds the target open is
// tried again for about two seconds before the save fails.
bool ReplaceFileAtomic(std::u16string_view name, std::string_view bytes);

// One file of ReplaceFilesAtomic: the target and its new bytes (views: what
// they show must outlive the call), and what became of it.
struct FileReplacement {
  FileReplacement() = default;
  FileReplacement(std::u16string_view n, std::string_view b) : name(n), bytes(b) {}

  std::u16string_view name;
  std::string_view bytes;
  bool replaced = false;   // out: the target holds exactly `bytes`
  std::u16string failure;  // out: when not replaced, why, in LastFailureReason's words
};

// Replaces each of `files` as ReplaceFileAtomic does, each on its own: a
// failure leaves that target exactly as it was and its temporary file
// removed, and the others are replaced all the same. Every temporary file is
// written and flushed before the first rename, and a folder is flushed once
// after the renames in it (POSIX), so that two files saved together cost one
// folder flush. A crash between the steps leaves each target either as it was
// or complete, beside at most the hidden temporary files of those not yet
// renamed.
void ReplaceFilesAtomic(std::span<FileReplacement> files);

// Why the last failed ReadFileBytes, ReplaceFileAtomic or DeleteFile of this
// thread failed, or the open or read of an InputFile (InputFile::Failed), in
// the system's words (Windows: FormatMessageW, in the
// user's language; POSIX: strerror). Empty before any failure.
std::u16string LastFailureReason();

// The system's ANSI code page: Windows CP_ACP; on POSIX, CP932 (Shift-JIS),
// the code page of the host's usual installations.
// Undecodable bytes become U+FFFD (a lead byte whose pair does not map gives
// one U+FFFD and its second byte is read again on its own); characters the
// code page cannot hold are written as "?".
std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);

// The number of that code page: GetACP() on Windows, 932 on POSIX.
int AnsiCodePage();

// True while the Escape key is held down (asynchronous key state). Always
// false on POSIX, where no keyboard is attached to the tool.
bool EscapePressed();

// The user's decimal and thousands separators (POSIX: '.' and ',').
char16_t DecimalSeparator();
char16_t ThousandSeparator();

// Keep a crashing test or tool from waiting on a system error dialog.
void SuppressErrorDialogs();

// Fault injection for tests: the n-th low-level write from now on (1-based)
// fails as if the disk were full; 0 switches it off. Counts every write call
// that ReplaceFileAtomic makes. Not used by the product.
void InjectWriteFailure(int nthWrite);

// Crash injection for tests: ReplaceFilesAtomic (and so ReplaceFileAtomic)
// stops dead after its n-th step from now on (1-based; the steps are each
// temporary file written, then each rename, every temporary file being on the
// disk before the first rename), leaving the files as a crash at that moment
// would; 0 switches it off. Not used by the product.
void InjectStopAfterStep(int step);

// Test hook: `action` runs once, right before the n-th StampFile from now on
// (1-based), so that a test can change a file between two looks at it; 0
// switches it off. Not used by the product.
void InjectBeforeStamp(int nthStamp, void (*action)());

// Key injection for tests: from the n-th EscapePressed query from now on
// (1-based), the Escape key reads as held down, as a user's finger keeps it
// down; 0 releases it. Not used by the product.
void InjectEscapeDown(int fromNthQuery);

}  // namespace platform
