/*
 * Builds the dialog from the design tables as plain Win32 windows and runs its message loop.
 * Create makes fonts, brushes and window classes, then the form and its controls; Controls hands
 * the control wrappers to the form's logic, and Run pumps messages until the window is destroyed.
 * Thunk leads each window message to a member procedure. Panels and radio groups pass commands and
 * colour requests up to FormProc, which fires the handlers in events_. Create must succeed before
 * Run, and the fonts and brushes must outlive the windows that use them.
 */
#include "app/win32/MainWindow.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "app/FormDesign.h"
#include "app/win32/ControlIds.h"

namespace kx52::win32 {

namespace {

using design::ControlDesign;
using design::ControlKind;

constexpr wchar_t kFormClass[] = L"Kx52Form";
constexpr wchar_t kPanelClass[] = L"Kx52Panel";
constexpr wchar_t kRadioGroupClass[] = L"Kx52RadioGroup";
constexpr int kIconId = 1;
constexpr int kDropDownRows = 8;  // items shown by an opened list

// wchar_t holds one UTF-16 unit on Windows, so the text is copied unit for unit, by length and not
// up to a NUL.
std::wstring Wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

// "Edit7" -> 7; 0 when `name` is not `prefix` followed by a number.
int NumberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  int n = 0;
  auto tail = name.substr(prefix.size());
  // Both tests are needed: "Edit" alone fails in from_chars, while "Edit7b" parses as 7 but stops
  // before the end of the tail. A minus sign would parse, so callers still check the range from 1
  // up.
  auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), n);
  return ec == std::errc() && end == tail.data() + tail.size() ? n : 0;
}

