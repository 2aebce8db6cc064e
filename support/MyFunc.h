// Small stateless routines shared by the dialog, the settings file, the
// dimension construction and the exchange reader and writer: number texts,
// formats, rounding, full-width conversion, text slicing and plane geometry.
//
// Texts are UTF-16; a "character" is one UTF-16 code unit. Positions are
// 0-based, -1 means absent. No routine throws: bad input gives a neutral result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The numbers rely on the x87 extended type (64-bit mantissa) for rounding,
// number parsing and every tolerance comparison.
static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "kx52 needs long double to be the 80-bit x87 extended type");

// ---- Number format ------------------------------------------------------------

// Separators used when numbers are formatted; parsing always takes '.'. The
// default is the one of every number the tool writes into a record or the
// settings file; only the dimension's value text takes the user's separators,
// which the caller passes (support/ knows nothing of the user's settings).
struct NumberFormat {
  char16_t decimalSeparator = u'.';
  char16_t thousandSeparator = u',';
};

// ---- Parsing and integer texts (Conversions.cpp) -----------------------------

std::u16string FlagToStr(bool flag);                   // "1" / "0"
int32_t StrToIntSafe(std::u16string_view text);        // 0 for anything not an integer
std::u16string IntToText(int32_t value);
double StrToFloatSafe(std::u16string_view text);       // 0 for anything not a number
// Whether a text the two readers above take as 0 is a zero as written: digits
// all 0, with a sign, point, exponent or hexadecimal mark around them; false
// for a text that is no number at all.
bool WrittenZero(std::u16string_view text);
double StrToFloatSafe(std::string_view text);          // the same for ASCII bytes
// The plain decimal number ([sign] digits [. digits], 1 to 19 digits) that
// `text` starts with: the bytes it takes, 0 when there is none, and in `value`
// exactly what StrToFloatSafe gives for those bytes alone. For readers that
// find a number's end while they read it.
std::size_t PlainDecimalPrefix(std::string_view text, double& value);
void SwapFloat(double& a, double& b);
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// ---- Number texts (FloatText.cpp) --------------------------------------------

// 15 significant digits, never grouped.
std::u16string FloatToText(double value, const NumberFormat& fmt = {});
// A text that StrToFloatSafe reads back as exactly `value`, the shortest
// where it can ("." and an exponent where that is shorter): a coordinate as
// the runner's --text-at takes it.
std::u16string ShortestText(double value);
// "%.Nf": N decimals, no grouping.
std::u16string FormatFixed(int digits, double value, const NumberFormat& fmt = {});
// "%.Nn": N decimals, the integer digits grouped by three.
std::u16string FormatGrouped(int digits, double value, const NumberFormat& fmt = {});

// ---- Rounding of the value (Rounding.cpp) ------------------------------------

double RoundDigits(int digits, int mode, double value);  // mode 0 truncate, 1 up, else half up
// Trailing zeros after the decimal separator the number was formatted with.
std::u16string StripTrailingZeros(std::u16string_view text, char16_t decimalSeparator = u'.');

// ---- Pixels at a DPI (Rounding.cpp) -------------------------------------------

// The DPI that the window's and the page's 96-DPI layout tables are drawn for.
inline constexpr int kDesignDpi = 96;
// `pixels` of the 96-DPI design at `dpi`, rounded half away from zero as
// Windows rounds (MulDiv).
int ScalePixels(int pixels, int dpi);

// ---- Full width (FullWidth.cpp) ----------------------------------------------

std::u16string ToFullWidth(std::u16string_view text);

// ---- Text (TextRoutines.cpp) -------------------------------------------------

double EstimateTextWidth(std::u16string_view text, double charWidth, double charSpacing);
int TextLength(std::u16string_view text);
std::u16string CharAt(std::u16string_view text, int index);
int TextPos(std::u16string_view part, std::u16string_view text);
std::u16string TextFrom(std::u16string_view text, int index);
std::u16string TextMid(std::u16string_view text, int index, int count);
std::u16string RemoveSpaces(std::u16string_view text);
bool IsHalfWidth(std::u16string_view text);
int SurrogateKind(std::u16string_view text);  // 1 high, 2 low, 0 other
// How many code units of `text` a cut after at most `units` of them keeps
// when a character of two units (a surrogate pair) stays whole: `units`, or
// one less where the cut would fall inside a pair, or the whole text.
std::size_t WholeCharsPrefix(std::u16string_view text, std::size_t units);

// ---- Files and keyboard through the platform layer (SystemWrappers.cpp) -----

bool FileExistsSafe(std::u16string_view name);
bool DeleteFileSafe(std::u16string_view name);
bool EscapePressed();

// ---- Plane geometry (Geometry.cpp; sin, cos, atan2 from Trig.cpp) -----------
// Degree/radian conversions here use pi to 15 digits, 3.14159265358979.

void RotatePoint(double px, double py, double cx, double cy, double angle, double& x, double& y);
double VectorAngle(double dx, double dy);     // radians in [0, 6.28318530717958)
double VectorAngleDeg(double dx, double dy);  // degrees in [0, 360)
double NormalizeAngle(double angle);          // degrees in [0, 360), snapped to 0
double PointDistance(double x1, double y1, double x2, double y2);
bool NearlyEqual(double a, double b);         // |b - a| <= 1e-10

// ---- Tolerances --------------------------------------------------------------
// Each is the long double nearest its decimal value; comparisons with them are
// made wholly in long double.

// Coincidence and near-equality in the construction, the writer and the list builder.
inline constexpr long double kTol = 1e-10L;
// Coincident corners of a solid read from the exchange file.
inline constexpr long double kTolSolid = 1e-12L;
// A vector this short in both components has no direction.
inline constexpr long double kTolVector = 1e-14L;
