// The native window in-process: the control wrappers keep the promises of
// dialog/Controls.h that TForm1 relies on, over real Win32 controls. Needs a
// display (scripts/wine-tests runs it inside its Xvfb).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/Controls.h"
#include "dialog/FormDesign.h"
#include "preview/PreviewPlace.h"
#include "window/ControlIds.h"
#include "window/MainWindow.h"
#include "window/Screen.h"
#include "window/Win32Controls.h"
#include "window/WindowClass.h"

namespace {

using kx52::win32::MainWindow;

class NativeForm : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create(::GetModuleHandleW(nullptr))) << "the window could not be created";
  }
  // Memo1 is no control of the logic; it is found by its identifier in Panel1.
  HWND Memo(FormControls& c) {
    HWND panel1 = ::GetParent(dynamic_cast<kx52::win32::WinLabel&>(c.LabelM).Handle);
    auto controls = kx52::design::FormDesign();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].Name == "Memo1") return ::GetDlgItem(panel1, kx52::win32::ControlId(i));
    }
    return nullptr;
  }
  MainWindow window;
};

// Lists: an index outside the items leaves no selection, as the settings file expects.
TEST_F(NativeForm, ComboBoxIndexOutsideTheItemsClearsTheSelection) {
  FormControls c = window.Controls();
  ASSERT_EQ(c.ComboBox1.Count(), 12);
  const struct {
    int set, expected;
  } cases[] = {{11, 11}, {12, -1}, {3, 3}, {-5, -1}, {0, 0}, {1000, -1}};
  for (auto [set, expected] : cases) {
    c.ComboBox1.SetItemIndex(set);
    EXPECT_EQ(c.ComboBox1.ItemIndex(), expected) << "SetItemIndex(" << set << ")";
  }
  EXPECT_EQ(c.ComboBox1.Item(11), u"△");
  EXPECT_EQ(c.ComboBox1.Item(12), u"");
  c.ComboBox3.AddItem(u"現在の文字種(No3)");
  c.ComboBox3.SetItemIndex(0);
  EXPECT_EQ(c.ComboBox3.Item(0), u"現在の文字種(No3)");
  c.ComboBox3.Clear();
  EXPECT_EQ(c.ComboBox3.Count(), 0);
  EXPECT_EQ(c.ComboBox3.ItemIndex(), -1);
}

// Radio groups: past the end selects the last item, negative clears; only the
// selected button is a tab stop, so Tab enters the group at its selection.
TEST_F(NativeForm, RadioGroupIndexRulesAndTabStop) {
  FormControls c = window.Controls();
  auto& group = dynamic_cast<kx52::win32::WinRadioGroup&>(c.RadioGroup2);
  ASSERT_EQ(group.Count(), 2);
  const struct {
    int set, expected;
  } cases[] = {{1, 1}, {5, 1}, {-1, -1}, {0, 0}, {2, 1}};
  for (auto [set, expected] : cases) {
    group.SetItemIndex(set);
    EXPECT_EQ(group.ItemIndex(), expected) << "SetItemIndex(" << set << ")";
    int tabStop = expected < 0 ? 0 : expected;
    for (int i = 0; i < 2; ++i) {
      bool isTabStop = (::GetWindowLongPtrW(group.Buttons[static_cast<std::size_t>(i)], GWL_STYLE) & WS_TABSTOP) != 0;
      EXPECT_EQ(isTabStop, i == tabStop) << "button " << i << " after SetItemIndex(" << set << ")";
    }
  }
}

// Edit boxes: a text set by the program is kept whole, even beyond the length
// the user may type (a settings file line can be longer).
TEST_F(NativeForm, EditTextRoundTripsBeyondItsTypingLimit) {
  FormControls c = window.Controls();
  const std::u16string texts[] = {u"", u"幅 ", u" 1.5", u"0123456789abcdef", u"𠮷野家　ｍ"};
  for (const std::u16string& text : texts) {
    c.Edit7.SetText(text);  // at most 8 characters typed
    EXPECT_EQ(c.Edit7.Text(), text);
  }
}

TEST_F(NativeForm, CheckBoxesKeepTheirState) {
  FormControls c = window.Controls();
  for (bool state : {true, false, true}) {
    c.CheckBox3.SetChecked(state);
    EXPECT_EQ(c.CheckBox3.Checked(), state);
  }
}