// CreateFontW reads a negative height as character height and a positive one as cell height, hence
// the minus sign. The caller owns the font and has to delete it.
HFONT MakeFont(const design::FontDesign& f) {
  std::wstring face = Wide(f.Name);
  return ::CreateFontW(-f.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       f.ShiftJisCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// A window procedure has no object of its own, so the MainWindow pointer given as the last
// argument of CreateWindowExW is kept in the window's user data when WM_NCCREATE arrives. A window
// of these classes created without that pointer gets default handling only.
template <LRESULT (MainWindow::*Proc)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Thunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE; the pointer is still
  // null then.
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  return (self->*Proc)(hwnd, msg, wp, lp);
}

// Memo1: arrows scroll it, but Tab, Enter and Escape belong to the dialog
// (Tab passes over the help text; Enter and Escape press OK and Cancel).
LRESULT CALLBACK MemoSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR) {
  if (msg == WM_GETDLGCODE) {
    // Only the two bits for all keys and Tab are cleared. The answer of the edit control keeps its
    // request for the arrow keys, which scrolling needs.
    return ::DefSubclassProc(hwnd, msg, wp, lp) & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
  }
  // A subclass has to be taken off before its window is gone; the message then still travels on to
  // the control's own procedure.
  if (msg == WM_NCDESTROY) ::RemoveWindowSubclass(hwnd, MemoSubclass, id);
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

// Number fields: the input method is closed whenever the control gets the focus.
LRESULT CALLBACK ImeOffSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR) {
  if (msg == WM_SETFOCUS) {
    // The control handles the focus change first, so that closing the input method is the last
    // step. A window without an input context is left as it is.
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

bool IsControlColor(UINT msg) {
  return msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLOREDIT ||
         msg == WM_CTLCOLORLISTBOX || msg == WM_CTLCOLORSCROLLBAR;
}

// Notifications and colour requests of controls inside a panel or a radio
// group go to the form, which holds the logic and the brushes.
LRESULT ForwardToForm(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // SendMessageW waits for the answer, which matters for colour requests: the brush returned by
  // the form goes straight back to the asking control.
  return ::SendMessageW(::GetAncestor(hwnd, GA_ROOT), msg, wp, lp);
}

// IsChild is false for the form itself, so Alt+F4 with the focus on the form takes the usual route
// through DefWindowProcW.
bool IsAltF4InForm(HWND form, const MSG& msg) {
  return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (HIWORD(msg.lParam) & KF_ALTDOWN) != 0 &&
         ::IsChild(form, msg.hwnd);
}

}  // namespace

// The window goes first because its controls still use the fonts and brushes. After a normal close
// WM_NCDESTROY has already cleared the handle, so nothing is destroyed twice. DestroyWindow sends
// no WM_CLOSE, so the Close handler does not run from here.
MainWindow::~MainWindow() {
  if (window_.Handle != nullptr) ::DestroyWindow(window_.Handle);
  if (formFont_ != nullptr) ::DeleteObject(formFont_);
  if (label15Font_ != nullptr) ::DeleteObject(label15Font_);
  if (formBrush_ != nullptr) ::DeleteObject(formBrush_);
  if (memoBrush_ != nullptr) ::DeleteObject(memoBrush_);
}

// Returns false at the first step that fails and leaves what was made so far to the destructor.
bool MainWindow::Create(HINSTANCE instance) {
  instance_ = instance;
  const design::WindowDesign& form = design::Form1Design();
  formFont_ = MakeFont(form.Font);
  formBrush_ = ::CreateSolidBrush(form.Color);
  if (const ControlDesign* memo = design::FindControlDesign("Memo1")) {
    memoBrush_ = ::CreateSolidBrush(memo->Color);
  }
  if (const ControlDesign* label = design::FindControlDesign("Label15")) {
    label15Font_ = MakeFont(label->Font);
  }
  // This also catches a design table without Memo1 or Label15, since their brush and font then
  // stay null. ControlColor relies on it when it dereferences the Memo1 design without a test.
  if (formFont_ == nullptr || formBrush_ == nullptr || memoBrush_ == nullptr || label15Font_ == nullptr) {
    return false;
  }

  // LR_SHARED leaves the icons with the system, so the destructor must not destroy them.
  HICON icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0, 0,
                                              LR_DEFAULTSIZE | LR_SHARED));
  HICON smallIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                   ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  struct ClassDef {
    const wchar_t* name;
    WNDPROC proc;
  };
  const ClassDef classes[] = {
      {kFormClass, Thunk<&MainWindow::FormProc>},
      {kPanelClass, Thunk<&MainWindow::PanelProc>},
      {kRadioGroupClass, Thunk<&MainWindow::RadioGroupProc>},
  };
  for (const ClassDef& c : classes) {
    // No background brush is set, so each of the three procedures has to answer WM_ERASEBKGND
    // itself.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = c.proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = c.name;
    // This compares pointers, not texts. It works because the table above holds the very same
    // constant.
    if (c.name == kFormClass) {
      wc.hIcon = icon;
      wc.hIconSm = smallIcon;
    }
    // A second window in one process (the tests) finds its classes registered.
    if (::RegisterClassExW(&wc) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  }

  // Single fixed border, system menu and minimise box: the client area is the
  // designed 510 x 407 whatever the frame metrics of the system are.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (form.MinimizeBox) style |= WS_MINIMIZEBOX;
  if (form.MaximizeBox) style |= WS_MAXIMIZEBOX;
  if (form.Sizeable) style |= WS_THICKFRAME;
  // WS_EX_CONTROLPARENT lets the dialog manager step into child windows when it looks for the next
  // tab stop; the panels and radio groups carry it too.
  DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
  // The call below moves the edges outwards, so left and top usually turn negative and the outer
  // size is right minus left and bottom minus top.
  RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);

  window_.Title = std::u16string(form.Caption);
  std::wstring title = Wide(form.Caption);
  HWND hwnd = ::CreateWindowExW(exStyle, kFormClass, title.c_str(), style, form.DesignLeft, form.DesignTop,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, this);
  if (hwnd == nullptr) return false;
  // The handle has to be stored before CreateControls, which uses it as the parent of the first
  // controls. Messages sent during CreateWindowExW still find it null.
  window_.Handle = hwnd;
  return CreateControls();
}

