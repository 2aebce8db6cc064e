// kx52-batch --explain over generated exchange files: each value it says the
// run took comes with the line that holds that value, whichever of repeated
// records the reader keeps, and "the default" or "none" only when no record
// of its kind was taken.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "runner/Explain.h"

namespace {

// Checks the run explanation against random exchange files whose contents are known in full. Make
// turns each drawn pair of integers into a record, and Explained writes the list out, reads it
// back and returns the explanation text. The property then matches that text: a line number named
// there leads through On back to the record that must hold the value, and a default or "none" is
// accepted only when Has finds no such record. This relies on list index plus 2 being the line
// number, and on inDimension being filled in before any check.
enum Kind { Scales, ShortScales, LayerGroup, GroupName, TextType, Font, Line, Msg, DimText, Point, ShortPoint, kKinds };

constexpr int kPointNumbers[] = {0, 1, 2, 3, 4, 5, 99, 100};
constexpr const char* kPointSuffixes[] = {"", "-", "ln", "ci", "ch"};

// One generated record; its values are unique to its line (`at`, from 2).
struct Record {
  Kind kind;
  int number = 0;   // group, text type or point number
  std::string text;
  int at = 0;
  bool inDimension = false;  // a line after "msg" is the dimension's own
  int Value(int i = 0) const { return at * 10 + i; }
};

Record Make(int kind, int p, int at) {
  Record r{static_cast<Kind>(kind), 0, {}, at, false};
  const std::string v = std::to_string(r.Value());
  switch (r.kind) {
    case Scales:
      r.text = "hs";
      // All sixteen scales are equal, so the check holds whichever layer group is current.
      for (int k = 0; k < 16; ++k) r.text += " " + v;
      break;
    case ShortScales: r.text = "hs " + v; break;
    case LayerGroup:
      r.number = p % 16;
      r.text = "lg" + std::string(1, "0123456789abcdef"[r.number]);
      break;
    case GroupName: r.text = "lgn" + v; break;
    case TextType:
      r.number = p % 13 - 1;  // -1 to 11: one past each end of 0 to 10
      r.text = "cn" + std::to_string(r.number);
      // Only the width varies; 3, 0.5 and 4 are spelled out in the property's pattern and must
      // change together with it.
      if (r.number == 0) r.text += " " + v + " 3 0.5 4";
      break;
    case Font: r.text = "cn\"$<f" + v + ">"; break;
    case Line:
      for (int i = 1; i <= 4; ++i) r.text += (i > 1 ? " " : "") + std::to_string(r.Value(i));
      break;
    case Msg: r.text = "msg"; break;
    case DimText: r.text = "cs 0 0 1 0 \"" + v; break;
    case Point:
      r.number = kPointNumbers[p % 8];
      // p = 10 gives number 2 (10 % 8) and suffix "-" (10 / 8 = 1), so the text starts "hp2-".
      r.text = "hp" + std::to_string(r.number) + kPointSuffixes[(p / 8) % 5] + " " + std::to_string(r.Value(1)) + " " +
               std::to_string(r.Value(2));
      break;
    // One coordinate is too few. Being a kind of its own, it leaves "none" as the expected answer
    // for its point.
    case ShortPoint:
      r.number = 2 + p % 3;
      r.text = "hp" + std::to_string(r.number) + " " + v;
      break;
    case kKinds: break;
  }
  return r;
}

// The record on line `n` of the file ("hq" is line 1), when it is of `kind`.
const Record* On(const std::vector<Record>& file, const std::string& n, Kind kind) {
  const std::size_t i = std::stoul(n);
  // The test for i < 2 comes first because i is unsigned and i - 2 would wrap.
  if (i < 2 || i - 2 >= file.size() || file[i - 2].kind != kind) return nullptr;
  return &file[i - 2];
}

bool Has(const std::vector<Record>& file, Kind kind, std::optional<int> number = std::nullopt) {
  for (const Record& r : file) {
    // Lines inside a dimension do not count, so a file with no others must report no picked line.
    if (r.kind == kind && (!number || r.number == *number) && !(kind == Line && r.inDimension)) return true;
  }
  return false;
}

std::string Explained(const std::vector<Record>& file) {
  std::string bytes = "\xEF\xBB\xBFhq\r\n";
  for (const Record& r : file) bytes += r.text + "\r\n";
  static const auto path = testutil::ScratchDir("app-explain-property") / "JWC_TEMP.TXT";
  testutil::WriteBytes(path, bytes);
  TJGdata model;
  kx52::RunExplanation explain;
  model.OpenTempFile(path.u16string(), 64, ReadThreads::One, &explain);
  return platform::EncodeUtf8(explain.Text());
}

std::string Num(int v) { return std::to_string(v); }

}  // namespace

