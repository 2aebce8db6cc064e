// The native controls of the window, created from the design table, and the
// wrappers that TForm1 works on bound to them by control id.
#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/FormDesign.h"
#include "window/ControlIds.h"
#include "window/MainWindow.h"
#include "window/Screen.h"

namespace kx52::win32 {

namespace {

using design::ControlDesign;
using design::ControlKind;

constexpr int kDropDownRows = 8;  // items shown by an opened list

// Memo1: arrows scroll it, but Tab, Enter and Escape belong to the dialog
// (Tab passes over the help text; Enter and Escape press OK and Cancel).
LRESULT CALLBACK MemoSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR) {
  if (msg == WM_GETDLGCODE) {
    return ::DefSubclassProc(hwnd, msg, wp, lp) & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  }
  if (msg == WM_NCDESTROY) ::RemoveWindowSubclass(hwnd, MemoSubclass, id);
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

// Number fields: the input method is closed whenever the control gets the focus.
LRESULT CALLBACK ImeOffSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR) {
  if (msg == WM_SETFOCUS) {
    LRESULT result = ::DefSubclassProc(hwnd, msg, wp, lp);
    if (HIMC imc = ::ImmGetContext(hwnd)) {
      ::ImmSetOpenStatus(imc, FALSE);
      ::ImmReleaseContext(hwnd, imc);
    }
    return result;
  }
  if (msg == WM_NCDESTROY) ::RemoveWindowSubclass(hwnd, ImeOffSubclass, id);
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

// Window class, styles and initial text of a control of the design table.
struct NativeKind {
  const wchar_t* windowClass = L"STATIC";
  DWORD style = 0;
  DWORD exStyle = 0;
  std::wstring text;
};

NativeKind NativeKindOf(const ControlDesign& c) {
  NativeKind n{.text = Wide(c.Caption)};
  switch (c.Kind) {
    case ControlKind::Panel:
      n = {kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, std::move(n.text)};
      break;
    case ControlKind::Button:
      n = {L"BUTTON", static_cast<DWORD>(c.IsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, std::move(n.text)};
      break;
    case ControlKind::Memo:
      n = {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, {}};
      if (c.ReadOnly) n.style |= ES_READONLY;
      if (c.VerticalScrollBar) n.style |= WS_VSCROLL;
      if (!c.WordWrap) n.style |= ES_AUTOHSCROLL;
      if (c.WantReturns) n.style |= ES_WANTRETURN;
      for (std::size_t i = 0; i < c.Items.size(); ++i) {
        if (i > 0) n.text += L"\r\n";
        n.text += Wide(c.Items[i]);
      }
      break;
    case ControlKind::ComboBox:
      n = {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, {}};
      break;
    case ControlKind::Edit:
      n = {L"EDIT", ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, std::move(n.text)};
      break;
    case ControlKind::CheckBox:
      n = {L"BUTTON", BS_AUTOCHECKBOX, 0, std::move(n.text)};
      break;
    case ControlKind::RadioGroup:
      n = {kRadioGroupClass, 0, WS_EX_CONTROLPARENT, std::move(n.text)};
      break;
    case ControlKind::Label:
      n.style = c.TextAlignment == design::TextAlign::Center ? SS_CENTER : SS_LEFTNOWORDWRAP;
      break;
  }
  n.style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  // A radio group is entered through its buttons, never focused itself.
  if (c.TabStop && c.Kind != ControlKind::RadioGroup && c.Kind != ControlKind::Panel) n.style |= WS_TABSTOP;
  return n;
}

HFONT MakeFont(const design::FontDesign& f, int dpi) {
  std::wstring face = Wide(f.Name);
  return ::CreateFontW(-Scale(f.Height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       f.ShiftJisCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

}  // namespace

int MainWindow::Scaled(int designPixels) const { return Scale(designPixels, dpi_); }

// The control's rectangle in its parent at the window's DPI; each edge is
// scaled, so that neighbours stay neighbours.
RECT MainWindow::ScaledRect(const ControlDesign& c, int height) const {
  return RECT{Scaled(c.Left), Scaled(c.Top), Scaled(c.Left + c.Width), Scaled(c.Top + height)};
}

// The form's font and the controls' own fonts at the window's DPI, given to
// the controls that exist; the fonts they replace are deleted.
bool MainWindow::MakeFonts() {
  std::vector<HFONT> old = std::move(ownFonts_);
  if (formFont_ != nullptr) old.push_back(formFont_);
  ownFonts_.clear();
  formFont_ = MakeFont(design::Form1Design().Font, dpi_);
  bool made = formFont_ != nullptr;
  for (ControlRow& row : rows_) {
    row.Font = formFont_;
    if (row.Design->Font.Height > 0) {
      row.Font = ownFonts_.emplace_back(MakeFont(row.Design->Font, dpi_));
      made = made && row.Font != nullptr;
    }
    if (row.Handle != nullptr) ::SendMessageW(row.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(row.Font), FALSE);
  }
  for (const WinRadioGroup& group : radios_) {
    for (HWND button : group.Buttons) ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
  }
  for (HFONT font : old) ::DeleteObject(font);
  return made;
}

bool MainWindow::CreateControls() {
  auto controls = design::FormDesign();
  rows_.clear();
  for (std::size_t i = 0; i < controls.size(); ++i) rows_.push_back({.Design = &controls[i], .Id = ControlId(i)});
  if (!MakeFonts()) return false;

  // Children of one parent are created in their focus order (the dialog
  // manager tabs in creation order), then those without one, as designed.
  std::vector<std::size_t> order(controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto rank = [&](std::size_t i) {
    const ControlDesign& c = controls[i];
    int parentRank = c.Parent == "Form1" ? 0 : 1;
    return std::pair(parentRank, c.TabOrder < 0 ? 1 << 20 : c.TabOrder);
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });

  std::vector<std::pair<std::string_view, HWND>> parents = {{"Form1", window_.Handle}};
  for (std::size_t index : order) {
    ControlRow& row = rows_[index];
    auto parent = std::find_if(parents.begin(), parents.end(),
                               [&](const auto& p) { return p.first == row.Design->Parent; });
    if (parent == parents.end() || CreateControl(row, parent->second) == nullptr) return false;
    if (row.Design->Kind == ControlKind::Panel) parents.emplace_back(row.Design->Name, row.Handle);
  }

  // The controls that TForm1 works on, each given its window by control id.
  bool bound = true;
  ForEachControl(controls_, [&](std::string_view name, auto& wrapper) {
    const ControlRow* row = RowOf(ControlIdOf(name));
    if (row != nullptr) wrapper.Handle = row->Handle;
    bound = bound && row != nullptr;
  });
  if (!bound) return false;
  for (WinRadioGroup& group : radios_) {
    if (!CreateRadioButtons(*RowOf(::GetDlgCtrlID(group.Handle)), group)) return false;
  }
  return okButton_ != nullptr && cancelButton_ != nullptr;
}

HWND MainWindow::CreateControl(ControlRow& row, HWND parent) {
  const ControlDesign& c = *row.Design;
  NativeKind n = NativeKindOf(c);
  // A drop-down list is created with the height of its opened list; the
  // closed field is fitted to the designed height below.
  int height = c.Kind == ControlKind::ComboBox ? c.Height + kDropDownRows * c.Height : c.Height;
  RECT r = ScaledRect(c, height);
  HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.Id));
  row.Handle = ::CreateWindowExW(n.exStyle, n.windowClass, n.text.c_str(), n.style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, id, instance_, this);
  HWND hwnd = row.Handle;
  if (hwnd == nullptr) return nullptr;
  ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(row.Font), FALSE);
  if (c.ImeOff) ::SetWindowSubclass(hwnd, ImeOffSubclass, 1, 0);

  switch (c.Kind) {
    case ControlKind::Memo:
      ::SetWindowSubclass(hwnd, MemoSubclass, 1, 0);
      break;
    case ControlKind::ComboBox: {
      WinComboBox combo;
      combo.Handle = hwnd;
      for (std::u16string_view item : c.Items) combo.AddItem(item);
      combo.SetItemIndex(c.ItemIndex);
      ::SendMessageW(hwnd, CB_SETMINVISIBLE, kDropDownRows, 0);
      FitComboHeight(hwnd, Scaled(c.Height));
      break;
    }
    case ControlKind::Edit:
      if (c.MaxLength > 0) ::SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(c.MaxLength), 0);
      break;
    case ControlKind::Button:
      if (c.IsDefault) okButton_ = hwnd;
      if (c.IsCancel) cancelButton_ = hwnd;
      break;
    default:
      break;
  }
  return hwnd;
}

// Every control at its place for the window's DPI (after a change of DPI).
void MainWindow::PlaceControls() {
  for (const ControlRow& row : rows_) {
    const ControlDesign& c = *row.Design;
    bool combo = c.Kind == ControlKind::ComboBox;
    RECT r = ScaledRect(c, combo ? c.Height + kDropDownRows * c.Height : c.Height);
    ::SetWindowPos(row.Handle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (combo) FitComboHeight(row.Handle, Scaled(c.Height));
  }
  for (WinRadioGroup& group : radios_) {
    if (const ControlRow* row = RowOf(::GetDlgCtrlID(group.Handle))) ArrangeRadioButtons(group, *row->Design);
  }
}

bool MainWindow::CreateRadioButtons(const ControlRow& row, WinRadioGroup& group) {
  const ControlDesign& c = *row.Design;
  std::size_t designIndex = static_cast<std::size_t>(row.Design - design::FormDesign().data());
  for (std::size_t i = 0; i < c.Items.size(); ++i) {
    std::wstring caption = Wide(c.Items[i]);
    DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(RadioButtonId(designIndex, static_cast<int>(i))));
    HWND button = ::CreateWindowExW(0, L"BUTTON", caption.c_str(), style, 0, 0, 0, 0, group.Handle, id,
                                    instance_, nullptr);
    if (button == nullptr) return false;
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
    group.Buttons.push_back(button);
  }
  ArrangeRadioButtons(group, c);
  group.SetItemIndex(c.ItemIndex);
  return true;
}

// The buttons of a radio group share its width in columns below the caption,
// as the component library's radio group arranges them.
void MainWindow::ArrangeRadioButtons(WinRadioGroup& group, const ControlDesign& design) {
  int count = group.Count();
  if (count == 0) return;
  TEXTMETRICW tm{};
  HDC dc = ::GetDC(group.Handle);
  HGDIOBJ old = ::SelectObject(dc, formFont_);
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(group.Handle, dc);

  int columns = std::max(1, design.Columns);
  int perColumn = (count + columns - 1) / columns;
  int buttonWidth = (Scaled(design.Width) - Scaled(10)) / columns;
  int room = Scaled(design.Height) - tm.tmHeight - Scaled(5);
  int buttonHeight = room / perColumn;
  int topMargin = tm.tmHeight + Scaled(1) + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    int left = (i / perColumn) * buttonWidth + Scaled(8);
    int top = (i % perColumn) * buttonHeight + topMargin;
    ::SetWindowPos(group.Buttons[static_cast<std::size_t>(i)], nullptr, left, top, buttonWidth, buttonHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// A drop-down list sizes its closed field from the font; set the field so
// that the closed control has the designed height. Wine's list adds to the
// field height it is given, so the field is corrected from what it was set
// to until the control fits.
void MainWindow::FitComboHeight(HWND combo, int height) {
  LRESULT field = ::SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  if (field == CB_ERR) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT r{};
    ::GetWindowRect(combo, &r);
    int now = static_cast<int>(r.bottom - r.top);
    if (now == height) return;
    field += height - now;
    if (field <= 0) return;
    ::SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

}  // namespace kx52::win32