bool MainWindow::CreateControls() {
  auto controls = design::FormDesign();
  // Children of one parent are created in their focus order (the dialog
  // manager tabs in creation order), then those without one, as designed.
  std::vector<std::size_t> order(controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts controls on the form before those in a panel, then by tab order, with 1 << 20 putting a
  // control without one behind the rest. For example (0, 2) comes before (0, 1048576), and that
  // before (1, 0). The sort is stable, so equal ranks keep the design's order. Panels on the form
  // thus exist before their children are created.
  auto rank = [&](std::size_t i) {
    const ControlDesign& c = controls[i];
    int parentRank = c.Parent == "Form1" ? 0 : 1;
    return std::pair(parentRank, c.TabOrder < 0 ? 1 << 20 : c.TabOrder);
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });

  std::vector<std::pair<std::string_view, HWND>> parents = {{"Form1", window_.Handle}};
  for (std::size_t index : order) {
    const ControlDesign& c = controls[index];
    auto parent = std::find_if(parents.begin(), parents.end(), [&](const auto& p) { return p.first == c.Parent; });
    // Only the form and panels already created count as parents. A panel inside another panel has
    // rank 1 like its own children, so it would need a lower tab order than theirs to be found
    // here.
    if (parent == parents.end()) return false;
    HWND hwnd = CreateControl(index, parent->second);
    if (hwnd == nullptr) return false;
    if (c.Kind == ControlKind::Panel) parents.emplace_back(c.Name, hwnd);
  }
  // CreateControl skips a name whose number does not fit its array without reporting it. These
  // loops turn a wrapper left without a window into a failure, so the form's logic does not start
  // with a dead control.
  for (const WinComboBox& c : combos_) if (c.Handle == nullptr) return false;
  for (const WinEdit& e : edits_) if (e.Handle == nullptr) return false;
  for (const WinCheckBox& c : checks_) if (c.Handle == nullptr) return false;
  for (const WinRadioGroup& r : radios_) if (r.Handle == nullptr) return false;
  return labelM_.Handle != nullptr && memo_ != nullptr;
}

