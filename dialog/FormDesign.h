// The design-time description of the one window, as data.
//
// This table is the single source of the dialog's layout and initial values:
// MemoryControls builds its in-memory controls from it, the Win32 window
// creates its native controls from it, and the layout test checks both.
// Positions are pixels at 96 dpi, relative to the parent panel.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "dialog/Controls.h"

namespace kx52::design {

enum class ControlKind {
  Panel,
  Button,
  Memo,        // multi-line text
  ComboBox,    // drop-down list with a fixed list (csDropDownList)
  Edit,
  CheckBox,
  RadioGroup,
  Label,
};

// The controls of the list in Controls.h, by name and kind, with the role and
// the dialog's label the list gives each: the design names its rows for them
// through these, the compiler checks the rest.
struct ListedControl {
  std::string_view Name;
  ControlKind Kind;
  std::string_view Role;
  std::u16string_view Label;
};

namespace listed {
#define KX52_LISTED_CONTROL(Kind, Name, Role, Label) \
  inline constexpr ListedControl Name{#Name, ControlKind::Kind, #Role, Label};
KX52_FORM_CONTROLS(KX52_LISTED_CONTROL)
#undef KX52_LISTED_CONTROL
}  // namespace listed

#define KX52_LISTED_ENTRY(Kind, Name, ...) listed::Name,
inline constexpr std::array kListedControls = {KX52_FORM_CONTROLS(KX52_LISTED_ENTRY)};
#undef KX52_LISTED_ENTRY

enum class Align { None, Client, Bottom };
enum class TextAlign { Left, Center };

// Colours in the Windows COLORREF layout 0x00BBGGRR.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}
constexpr std::uint32_t kColorMoneyGreen = Rgb(192, 220, 192);  // clMoneyGreen
constexpr std::uint32_t kColorMemo = 16051131;                 // Rgb(187, 235, 244)
// The control keeps its parent's colour (or the system's for edit-type controls).
constexpr std::uint32_t kColorDefault = 0xFFFFFFFFu;

struct FontDesign {
  std::u16string_view Name;  // empty: the form's font
  int Height = 0;            // character height in pixels
  bool ShiftJisCharset = false;
};

struct ControlDesign {
  std::string_view Name = {};    // designer name
  ControlKind Kind = ControlKind::Label;
  std::string_view Parent = {};  // "Form1", "Panel1" or "Panel2"
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int TabOrder = -1;        // focus order within the parent, -1 for none
  bool TabStop = false;
  std::u16string_view Caption = {};  // caption, or the design-time text of an edit box
  // Combo and radio items; for Memo1 its lines.
  std::span<const std::u16string_view> Items = {};
  int ItemIndex = -1;       // -1 for none
  int MaxLength = 0;        // edit boxes; 0 = unlimited
  bool ImeOff = false;      // input method closed while the control has focus
  Align Alignment = Align::None;              // docking
  TextAlign TextAlignment = TextAlign::Left;  // labels
  std::uint32_t Color = kColorDefault;
  FontDesign Font = {};
  int Columns = 1;          // radio groups
  bool ReadOnly = false;    // Memo1
  bool VerticalScrollBar = false;
  bool WordWrap = true;
  bool WantReturns = true;
  bool IsDefault = false;   // Button1: Enter
  bool IsCancel = false;    // Button2: Escape
};

struct WindowDesign {
  std::u16string_view Caption;  // also the application title
  int ClientWidth, ClientHeight;
  std::uint32_t Color;
  FontDesign Font;
  // Single fixed border; system menu and minimise box, no maximise box. The
  // window scales these 96-DPI sizes to its monitor's DPI.
  bool Sizeable, MaximizeBox, MinimizeBox;
  int DesignLeft, DesignTop;  // replaced by the settings file's position when shown
};

const WindowDesign& Form1Design();

// Panels first (Panel1, Panel2), then every control and label of the panels.
std::span<const ControlDesign> FormDesign();

// nullptr when there is no control of that name.
const ControlDesign* FindControlDesign(std::string_view name);

// The item lists by themselves.
std::span<const std::u16string_view> EndMarkItems();    // 12 items, index = marker code
std::span<const std::u16string_view> PrecisionItems();  // 9 items, index = decimals
std::span<const std::u16string_view> RoundingItems();   // 3 items
std::span<const std::u16string_view> HelpLines();       // Memo1, 32 lines

}  // namespace kx52::design
