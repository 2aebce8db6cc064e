// What decides that two paths name one file or folder, and that two names in
// one folder name one entry: pure comparisons, shared by every platform's
// file operations and tested on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// What the file system knows an entry by, whatever path reached it: the
// device (POSIX st_dev; Windows the volume's serial number) and the entry's
// index on it (st_ino; the file index).
struct FileIdentity {
  enum class Kind { File, Folder, Other };
  Kind kind = Kind::Other;
  std::uint64_t device = 0;
  std::uint64_t index = 0;
};

// One entry: the same index on the same device. An index alone repeats on
// every device (two file systems each have their inode 12).
constexpr bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
  return a.kind == b.kind && a.device == b.device && a.index == b.index;
}

// Both found, both of `kind`, and one entry.
constexpr bool SameEntry(FileIdentity::Kind kind, const std::optional<FileIdentity>& a,
                         const std::optional<FileIdentity>& b) {
  return a && b && a->kind == kind && SameIdentity(*a, *b);
}

// True when `a` and `b`, the last parts of two paths into one folder, name one
// entry. ASCII letters match in either case everywhere: NTFS and FAT ignore
// it, and so does a Windows share or a USB stick mounted on POSIX, where the
// runner may well work on the host's own folder; other characters match only
// themselves (the tool's own names are ASCII). `windowsSpelling`: trailing
// dots and spaces are dropped first, as Windows drops them from any path
// ("g513.dat." is g513.dat there), and the name ends at a ':' (what follows
// names a stream of the file).
constexpr bool SameEntryName(std::u16string_view a, std::u16string_view b, bool windowsSpelling) {
  if (windowsSpelling) {
    for (std::u16string_view* s : {&a, &b}) {
      *s = s->substr(0, s->find(u':'));
      while (!s->empty() && (s->back() == u'.' || s->back() == u' ')) s->remove_suffix(1);
    }
  }
  if (a.size() != b.size() || a.empty()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace platform