// Works in two passes over the kind: the first switch picks window class, styles and initial text,
// the second connects the created window to its wrapper and fills it. Font and height limits can
// only be applied in the second half, because they are sent to the window as messages.
HWND MainWindow::CreateControl(std::size_t designIndex, HWND parent) {
  const ControlDesign& c = design::FormDesign()[designIndex];
  std::wstring text = Wide(c.Caption);
  const wchar_t* windowClass = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  int height = c.Height;
  switch (c.Kind) {
    case ControlKind::Panel:
      windowClass = kPanelClass;
      style |= WS_CLIPCHILDREN;
      exStyle = WS_EX_CONTROLPARENT;
      break;
    case ControlKind::Button:
      windowClass = L"BUTTON";
      style |= c.IsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      break;
    case ControlKind::Memo:
      windowClass = L"EDIT";
      style |= ES_MULTILINE | ES_AUTOVSCROLL;
      if (c.ReadOnly) style |= ES_READONLY;
      if (c.VerticalScrollBar) style |= WS_VSCROLL;
      // A multi-line edit wraps its lines unless it may scroll sideways, so this style is what
      // turns wrapping off.
      if (!c.WordWrap) style |= ES_AUTOHSCROLL;
      if (c.WantReturns) style |= ES_WANTRETURN;
      exStyle = WS_EX_CLIENTEDGE;
      text.clear();
      // An edit control breaks lines only at CR LF. The separator goes between items, so the text
      // does not end in an empty line.
      for (std::size_t i = 0; i < c.Items.size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += Wide(c.Items[i]);
      }
      break;
    case ControlKind::ComboBox:
      windowClass = L"COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
      // For a drop-down list the height given at creation includes the opened part: a design
      // height of 20 asks for 20 + 8 * 20 = 180.
      height = c.Height + kDropDownRows * c.Height;  // the opened list; the closed height is fitted below
      text.clear();
      break;
    case ControlKind::Edit:
      windowClass = L"EDIT";
      style |= ES_AUTOHSCROLL | ES_LEFT;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::CheckBox:
      windowClass = L"BUTTON";
      style |= BS_AUTOCHECKBOX;
      break;
    case ControlKind::RadioGroup:
      windowClass = kRadioGroupClass;
      exStyle = WS_EX_CONTROLPARENT;
      break;
    case ControlKind::Label:
      windowClass = L"STATIC";
      style |= c.TextAlignment == design::TextAlign::Center ? SS_CENTER : SS_LEFTNOWORDWRAP;
      break;
  }
  // A radio group is entered through its buttons, never focused itself.
  if (c.TabStop && c.Kind != ControlKind::RadioGroup && c.Kind != ControlKind::Panel) style |= WS_TABSTOP;

  // For a child window the menu argument carries the control's id, which comes back in the low
  // word of WM_COMMAND.
  HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(designIndex)));
  // The last argument reaches Thunk for panels and radio groups; the system's own classes make no
  // use of it.
  HWND hwnd = ::CreateWindowExW(exStyle, windowClass, text.c_str(), style, c.Left, c.Top, c.Width, height,
                                parent, id, instance_, this);
  if (hwnd == nullptr) return nullptr;
  ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.Name == "Label15" ? label15Font_ : formFont_), FALSE);
  // Subclasses are told apart by procedure and id together, so the id 1 used here does not clash
  // with the 1 used for the memo.
  if (c.ImeOff) ::SetWindowSubclass(hwnd, ImeOffSubclass, 1, 0);

  switch (c.Kind) {
    case ControlKind::Memo:
      memo_ = hwnd;
      ::SetWindowSubclass(hwnd, MemoSubclass, 1, 0);
      break;
    case ControlKind::ComboBox:
      // Designer numbers start at 1 and the arrays at 0, so ComboBox3 becomes combos_[2]. The
      // edits, check boxes and radio groups below follow the same rule.
      if (int n = NumberAfter(c.Name, "ComboBox"); n >= 1 && n <= static_cast<int>(combos_.size())) {
        WinComboBox& combo = combos_[static_cast<std::size_t>(n - 1)];
        combo.Handle = hwnd;
        for (std::u16string_view item : c.Items) combo.AddItem(item);
        // The items have to be in the list before one of them can be selected.
        combo.SetItemIndex(c.ItemIndex);
      }
      ::SendMessageW(hwnd, CB_SETMINVISIBLE, kDropDownRows, 0);
      // This has to follow WM_SETFONT, since the font determines the height that is being
      // corrected.
      FitComboHeight(hwnd, c.Height);
      break;
    case ControlKind::Edit:
      // Without a design limit the control keeps its own default. The limit holds for typed and
      // pasted text, not for text set by the program.
      if (c.MaxLength > 0) ::SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(c.MaxLength), 0);
      if (int n = NumberAfter(c.Name, "Edit"); n >= 1 && n <= static_cast<int>(edits_.size())) {
        edits_[static_cast<std::size_t>(n - 1)].Handle = hwnd;
      }
      break;
    case ControlKind::CheckBox:
      if (int n = NumberAfter(c.Name, "CheckBox"); n >= 1 && n <= static_cast<int>(checks_.size())) {
        checks_[static_cast<std::size_t>(n - 1)].Handle = hwnd;
      }
      break;
    case ControlKind::RadioGroup:
      if (int n = NumberAfter(c.Name, "RadioGroup"); n >= 1 && n <= static_cast<int>(radios_.size())) {
        WinRadioGroup& group = radios_[static_cast<std::size_t>(n - 1)];
        // The handle is needed before the buttons are arranged, because measuring the font takes
        // the group's device context.
        group.Handle = hwnd;
        for (std::size_t i = 0; i < c.Items.size(); ++i) {
          std::wstring caption = Wide(c.Items[i]);
          // WS_GROUP on the first button alone makes all of them one group, in which checking a
          // button clears the others. They are created without size and placed once their number
          // is known.
          DWORD buttonStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
          HMENU buttonId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(RadioButtonId(designIndex, static_cast<int>(i))));
          HWND button = ::CreateWindowExW(0, L"BUTTON", caption.c_str(), buttonStyle, 0, 0, 0, 0, hwnd,
                                          buttonId, instance_, nullptr);
          if (button == nullptr) return nullptr;
          ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
          // Buttons are stored in item order, so a position in this list is the item index.
          group.Buttons.push_back(button);
        }
        ArrangeRadioButtons(group, c);
        group.SetItemIndex(c.ItemIndex);
      }
      break;
    case ControlKind::Label:
      if (c.Name == "LabelM") labelM_.Handle = hwnd;
      break;
    case ControlKind::Button:
      // UpdateDefaultButton needs both handles and does nothing while either is missing.
      if (c.IsDefault) okButton_ = hwnd;
      if (c.IsCancel) cancelButton_ = hwnd;
      break;
    case ControlKind::Panel:
      break;
  }
  return hwnd;
}