// The status line is painted before SetCaptionNow returns: nothing is left
// for a message loop that the construction does not return to.
TEST_F(NativeForm, StatusLineIsPaintedAtOnce) {
  FormControls c = window.Controls();
  auto& label = dynamic_cast<kx52::win32::WinLabel&>(c.LabelM);
  ::ShowWindow(::GetAncestor(label.Handle, GA_ROOT), SW_SHOWNOACTIVATE);
  ::UpdateWindow(::GetAncestor(label.Handle, GA_ROOT));
  for (std::u16string_view text : {u"処理中です", u"ファイル生成中です", u""}) {
    // Windows' static control only invalidates itself for a new text (Wine's
    // paints at once); a pending invalidation stands in for that.
    ::InvalidateRect(label.Handle, nullptr, TRUE);
    c.LabelM.SetCaptionNow(text);
    EXPECT_EQ(c.LabelM.Caption(), text);
    EXPECT_FALSE(::GetUpdateRect(label.Handle, nullptr, FALSE)) << "a repaint is still pending";
  }
}

// The position is taken as it is, on or off the screen.
TEST_F(NativeForm, WindowPositionIsAppliedAsItStands) {
  FormControls c = window.Controls();
  const struct {
    int left, top;
  } cases[] = {{50, 50}, {-700, 900}, {0, 0}, {3000, -200}};
  for (auto [left, top] : cases) {
    c.Window.SetLeft(left);
    c.Window.SetTop(top);
    EXPECT_EQ(c.Window.Left(), left) << left << "," << top;
    EXPECT_EQ(c.Window.Top(), top) << left << "," << top;
  }
}

// One child's rectangle in its parent, into the map behind `lp`. A function of
// its own: a lambda converts to a pointer of the default calling convention,
// not to the stdcall one that 32-bit Windows calls back.
BOOL CALLBACK AddChildRect(HWND child, LPARAM lp) {
  RECT r{};
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  (*reinterpret_cast<std::map<int, RECT>*>(lp))[::GetDlgCtrlID(child)] = r;
  return TRUE;
}

// Every child window's rectangle in its parent, by control id.
std::map<int, RECT> ChildRects(HWND form) {
  std::map<int, RECT> rects;
  ::EnumChildWindows(form, AddChildRect, reinterpret_cast<LPARAM>(&rects));
  return rects;
}

// Moved to a monitor of 144 DPI: every control at its designed rectangle
// scaled by 1.5 (each edge), the fonts scaled, the window where Windows
// suggests; moved back, everything exactly where it was.
TEST_F(NativeForm, DpiChangeScalesTheDesignAndBack) {
  HWND form = window.Handle();
  ASSERT_EQ(kx52::win32::WindowDpi(form), 96) << "the test prefix runs at 96 DPI";
  const std::map<int, RECT> before = ChildRects(form);
  RECT place{};
  ::GetWindowRect(form, &place);
  auto changeDpi = [&](int dpi, RECT suggested) {
    ::SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    ::GetWindowRect(form, &now);
    EXPECT_TRUE(::EqualRect(&now, &suggested)) << "the window is not where Windows suggests at " << dpi;
  };

  changeDpi(144, RECT{10, 20, 10 + 780, 20 + 660});
  const std::map<int, RECT> scaled = ChildRects(form);
  auto controls = kx52::design::FormDesign();
  auto s = [](int v) { return ::MulDiv(v, 144, 96); };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const auto& c = controls[i];
    const RECT& r = scaled.at(kx52::win32::ControlId(i));
    RECT want{s(c.Left), s(c.Top), s(c.Left + c.Width), s(c.Top + c.Height)};
    EXPECT_TRUE(::EqualRect(&r, &want)) << c.Name << ": " << r.left << "," << r.top << "," << r.right << ","
                                        << r.bottom << ", expected " << want.left << "," << want.top << ","
                                        << want.right << "," << want.bottom;
  }
  LOGFONTW font{};
  HWND label = dynamic_cast<kx52::win32::WinLabel&>(window.Controls().LabelM).Handle;
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -s(kx52::design::Form1Design().Font.Height));

  changeDpi(96, place);
  const std::map<int, RECT> back = ChildRects(form);
  ASSERT_EQ(back.size(), before.size());
  for (const auto& [id, r] : before) {
    EXPECT_TRUE(::EqualRect(&r, &back.at(id))) << kx52::win32::ControlNameOfId(id) << " moved";
  }
}

