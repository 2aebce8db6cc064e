// The value text of the dimension and its text type.
#include <cmath>

#include "dimension/Construction.h"
#include "exchange/DimLength.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

std::u16string AffixText(std::u16string_view text) {
  if (RemoveSpaces(text).empty()) return {};
  return std::u16string(text);
}

namespace kx52 {
namespace {

const TJwwMojisyu& TextType(const TJGdata& jg, Integer n) {
  if (n < 1 || n >= static_cast<Integer>(jg.Mojisyu.size())) n = 1;
  return jg.Mojisyu[static_cast<std::size_t>(n)];
}

}  // namespace

DimValueText PlanValueText(const TJGdata& jg, const DimSettings& ds, double length,
                           const NumberFormat& valueFormat) {
  DimValueText v;

  // Text type: a numbered type, or the host's current one.
  if (ds.TextType != 0) {
    v.Mjs = NumberedTextType(ds.TextType);
    const TJwwMojisyu& m = TextType(jg, v.Mjs);
    v.W = m.W, v.H = m.H, v.D = m.D, v.C = m.C;
  } else if (jg.CurMjs == 0) {
    v.Mjs = 0;
    v.W = jg.CurMjsW, v.H = jg.CurMjsH, v.D = jg.CurMjsD, v.C = jg.CurMjsC;
  } else {
    v.Mjs = NumberedTextType(jg.CurMjs);
    const TJwwMojisyu& m = TextType(jg, v.Mjs);
    v.W = m.W, v.H = m.H, v.D = m.D, v.C = m.C;
  }

  // The number. The dialog only offers 0 to 8 decimals.
  const int digits = ds.Precision < 0 ? 0 : (ds.Precision > 8 ? 8 : ds.Precision);
  double value = SnapLength(length);
  if (ds.ValueUnit == 1) value = value / 1000;
  value = RoundDigits(digits, ds.Rounding, value);
  // The user's separators: the value is read on the drawing.
  std::u16string number =
      ds.Comma ? FormatGrouped(digits, value, valueFormat) : FormatFixed(digits, value, valueFormat);
  if (ds.ZeroDisplay == 0) number = StripTrailingZeros(number, valueFormat.decimalSeparator);
  if (ds.FullWidth) number = ToFullWidth(number);

  // Prefix, unit and suffix keep their own characters.
  v.Text = AffixText(ds.Prefix) + number;
  if (ds.AddUnit) v.Text += ds.ValueUnit == 0 ? u"mm" : u"ｍ";
  v.Text += AffixText(ds.Suffix);

  v.PaperWidth = EstimateTextWidth(v.Text, v.W, v.D);
  return v;
}

NumberFormat UserNumberFormat() { return {platform::DecimalSeparator(), platform::ThousandSeparator()}; }

}  // namespace kx52