// The buttons of a radio group share its width in columns below the caption,
// as the component library's radio group arranges them.
void MainWindow::ArrangeRadioButtons(WinRadioGroup& group, const ControlDesign& design) {
  int count = group.Count();
  // Without buttons perColumn would be 0 and the divisions below would fail.
  if (count == 0) return;
  TEXTMETRICW tm{};
  HDC dc = ::GetDC(group.Handle);
  // The text metrics are those of the selected font, so the form's font goes in first; the old one
  // is put back before the context is released.
  HGDIOBJ old = ::SelectObject(dc, formFont_);
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(group.Handle, dc);

  int columns = std::max(1, design.Columns);
  // Rounds up, so that 3 buttons in 2 columns give (3 + 2 - 1) / 2 = 2 rows.
  int perColumn = (count + columns - 1) / columns;
  int buttonWidth = (design.Width - 10) / columns;
  int room = design.Height - tm.tmHeight - 5;
  int buttonHeight = room / perColumn;
  // The pixels left over by the division are shared above and below. With a height of 52, a text
  // height of 12 and 3 rows, room is 35, each button is 11 high, 2 pixels remain and the first
  // button starts at 13 + 1 = 14.
  int topMargin = tm.tmHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    // Columns are filled from top to bottom. With 2 rows and a group width of 200 in 2 columns,
    // buttons are 95 wide, and button 2 starts the second column at 1 * 95 + 8 = 103.
    int left = (i / perColumn) * buttonWidth + 8;
    int top = (i % perColumn) * buttonHeight + topMargin;
    ::SetWindowPos(group.Buttons[static_cast<std::size_t>(i)], nullptr, left, top, buttonWidth, buttonHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// A drop-down list sizes its closed field from the font; set the field so
// that the closed control has the designed height.
void MainWindow::FitComboHeight(HWND combo, int height) {
  RECT r{};
  ::GetWindowRect(combo, &r);
  int now = static_cast<int>(r.bottom - r.top);
  if (now == height) return;
  // Item -1 stands for the closed field, not for a row of the list.
  LRESULT field = ::SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  if (field == CB_ERR) return;
  // Frame and padding stay constant, so the field changes by the same amount as the control: a
  // control 24 high with a field of 18 that should be 21 gets 18 + (21 - 24) = 15.
  LRESULT wanted = field + (height - now);
  if (wanted > 0) ::SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
}

// The pairing of names and array positions must match the one in CreateControl. Designated
// initialisers also have to keep the order in which FormControls declares its members.
FormControls MainWindow::Controls() {
  return FormControls{
      .Window = window_,
      .ComboBox1 = combos_[0], .ComboBox2 = combos_[1], .ComboBox3 = combos_[2],
      .ComboBox4 = combos_[3], .ComboBox5 = combos_[4],
      .Edit1 = edits_[0], .Edit2 = edits_[1], .Edit3 = edits_[2], .Edit4 = edits_[3], .Edit5 = edits_[4],
      .Edit6 = edits_[5], .Edit7 = edits_[6], .Edit8 = edits_[7], .Edit9 = edits_[8],
      .CheckBox1 = checks_[0], .CheckBox2 = checks_[1], .CheckBox3 = checks_[2], .CheckBox4 = checks_[3],
      .RadioGroup1 = radios_[0], .RadioGroup2 = radios_[1],
      .LabelM = labelM_,
  };
}

void MainWindow::Run(int showCommand) {
  HWND hwnd = window_.Handle;
  // A host that starts the tool hidden must still get its dialog: the user
  // could never answer it, and the host would wait for ever.
  ::ShowWindow(hwnd, showCommand == SW_HIDE ? SW_SHOWNORMAL : showCommand);
  // The first ShowWindow of a process may follow the start-up settings given by the parent process
  // instead of its argument, so a window that is still hidden is shown a second time.
  if (!::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOWNORMAL);
  ::UpdateWindow(hwnd);
  ::SetForegroundWindow(hwnd);

  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 for an error; both end the loop.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The handle becomes null once the window is destroyed, and messages may still be queued then;
    // the same test stands before IsDialogMessageW.
    if (window_.Handle != nullptr && IsAltF4InForm(window_.Handle, msg)) {
      // A drop-down list swallows Alt+F4 when it has the focus; the window
      // must close from any control.
      ::PostMessageW(window_.Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      continue;
    }
    // The Key handler sees a message before the dialog manager does; when it returns true the
    // message goes no further.
    if (events_.Key && events_.Key(msg)) continue;
    // IsDialogMessageW deals with Tab, Enter and Escape and dispatches what it accepts, so such a
    // message must not be dispatched again.
    if (window_.Handle == nullptr || !::IsDialogMessageW(window_.Handle, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    UpdateDefaultButton();
  }
}

// A focused push button is the one Enter presses, and looks it; otherwise
// Button1 is. The dialog manager does this only for buttons that are direct
// children of the window, and ours sit in Panel2.
void MainWindow::UpdateDefaultButton() {
  HWND focus = ::GetFocus();
  // Run calls this after nearly every message, so an unchanged focus returns at once.
  if (focus == seenFocus_ || okButton_ == nullptr || cancelButton_ == nullptr) return;
  seenFocus_ = focus;
  // Anything but the cancel button, including no focus at all, leaves the OK button as the
  // default.
  HWND active = focus == cancelButton_ ? cancelButton_ : okButton_;
  for (HWND button : {okButton_, cancelButton_}) {
    // Only the type bits are compared, and a button that already looks right is left alone, which
    // spares a needless redraw.
    DWORD type = static_cast<DWORD>(::GetWindowLongPtrW(button, GWL_STYLE)) & BS_TYPEMASK;
    DWORD wanted = button == active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (type != wanted) ::SendMessageW(button, BM_SETSTYLE, wanted, TRUE);
  }
}

void MainWindow::Fire(const std::function<void()>& event) {
  if (!event) return;
  // Nothing may unwind through the window procedure: an exception that gets
  // here (memory exhausted) ends the handler and leaves the files as they are.
  try {
    event();
  } catch (...) {
  }
}

// The control fills its background with the returned brush, which stays the property of this
// object. The text background is set to the same colour, as text would otherwise stand in a
// differing box.
LRESULT MainWindow::ControlColor(UINT msg, HDC dc, HWND control) {
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  // This test has to come before the one for static controls, or the memo would get the form's
  // colour.
  if (control == memo_) {  // a read-only edit asks as a static control
    ::SetBkColor(dc, design::FindControlDesign("Memo1")->Color);
    return reinterpret_cast<LRESULT>(memoBrush_);
  }
  if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) {
    ::SetBkColor(dc, design::Form1Design().Color);
    return reinterpret_cast<LRESULT>(formBrush_);
  }
  return ::DefWindowProcW(window_.Handle, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
}

LRESULT MainWindow::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SHOWWINDOW:
      // The flag is set before the handler runs, so a later or nested show message cannot start it
      // again. The message comes before the window appears, so the handler's changes to the
      // controls are in place when the user first sees them.
      if (wp != 0 && !shown_) {
        shown_ = true;
        Fire(events_.Show);
      }
      break;
    case WM_COMMAND:
      // Once closing has begun, clicks are dropped, so no OK or Cancel handler starts while the
      // Close handler works.
      if (!closing_ && HIWORD(wp) == BN_CLICKED) {
        if (LOWORD(wp) == kIdOk) Fire(events_.OkClick);
        else if (LOWORD(wp) == kIdCancel) Fire(events_.CancelClick);
      }
      return 0;
    case DM_GETDEFID:
      // The dialog manager asks for this id when Enter is pressed outside a push button;
      // DC_HASDEFID in the high word marks the answer as valid.
      return MAKELRESULT(kIdOk, DC_HASDEFID);
    case WM_CLOSE:
      // Every way of closing ends here; FormClose runs once. While a message
      // box is open the window is disabled and waits for the box.
      if (closing_ || window_.ModalDepth > 0) return 0;
      // Set before the handler is fired, so that a second WM_CLOSE arriving while it runs is
      // ignored. The controls still exist during the handler and can be read; they are destroyed
      // only after it returns.
      closing_ = true;
      Fire(events_.Close);
      ::DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // This is the last message a window gets. Clearing the handle here keeps Run and the
      // destructor from using it afterwards.
      window_.Handle = nullptr;
      break;
    case WM_ACTIVATE:
      // Keep the focused control across deactivation, as a dialog does.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(hwnd, focus)) lastFocus_ = focus;
      } else {
        // The remembered control is used only if it is still a child of the form; otherwise the
        // first tab stop gets the focus, as at the first activation.
        HWND focus = lastFocus_ != nullptr && ::IsChild(hwnd, lastFocus_)
                         ? lastFocus_
                         : ::GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (focus != nullptr) ::SetFocus(focus);
      }
      // DefWindowProcW would put the focus on the form itself, so the message ends here.
      return 0;
    case WM_ERASEBKGND: {
      RECT r{};
      ::GetClientRect(hwnd, &r);
      ::FillRect(reinterpret_cast<HDC>(wp), &r, formBrush_);
      return 1;
    }
    default:
      // Requests from direct children and those forwarded by panels and radio groups both end
      // here, with the device context in wp and the control in lp.
      if (IsControlColor(msg)) return ControlColor(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT MainWindow::PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r{};
      ::GetClientRect(hwnd, &r);
      ::FillRect(reinterpret_cast<HDC>(wp), &r, formBrush_);
      // A nonzero result tells the system that the background is done.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      RECT r{};
      ::GetClientRect(hwnd, &r);
      ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);  // the raised bevel, one pixel
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
      return ForwardToForm(hwnd, msg, wp, lp);
    case WM_CLOSE:
      // A child is never closed on its own (a multi-line edit asks its parent
      // to close on Escape); the form decides.
      return 0;
    default:
      if (IsControlColor(msg)) return ForwardToForm(hwnd, msg, wp, lp);
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Draws the frame first and the caption over it; the opaque text background in the form's colour
// makes the gap in the line. With a text height of 12 the frame starts at 12 / 2 - 1 = 5.
void MainWindow::PaintRadioGroup(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  HGDIOBJ oldFont = ::SelectObject(dc, formFont_);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // An etched frame through the middle of the caption line.
  RECT frame{client.left, client.top + tm.tmHeight / 2 - 1, client.right, client.bottom};
  ::DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::u16string caption = WindowText(hwnd);
  // Without a caption the top line stays unbroken.
  if (!caption.empty()) {
    std::wstring text = Wide(caption);
    // The first DrawTextW only measures and sets the right and bottom edges; the second one draws.
    // The left edge of 8 lines up with the first column of buttons.
    RECT r{8, 0, 0, tm.tmHeight};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, design::Form1Design().Color);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_LEFT);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

LRESULT MainWindow::RadioGroupProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r{};
      ::GetClientRect(hwnd, &r);
      ::FillRect(reinterpret_cast<HDC>(wp), &r, formBrush_);
      return 1;
    }
    case WM_PAINT:
      PaintRadioGroup(hwnd);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) {
        // The group is found by its window, since this procedure serves all radio groups. Its tab
        // stops are brought up to date before the form hears of the click.
        for (WinRadioGroup& group : radios_) {
          if (group.Handle == hwnd) group.UpdateTabStops();
        }
      }
      return ForwardToForm(hwnd, msg, wp, lp);
    case WM_CLOSE:
      // Swallowed as in PanelProc, so that a close request to the group cannot destroy it alone.
      return 0;
    default:
      if (IsControlColor(msg)) return ForwardToForm(hwnd, msg, wp, lp);
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace kx52::win32