// A saved position where no monitor shows the window any more (the monitors
// changed): the window comes up in the nearest monitor's work area, keeping
// its size. A window at least partly on a monitor stays where it was put.
TEST_F(NativeForm, PlacedOnAMonitorWhenTheSavedPlaceHasNone) {
  HWND form = window.Handle();
  RECT work{};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  RECT r{};
  ::GetWindowRect(form, &r);
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  const struct {
    const char* what;
    LONG left, top, wantLeft, wantTop;
  } cases[] = {
      {"partly left", work.left - w / 2, work.top + 10, work.left - w / 2, work.top + 10},
      {"partly bottom right", work.right - 20, work.bottom - 20, work.right - 20, work.bottom - 20},
      {"below and left", -700, work.bottom + 132, work.left, work.bottom - h},
      {"above and right", work.right + 1976, -200 - h, work.right - w, work.top},
      {"right of it", work.right, work.top + 100, work.right - w, work.top + 100},
      {"touching the left edge", work.left - w, work.top + 100, work.left, work.top + 100},
  };
  for (const auto& c : cases) {
    ::SetWindowPos(form, nullptr, c.left, c.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(kx52::win32::MoveOntoAMonitor(form), c.left != c.wantLeft || c.top != c.wantTop) << c.what;
    ::GetWindowRect(form, &r);
    EXPECT_EQ(r.left, c.wantLeft) << c.what;
    EXPECT_EQ(r.top, c.wantTop) << c.what;
    EXPECT_EQ(r.right - r.left, w) << c.what;
    EXPECT_EQ(r.bottom - r.top, h) << c.what;
  }
}

// The window does so when it is shown, after FormShow has put it at the saved
// place; the settings then save where it is.
TEST_F(NativeForm, ShownOnAMonitorAfterFormShow) {
  RECT work{};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  FormControls c = window.Controls();
  window.SetEvents({.Show = [&] {
    c.Window.SetLeft(-700);
    c.Window.SetTop(work.bottom + 132);
  }});
  ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
  RECT r{};
  ::GetWindowRect(window.Handle(), &r);
  EXPECT_EQ(c.Window.Left(), work.left);
  EXPECT_EQ(c.Window.Top(), work.bottom - (r.bottom - r.top));
}

// FormShow once when the window becomes visible, FormClose exactly once even
// when a close request arrives while it runs (a refusal's message box pumps
// messages inside FormClose), and the loop ends with the window.
TEST_F(NativeForm, ShowOnceCloseOnceThenTheLoopEnds) {
  int shows = 0, closes = 0;
  FormControls c = window.Controls();
  auto pumpWithAnotherClose = [&] {
    ++closes;
    c.Window.Close();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  };
  window.SetEvents({.Show = [&] { ++shows; }, .Close = pumpWithAnotherClose});
  c.Window.Close();
  window.Run(SW_SHOWNOACTIVATE);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(closes, 1);
}

namespace {

// What the box of AskRetry showed, found from a timer of its own thread while
// it waits, and the button then pressed.
struct BoxSeen {
  int pressed = 0;
  bool found = false, warningIcon = false, retry = false, cancel = false, ok = false, ownerDisabled = false;
  std::wstring text;
};
BoxSeen gBox;
HWND gOwner = nullptr;

BOOL CALLBACK LookAtBox(HWND h, LPARAM) {
  wchar_t cls[16] = {};
  ::GetClassNameW(h, cls, 16);
  if (std::wstring_view(cls) != L"#32770" || !::IsWindowVisible(h)) return TRUE;
  gBox.found = true;
  gBox.retry = ::GetDlgItem(h, IDRETRY) != nullptr && ::IsWindowVisible(::GetDlgItem(h, IDRETRY));
  gBox.cancel = ::GetDlgItem(h, IDCANCEL) != nullptr && ::IsWindowVisible(::GetDlgItem(h, IDCANCEL));
  gBox.ok = ::GetDlgItem(h, IDOK) != nullptr && ::IsWindowVisible(::GetDlgItem(h, IDOK));
  gBox.ownerDisabled = ::GetWindow(h, GW_OWNER) == gOwner && !::IsWindowEnabled(gOwner);
  const HICON warning = ::LoadIconW(nullptr, IDI_WARNING);
  for (HWND c = ::GetWindow(h, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
    ::GetClassNameW(c, cls, 16);
    if (std::wstring_view(cls) != L"Static") continue;
    if ((::GetWindowLongPtrW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      gBox.warningIcon = gBox.warningIcon || reinterpret_cast<HICON>(::SendMessageW(c, STM_GETICON, 0, 0)) == warning;
    } else if (::GetWindowTextLengthW(c) > 0) {
      gBox.text.resize(static_cast<std::size_t>(::GetWindowTextLengthW(c)) + 1);
      gBox.text.resize(static_cast<std::size_t>(::GetWindowTextW(c, gBox.text.data(), static_cast<int>(gBox.text.size()))));
    }
  }
  ::PostMessageW(h, WM_COMMAND, MAKEWPARAM(gBox.pressed, BN_CLICKED), 0);
  return FALSE;
}

void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR, DWORD) {
  if (!gBox.found) ::EnumThreadWindows(::GetCurrentThreadId(), LookAtBox, 0);
}

}  // namespace

// A save that failed asks with the standard box: the warning icon, 再試行 and
// キャンセル, the text and then the question, the window disabled behind it;
// true for 再試行 only.
TEST_F(NativeForm, RetryBoxIsTheStandardOneWithTheWarningIcon) {
  FormControls c = window.Controls();
  gOwner = window.Handle();
  for (const int button : {IDRETRY, IDCANCEL}) {
    gBox = {};
    gBox.pressed = button;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, LookForTheBox);
    const bool retried = c.Window.AskRetry(u"a を保存できませんでした。理由", u"もう一度？");
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(gBox.found);
    EXPECT_EQ(retried, button == IDRETRY);
    EXPECT_TRUE(gBox.warningIcon);
    EXPECT_TRUE(gBox.retry && gBox.cancel && !gBox.ok);
    EXPECT_TRUE(gBox.ownerDisabled);
    EXPECT_EQ(gBox.text, L"a を保存できませんでした。理由\n\nもう一度？");
    EXPECT_TRUE(::IsWindowEnabled(window.Handle())) << "the window is usable again after the box";
  }
}

// Escape and Enter are the dialog's keys, whichever control has the focus.
TEST_F(NativeForm, EnterAndEscapePressTheButtonsFromAnyControl) {
  FormControls c = window.Controls();
  HWND form = ::GetAncestor(dynamic_cast<kx52::win32::WinLabel&>(c.LabelM).Handle, GA_ROOT);
  ::ShowWindow(form, SW_SHOWNORMAL);
  const struct {
    const char* name;
    std::function<void()> focus;
  } controls[] = {
      {"Edit1", [&] { c.Edit1.SetFocus(); }},
      {"Edit9", [&] { c.Edit9.SetFocus(); }},
      {"ComboBox5", [&] { c.ComboBox5.SetFocus(); }},
      {"CheckBox4", [&] { c.CheckBox4.SetFocus(); }},
      {"RadioGroup2", [&] { c.RadioGroup2.SetFocus(); }},
      {"Memo1", [&] { ::SetFocus(Memo(c)); }},  // the read-only help text
  };
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    for (const auto& control : controls) {
      int oks = 0, cancels = 0;
      window.SetEvents({.OkClick = [&] { ++oks; }, .CancelClick = [&] { ++cancels; }});
      control.focus();
      HWND target = ::GetFocus();
      ASSERT_NE(target, nullptr) << control.name;
      MSG msg{target, WM_KEYDOWN, key, 1, 0, {}};
      EXPECT_TRUE(::IsDialogMessageW(form, &msg)) << control.name;
      EXPECT_EQ(oks, key == VK_RETURN ? 1 : 0) << control.name << " key " << key;
      EXPECT_EQ(cancels, key == VK_ESCAPE ? 1 : 0) << control.name << " key " << key;
    }
  }
}

