// The dialog's settings as the construction sees them, read once from the
// controls when it starts.
#pragma once

#include <string>
#include <string_view>

struct DimSettings {
  int StartMark = 0;          // 0 line arrow, 1..11 point-marker code
  int EndMark = 0;
  double MarkScale = 1.0;     // scale of point markers
  double ArrowLength = 3.0;   // paper mm
  double ArrowAngle = 15.0;   // degrees
  int TextType = 0;           // 0 the host's current text type, 1..10 text type n
  std::u16string Prefix;      // empty when it holds nothing but spaces
  std::u16string Suffix;
  int Precision = 3;          // decimals, 0..8
  int Rounding = 2;           // 0 truncate, 1 round up, 2 half up
  int ZeroDisplay = 0;        // 0 strip trailing zeros, 1 keep them
  int ValueUnit = 0;          // 0 mm, 1 m
  bool Comma = false;         // group by three
  bool AddUnit = false;       // append "mm" or "ｍ"
  bool FullWidth = false;     // full-width number
  bool AsDimension = false;   // one dimension entity instead of line + text
  double TextGap = 0.5;       // paper mm
  double ExtGap = 2.0;
  double ExtOver = 2.0;
  double ReverseOver = 2.0;
};

// A prefix or suffix as the value text takes it: a text of nothing but spaces
// and control characters counts as empty; any other text is kept exactly as
// typed.
std::u16string AffixText(std::u16string_view text);