RC_GTEST_PROP(ExplainProperty, EachValueTakenNamesTheLineThatHoldsIt, ()) {
  // The upper bounds are exclusive, so kKinds is never drawn. An empty list is possible and leaves
  // "hq" alone, which exercises the defaults.
  const auto drawn = *rc::gen::container<std::vector<std::pair<int, int>>>(
      rc::gen::pair(rc::gen::inRange(0, static_cast<int>(kKinds)), rc::gen::inRange(0, 1000)));
  std::vector<Record> file;
  bool dimension = false;
  for (const auto& [kind, p] : drawn) {
    file.push_back(Make(kind, p, static_cast<int>(file.size()) + 2));
    Record& r = file.back();
    // A dimension is open from "msg" to its value text (any entity but a line ends it).
    r.inDimension = dimension;
    // The flag changes only after the record has stored it: in msg, line, cs, line the first line
    // belongs to the dimension and the second can be picked.
    if (r.kind == Msg) dimension = true;
    if (r.kind == DimText) dimension = false;
  }
  const std::string text = Explained(file);
  RC_LOG() << text;
  // The matches point into text, and each search overwrites them.
  std::smatch m;

  static const std::regex group(
      "\n  current layer group (\\d+) \\((?:line (\\d+)|no lg record: the default)\\), its scale (\\S+) "
      "\\((?:line (\\d+)|no hs record: the default)\\)\n");
  RC_ASSERT(std::regex_search(text, m, group));
  if (m[2].matched) {
    const Record* r = On(file, m[2], LayerGroup);
    RC_ASSERT(r && Num(r->number) == m[1].str());
  } else {
    RC_ASSERT(!Has(file, LayerGroup) && m[1] == "0");
  }
  if (m[4].matched) {
    const Record* r = On(file, m[4], Scales);
    RC_ASSERT(r && Num(r->Value()) == m[3].str());
  } else {
    // A ShortScales record may still be present: the default scale 1 must stand despite it.
    RC_ASSERT(!Has(file, Scales) && m[3] == "1");
  }

  static const std::regex type(
      "\n  current text type (-?\\d+)(?:: free size, width (\\S+), height 3, spacing 0.5, colour 4|: none of 1 to 10, "
      "taken as text type (\\d+))? \\((?:line (\\d+)|no cn record: the default)\\)\n");
  RC_ASSERT(std::regex_search(text, m, type));
  const int number = std::stoi(m[1]);
  RC_ASSERT(m[2].matched == (number == 0));
  RC_ASSERT(m[3].matched == (number < 0 || number > 10));
  if (m[3].matched) RC_ASSERT(m[3] == "1");
  if (m[4].matched) {
    const Record* r = On(file, m[4], TextType);
    RC_ASSERT(r && r->number == number);
    if (number == 0) RC_ASSERT(Num(r->Value()) == m[2].str());
  } else {
    RC_ASSERT(!Has(file, TextType) && number == 1);
  }

  // The number may be followed by ";" when the explanation adds a remark about several lines.
  static const std::regex picked("\n  picked line(?: (\\S+) (\\S+) (\\S+) (\\S+) \\(line (\\d+)[;)]|: none)");
  RC_ASSERT(std::regex_search(text, m, picked));
  if (m[5].matched) {
    const Record* r = On(file, m[5], Line);
    RC_ASSERT(r && !r->inDimension);
    for (int i = 1; i <= 4; ++i) RC_ASSERT(Num(r->Value(i)) == m[static_cast<std::size_t>(i)].str());
  } else {
    RC_ASSERT(!Has(file, Line));
  }

  for (int k = 2; k <= 4; ++k) {
    const std::regex point("\n  point " + Num(k) + "(?: (\\S+) (\\S+) \\(line (\\d+)\\)|: none \\(no hp" + Num(k) +
                           " record\\))\n");
    RC_ASSERT(std::regex_search(text, m, point));
    if (m[3].matched) {
      const Record* r = On(file, m[3], Point);
      RC_ASSERT(r && r->number == k && Num(r->Value(1)) == m[1].str() && Num(r->Value(2)) == m[2].str());
    } else {
      // Suffixed points count too, while numbers such as 1 or 100 must not stand in for point k.
      RC_ASSERT(!Has(file, Point, k));
    }
  }
}