// Tab leaves the help text for the next control, as it never enters it.
TEST_F(NativeForm, TabLeavesTheHelpText) {
  FormControls c = window.Controls();
  HWND memo = Memo(c);
  ASSERT_NE(memo, nullptr);
  HWND form = ::GetAncestor(memo, GA_ROOT);
  ::ShowWindow(form, SW_SHOWNORMAL);
  ::SetFocus(memo);
  ASSERT_EQ(::GetFocus(), memo);
  MSG msg{memo, WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_TRUE(::IsDialogMessageW(form, &msg));
  EXPECT_NE(::GetFocus(), memo);
}

// A handler that throws (memory exhausted) ends at the window procedure: the
// message gets the default answer and nothing unwinds through Windows.
struct Thrower {
  LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) throw std::bad_alloc();
    if (msg == WM_APP + 1) return 42;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
};

TEST(WindowClass, ExceptionsStopAtTheWindowProcedure) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  const kx52::win32::WindowClass c{L"Kx52TestThrower", kx52::win32::WindowThunk<Thrower, &Thrower::Proc>};
  ASSERT_TRUE(kx52::win32::RegisterWindowClass(instance, c));
  ASSERT_TRUE(kx52::win32::RegisterWindowClass(instance, c)) << "registered twice in one process";
  Thrower owner;
  HWND hwnd = ::CreateWindowExW(0, c.Name, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, &owner);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(::SendMessageW(hwnd, WM_APP, 0, 0), 0) << "the default answer";
  EXPECT_EQ(::SendMessageW(hwnd, WM_APP + 1, 0, 0), 42) << "the owner still answers";
  ::DestroyWindow(hwnd);
}

