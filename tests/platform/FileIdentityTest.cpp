// The pure comparisons behind SameFile and NamesEntry (FileIdentity.h).
#include <gtest/gtest.h>

#include <string>

#include "platform/FileIdentity.h"

namespace {

using platform::FileIdentity;
using Kind = FileIdentity::Kind;

// One entry is the same index on the same device, of the same kind.
TEST(FileIdentity, SameIndexOnTheSameDevice) {
  // The fields are the kind, the device and the index. The rows change one of them at a time,
  // except the one that swaps device and index, which a comparison of their sum would take for the
  // same entry. The rows with 1ull << 32 added would match if either number were cut to 32 bits.
  const FileIdentity a{Kind::File, 2049, 12};
  const struct {
    const char* name;
    FileIdentity other;
    bool same;
  } rows[] = {
      {"itself", a, true},
      {"the same index on another device", {Kind::File, 2050, 12}, false},
      {"another index on the same device", {Kind::File, 2049, 13}, false},
      {"a device that is the other's index", {Kind::File, 12, 2049}, false},
      {"the same numbers as a folder", {Kind::Folder, 2049, 12}, false},
      {"devices that differ above 32 bits", {Kind::File, 2049 + (1ull << 32), 12}, false},
      {"indexes that differ above 32 bits", {Kind::File, 2049, 12 + (1ull << 32)}, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::SameIdentity(a, row.other), row.same) << row.name;
    EXPECT_EQ(platform::SameIdentity(row.other, a), row.same) << row.name << ", the other way round";
  }
}

// Both rule sets ignore the case of ASCII letters. With the Windows rules, trailing dots and
// spaces and anything from a colon on do not count either, so "g513.dat . ." names g513.dat. A
// leading space still counts, and an empty name matches nothing, not even another empty one.
TEST(FileIdentity, SameEntryName) {
  const struct {
    std::u16string_view a, b;
    bool posix, windows;
  } rows[] = {
      {u"g513.dat", u"g513.dat", true, true},
      {u"G513.DAT", u"g513.dat", true, true},
      {u"jwc_temp.txt", u"JWC_TEMP.TXT", true, true},
      {u"g513.dat.", u"g513.dat", false, true},
      {u"g513.dat . .", u"g513.dat", false, true},
      {u"g513.dat:x", u"g513.dat", false, true},
      {u"g513.dat::$DATA", u"g513.dat", false, true},
      {u"g513.dat.svg", u"g513.dat", false, false},
      {u"g513.da", u"g513.dat", false, false},
      {u" g513.dat", u"g513.dat", false, false},
      {u"g513\u2024dat", u"g513.dat", false, false},    // a one-dot leader is no full stop
      {u"\uFF47513.dat", u"g513.dat", false, false},    // a full-width g
      {u"\u00C4.txt", u"\u00E4.txt", false, false},     // case beyond ASCII counts
      {u"", u"", false, false},
      {u".", u"", false, false},
  };
  for (const auto& row : rows) {
    // Serves only as a label in failure messages. Each unit is cut to its low byte, so the row
    // with U+2024 is reported as "g513$dat".
    const std::string name(row.a.begin(), row.a.end());
    EXPECT_EQ(platform::SameEntryName(row.a, row.b, false), row.posix) << name;
    EXPECT_EQ(platform::SameEntryName(row.b, row.a, false), row.posix) << name << ", the other way round";
    EXPECT_EQ(platform::SameEntryName(row.a, row.b, true), row.windows) << name << ", Windows";
  }
}

}  // namespace