BOOL CALLBACK FindById(HWND child, LPARAM lp) {
  auto* found = reinterpret_cast<std::pair<int, HWND>*>(lp);
  if (::GetDlgCtrlID(child) != found->first) return TRUE;
  found->second = child;
  return FALSE;
}

// The child window of that id at any depth (OK and Cancel sit in Panel2).
HWND Descendant(HWND form, int id) {
  std::pair<int, HWND> found{id, nullptr};
  ::EnumChildWindows(form, FindById, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

std::string Text(const kx52::PixelRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// What the preview leaves in sight is where the window has it: the caption
// down to the client area, and OK and Cancel as the native buttons lie, at
// 96 DPI and after a move to a monitor of 144 DPI.
TEST_F(NativeForm, PreviewKeepsClearTheCaptionOkAndCancelWhereTheyAre) {
  HWND form = window.Handle();
  auto check = [&](int dpi) {
    SCOPED_TRACE(dpi);
    RECT d{};
    ::GetWindowRect(form, &d);
    POINT origin{0, 0};
    ::ClientToScreen(form, &origin);
    using kx52::win32::Pixels;
    const std::vector<kx52::PixelRect> keep = kx52::DialogKeepClear(Pixels(d), Pixels(origin), dpi);
    ASSERT_EQ(keep.size(), 3u);
    const kx52::PixelRect caption = Pixels(RECT{d.left, d.top, d.right, origin.y});
    EXPECT_EQ(keep[0], caption) << Text(keep[0]) << ", the caption is " << Text(caption);
    const std::pair<std::size_t, int> buttons[] = {{1, kx52::win32::kIdOk}, {2, kx52::win32::kIdCancel}};
    for (const auto& [index, id] : buttons) {
      HWND button = Descendant(form, id);
      ASSERT_NE(button, nullptr) << id;
      RECT b{};
      ::GetWindowRect(button, &b);
      EXPECT_EQ(keep[index], Pixels(b)) << Text(keep[index]) << ", button " << id << " is at " << Text(Pixels(b));
    }
  };
  ASSERT_EQ(kx52::win32::WindowDpi(form), 96) << "the test prefix runs at 96 DPI";
  check(96);
  RECT suggested{10, 20, 10 + 780, 20 + 660};
  ::SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  check(144);
}

// The preview beside the dialog: at the wanted size on the right, else the
// left; else the largest that fits on a side, down to the minimum, never over
// the dialog; below the minimum over it, clear of its caption and buttons.
TEST(Screen, PreviewPlacedBesideTheDialogNeverOverIt) {
  const struct Case {
    const char* name;
    RECT work, dialog;
    SIZE wanted, minimum;
    SIZE size;          // the size it gets
    bool overDialog;    // placed over the dialog (clear of the kept rectangles)
  } cases[] = {
      {"room on the right", {0, 0, 1920, 1040}, {100, 100, 500, 600}, {640, 520}, {360, 300}, {640, 520}, false},
      {"room on the left only", {0, 0, 1920, 1040}, {1300, 100, 1700, 600}, {640, 520}, {360, 300}, {640, 520}, false},
      {"narrower beside", {0, 0, 1280, 1024}, {420, 100, 860, 900}, {640, 520}, {360, 300}, {420, 520}, false},
      {"below, the widest", {0, 0, 1280, 1024}, {100, 0, 1180, 500}, {640, 520}, {360, 300}, {640, 520}, false},
      {"144 DPI on 1280 pixels", {0, 0, 1280, 984}, {260, 60, 1020, 960}, {960, 780}, {540, 450}, {540, 450}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT caption = {c.dialog.left, c.dialog.top, c.dialog.right, c.dialog.top + 30};
    const RECT buttons = {c.dialog.right - 200, c.dialog.bottom - 50, c.dialog.right - 10, c.dialog.bottom - 20};
    const RECT r = kx52::win32::PlaceBeside(c.dialog, c.work, c.wanted, c.minimum, {caption, buttons});
    EXPECT_EQ(r.right - r.left, c.size.cx);
    EXPECT_EQ(r.bottom - r.top, c.size.cy);
    EXPECT_TRUE(r.left >= c.work.left && r.top >= c.work.top && r.right <= c.work.right && r.bottom <= c.work.bottom);
    RECT both{};
    EXPECT_EQ(::IntersectRect(&both, &r, &c.dialog) != FALSE, c.overDialog);
    EXPECT_FALSE(::IntersectRect(&both, &r, &caption));
    EXPECT_FALSE(::IntersectRect(&both, &r, &buttons));
  }
}

}  // namespace
