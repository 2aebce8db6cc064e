// kx52-winprobe: looks at a running kx52.exe from another process under
// the same Wine (or Windows) session. A test tool, not shipped.
//
//   kx52-winprobe layout TITLE   the window and every child window, one per
//                                  line, in focus (Z) order, with class, place
//                                  relative to the parent, style and contents
//   kx52-winprobe close TITLE    posts WM_CLOSE, as a window manager's close box does
//   kx52-winprobe msgbox TITLE [ok|retry|cancel|none]
//                                waits for a message box captioned TITLE, prints
//                                  its text, whether it has an icon, its buttons
//                                  and whether the main window is disabled (or
//                                  missing), then presses the button given (OK;
//                                  none: leaves the box open)
//   kx52-winprobe focus TITLE    the designer name of the focused control
//   kx52-winprobe key TITLE KEY  posts KEY (return or escape) to the focused
//                                  control, for a window that X cannot focus
//                                  because it lies off the screen
//   kx52-winprobe exists TITLE   exit code 0 while the main window exists
//   kx52-winprobe gone TITLE     waits until the main window has gone
//   kx52-winprobe point 3|4      the preview's point 3 or 4 as "X,Y", in digits
//                                  that the exchange file's number routine
//                                  reads back to the same doubles
//   kx52-winprobe pixel text|start|end   the screen pixel "X Y" of
//                                  the value text's centre, of D1 or of D2
//   kx52-winprobe snap           the snap of the preview's last drag (a number)
//   kx52-winprobe textbox        the value text's box on the screen, its
//                                  height and the drawing area's box, pixels,
//                                  the view's rule and the overview (1 shown):
//                                  "L T R B H AL AT AR AB RULE OVERVIEW"
//   kx52-winprobe context        during a drag, where the dimension attached
//                                  at the press (edge scrolling's bound), on
//                                  the screen now: "L T R B"; exit code 1
//                                  without a drag
//   kx52-winprobe keys           whether the arrow keys move a part of the
//                                  preview (1 or 0) and which (1 the text,
//                                  2 the dimension line): "HERE PART"
//
// Output is UTF-8. Exit code 0 on success, 1 when the window is not found in
// time, 2 for wrong arguments.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/ControlIds.h"
#include "window/PreviewProbe.h"
#include "support/MyFunc.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr wchar_t kFormClass[] = L"Kx52Form";
constexpr DWORD kDefaultWaitMs = 30000;
constexpr DWORD kPollMs = 50;

// How long to wait for a window or a box: 30 s, or KX52_WINPROBE_WAIT_SECONDS
// (an emulated machine, where a Wine process takes far longer to start).
DWORD WaitMs() {
  wchar_t text[16];
  const DWORD n = GetEnvironmentVariableW(L"KX52_WINPROBE_WAIT_SECONDS", text, 16);
  if (n == 0 || n >= 16) return kDefaultWaitMs;
  const unsigned long seconds = std::wcstoul(text, nullptr, 10);
  return seconds > 0 && seconds < 3600 ? static_cast<DWORD>(seconds * 1000) : kDefaultWaitMs;
}

void Print(std::string_view s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
}

std::string Utf8(std::wstring_view w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Quoted, with line breaks shown as \n so that one window stays on one line.
std::string Quoted(std::wstring_view w) {
  std::string out = "\"";
  for (wchar_t c : w) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      out += "\\n";
    } else {
      out += Utf8(std::wstring_view(&c, 1));
    }
  }
  return out + "\"";
}

std::wstring ClassOf(HWND h) {
  wchar_t buf[256] = {};
  int n = GetClassNameW(h, buf, 256);
  return std::wstring(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// WM_GETTEXT is marshalled across processes; GetWindowTextW of a foreign
// control would return its creation text, not what it shows now.
std::wstring TextOf(HWND h) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
  std::wstring buf(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG, 5000, &got);
  buf.resize(got);
  return buf;
}

LRESULT Ask(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result);
  return static_cast<LRESULT>(result);
}

HWND FindForm(const std::wstring& title, DWORD waitMs) {
  DWORD start = GetTickCount();
  for (;;) {
    HWND h = FindWindowW(kFormClass, title.c_str());
    if (h != nullptr && IsWindowVisible(h)) return h;
    if (GetTickCount() - start >= waitMs) return nullptr;
    Sleep(kPollMs);
  }
}

std::string NameOf(HWND h) {
  std::string name = kx52::win32::ControlNameOfId(GetDlgCtrlID(h));
  if (!name.empty()) return name;
  std::string unknown = "?";
  unknown += std::to_string(GetDlgCtrlID(h));
  return unknown;
}

struct Flag {
  DWORD bit;
  const char* name;
};

void AddFlags(std::string& out, DWORD value, std::initializer_list<Flag> flags) {
  for (const Flag& f : flags) {
    if ((value & f.bit) == f.bit) {
      out += ' ';
      out += f.name;
    }
  }
}

std::string Describe(HWND h, HWND parent) {
  std::wstring cls = ClassOf(h);
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
  DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE));
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  std::string out = NameOf(h) + " " + Utf8(cls) + " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                    std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top);
  AddFlags(out, style, {{WS_TABSTOP, "TABSTOP"}, {WS_GROUP, "GROUP"}, {WS_DISABLED, "DISABLED"},
                        {WS_VSCROLL, "VSCROLL"}, {WS_HSCROLL, "HSCROLL"}});
  if (!(style & WS_VISIBLE)) out += " HIDDEN";
  AddFlags(out, ex, {{WS_EX_CONTROLPARENT, "CONTROLPARENT"}, {WS_EX_CLIENTEDGE, "CLIENTEDGE"}});

  std::wstring_view c = cls;
  auto is = [&](std::wstring_view name) { return CompareStringOrdinal(c.data(), static_cast<int>(c.size()), name.data(), static_cast<int>(name.size()), TRUE) == CSTR_EQUAL; };
  if (is(L"Button")) {
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON: out += " PUSHBUTTON"; break;
      case BS_DEFPUSHBUTTON: out += " DEFPUSHBUTTON"; break;
      case BS_AUTOCHECKBOX: out += " AUTOCHECKBOX"; break;
      case BS_AUTORADIOBUTTON: out += " AUTORADIOBUTTON"; break;
      case BS_GROUPBOX: out += " GROUPBOX"; break;
      default:
        out += " BUTTONTYPE";
        out += std::to_string(style & BS_TYPEMASK);
        break;
    }
    DWORD type = style & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON) {
      out += Ask(h, BM_GETCHECK) == BST_CHECKED ? " checked" : " unchecked";
    }
    out += " text=" + Quoted(TextOf(h));
  } else if (is(L"Edit")) {
    AddFlags(out, style, {{ES_MULTILINE, "MULTILINE"}, {ES_READONLY, "READONLY"}, {ES_AUTOHSCROLL, "AUTOHSCROLL"},
                          {ES_WANTRETURN, "WANTRETURN"}, {ES_CENTER, "CENTER"}, {ES_RIGHT, "RIGHT"}});
    if (!(style & ES_MULTILINE)) out += " limit=" + std::to_string(static_cast<unsigned long>(Ask(h, EM_GETLIMITTEXT)));
    out += " text=" + Quoted(TextOf(h));
  } else if (is(L"ComboBox")) {
    DWORD kind = style & 3;
    out += kind == CBS_DROPDOWNLIST ? " DROPDOWNLIST" : kind == CBS_DROPDOWN ? " DROPDOWN" : " SIMPLE";
    LRESULT count = Ask(h, CB_GETCOUNT);
    out += " selected=" + std::to_string(static_cast<long>(Ask(h, CB_GETCURSEL)));
    out += " items=[";
    for (LRESULT i = 0; i < count; ++i) {
      LRESULT length = Ask(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
      std::wstring item(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
      LRESULT got = Ask(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
      item.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      if (i > 0) out += ",";
      out += Quoted(item);
    }
    out += "]";
  } else if (is(L"Static")) {
    DWORD align = style & SS_TYPEMASK;
    out += align == SS_CENTER ? " CENTER" : align == SS_RIGHT ? " RIGHT" : align == SS_LEFTNOWORDWRAP ? " LEFTNOWORDWRAP" : align == SS_LEFT ? " LEFT" : " STATICTYPE" + std::to_string(align);
    out += " text=" + Quoted(TextOf(h));
  } else {
    out += " text=" + Quoted(TextOf(h));
  }
  return out;
}

void Walk(HWND parent, int depth, std::string& out) {
  for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + Describe(h, parent) + "\n";
    Walk(h, depth + 1, out);
  }
}

int Layout(HWND form) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE));
  DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE));
  RECT client{};
  GetClientRect(form, &client);
  RECT window{};
  GetWindowRect(form, &window);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  std::string out = "Form1 " + Utf8(ClassOf(form)) + " client=" + std::to_string(client.right) + "x" +
                    std::to_string(client.bottom);
  AddFlags(out, style, {{WS_CAPTION, "CAPTION"}, {WS_SYSMENU, "SYSMENU"}, {WS_MINIMIZEBOX, "MINIMIZEBOX"},
                        {WS_MAXIMIZEBOX, "MAXIMIZEBOX"}, {WS_THICKFRAME, "THICKFRAME"}, {WS_POPUP, "POPUP"},
                        {WS_CHILD, "CHILD"}});
  AddFlags(out, ex, {{WS_EX_APPWINDOW, "APPWINDOW"}, {WS_EX_TOOLWINDOW, "TOOLWINDOW"},
                     {WS_EX_CONTROLPARENT, "CONTROLPARENT"}, {WS_EX_LAYOUTRTL, "LAYOUTRTL"}});
  out += GetWindow(form, GW_OWNER) == nullptr ? " unowned" : " owned";
  out += " text=" + Quoted(TextOf(form)) + "\n";
  Walk(form, 1, out);
  // The place on the screen last, so that a layout comparison can leave it out.
  out += "position " + std::to_string(window.left) + "," + std::to_string(window.top) + " client-origin " +
         std::to_string(origin.x) + "," + std::to_string(origin.y) + " size " +
         std::to_string(window.right - window.left) + "," + std::to_string(window.bottom - window.top) + "\n";
  Print(out);
  return 0;
}

struct BoxSearch {
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK FindBox(HWND h, LPARAM lp) {
  auto* s = reinterpret_cast<BoxSearch*>(lp);
  if (ClassOf(h) == L"#32770" && IsWindowVisible(h) && TextOf(h) == *s->title) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

// A box that opens before the main window does (the program started without
// the host's files) has no window behind it: the window is looked for only
// once the box is there.
int MessageBoxCheck(const std::wstring& title, int press) {
  BoxSearch s{&title, nullptr};
  DWORD start = GetTickCount();
  while (EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s)), s.found == nullptr) {
    if (GetTickCount() - start >= WaitMs()) {
      Print("no message box\n");
      return 1;
    }
    Sleep(kPollMs);
  }
  HWND box = s.found;
  HWND form = FindWindowW(kFormClass, title.c_str());
  std::wstring text;
  bool icon = false;
  for (HWND h = GetWindow(box, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ClassOf(h) != L"Static" || !IsWindowVisible(h)) continue;
    DWORD type = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)) & SS_TYPEMASK;
    if (type == SS_ICON) {
      icon = icon || Ask(h, STM_GETICON) != 0;
    } else {
      std::wstring t = TextOf(h);
      if (!t.empty()) text = t;
    }
  }
  HWND ok = GetDlgItem(box, IDOK);
  int buttons = 0;
  for (HWND h = GetWindow(box, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ClassOf(h) == L"Button" && IsWindowVisible(h)) ++buttons;
  }
  std::string out = "message " + Quoted(text) + (icon ? " icon" : " no-icon") + " buttons=" +
                    std::to_string(buttons) + (ok != nullptr ? " ok" : " no-ok");
  // The buttons of a box that asks (MB_RETRYCANCEL), after the OK of one that tells.
  for (const auto& [id, name] : {std::pair{IDRETRY, " retry"}, std::pair{IDCANCEL, " cancel"}}) {
    HWND h = GetDlgItem(box, id);
    if (h != nullptr && IsWindowVisible(h)) out += name;
  }
  out += form == nullptr ? " no-window" : IsWindowEnabled(form) ? " window-enabled" : " window-disabled";
  out += form != nullptr && GetWindow(box, GW_OWNER) == form ? " owned" : " not-owned";
  Print(out + "\n");
  if (press == 0) return 0;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, press)));
  start = GetTickCount();
  while (IsWindow(box)) {
    if (GetTickCount() - start >= WaitMs()) return 1;
    Sleep(kPollMs);
  }
  return 0;
}

int Focus(HWND form) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) || info.hwndFocus == nullptr) {
    Print("none\n");
    return 0;
  }
  Print(NameOf(info.hwndFocus) + "\n");
  return 0;
}

// The key goes through the program's message loop and its dialog manager as
// a typed one does; only the keyboard driver is left out.
int PostKey(HWND form, std::wstring_view key) {
  WPARAM vk = key == L"return" ? VK_RETURN : key == L"escape" ? VK_ESCAPE : 0;
  if (vk == 0) return 2;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  HWND target = form;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) && info.hwndFocus != nullptr) {
    target = info.hwndFocus;
  }
  PostMessageW(target, WM_KEYDOWN, vk, 1);
  PostMessageW(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
  return 0;
}

HWND FindPreview() {
  for (DWORD start = GetTickCount(); GetTickCount() - start < WaitMs(); Sleep(kPollMs)) {
    if (HWND h = FindWindowW(L"kx52Preview", nullptr); h != nullptr && IsWindowVisible(h)) return h;
  }
  return nullptr;
}

LRESULT AskPreview(HWND preview, WPARAM query, LPARAM part) {
  static const UINT probe = RegisterWindowMessageW(kx52::win32::kPreviewProbe);
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(preview, probe, query, part, SMTO_ABORTIFHUNG, WaitMs(), &answer)) {
    return kx52::win32::kProbeNone;
  }
  return static_cast<LRESULT>(answer);
}

// Digits that StrToFloatSafe reads back to `v` exactly, as the legend writes them.
std::string Digits(double v) {
  std::string text;
  for (const char16_t c : ShortestText(v)) text += static_cast<char>(c);
  return text;
}

int PointOf(HWND preview, std::wstring_view n) {
  const WPARAM query = n == L"3" ? kx52::win32::kProbeLinePoint : kx52::win32::kProbeTextPoint;
  std::uint32_t part[4];
  for (int k = 0; k < 4; ++k) {
    const LRESULT r = AskPreview(preview, query, k);
    if (r == kx52::win32::kProbeNone) return 1;
    part[k] = static_cast<std::uint32_t>(r);
  }
  double xy[2];
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t bits = part[2 * i] | (static_cast<std::uint64_t>(part[2 * i + 1]) << 32);
    std::memcpy(&xy[i], &bits, sizeof bits);
  }
  Print(Digits(xy[0]) + "," + Digits(xy[1]) + "\n");
  return 0;
}

int PixelOf(HWND preview, std::wstring_view what) {
  const WPARAM query = what == L"text"    ? kx52::win32::kProbeTextPixel
                       : what == L"start" ? kx52::win32::kProbeStartPixel
                                          : kx52::win32::kProbeEndPixel;
  const LRESULT x = AskPreview(preview, query, 0);
  const LRESULT y = AskPreview(preview, query, 1);
  if (x == kx52::win32::kProbeNone) return 1;
  Print(std::to_string(x) + " " + std::to_string(y) + "\n");
  return 0;
}

int TextBoxOf(HWND preview) {
  std::string line;
  for (LPARAM part = 0; part <= 8; ++part) {
    const LRESULT v = AskPreview(preview, kx52::win32::kProbeTextBox, part);
    if (v == kx52::win32::kProbeNone) return 1;
    line += std::to_string(v) + " ";
  }
  line += std::to_string(AskPreview(preview, kx52::win32::kProbeViewRule, 0)) + " ";
  line += std::to_string(AskPreview(preview, kx52::win32::kProbeOverview, 0));
  Print(line + "\n");
  return 0;
}

int ContextOf(HWND preview) {
  std::string line;
  for (LPARAM part = 0; part <= 3; ++part) {
    const LRESULT v = AskPreview(preview, kx52::win32::kProbeDragContext, part);
    if (v == kx52::win32::kProbeNone) {
      Print("no drag\n");
      return 1;
    }
    line += (part > 0 ? " " : "") + std::to_string(v);
  }
  Print(line + "\n");
  return 0;
}

int Usage() {
  Print("usage: kx52-winprobe layout|close|msgbox|focus|exists|gone TITLE\n"
        "       kx52-winprobe msgbox TITLE ok|retry|cancel|none\n"
        "       kx52-winprobe key TITLE return|escape\n"
        "       kx52-winprobe point 3|4 | pixel text|start|end | snap | textbox | context | keys\n");
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // UTF-8 lines ended by LF, as the expected files are
  if (argc < 2) return Usage();
  std::wstring_view command = argv[1];
  if (command == L"point" || command == L"pixel" || command == L"snap" || command == L"textbox" ||
      command == L"context" || command == L"keys") {
    const bool bare = command != L"point" && command != L"pixel";
    if (argc != (bare ? 2 : 3)) return Usage();
    HWND preview = FindPreview();
    if (preview == nullptr) {
      Print("preview not found\n");
      return 1;
    }
    if (command == L"snap") {
      Print(std::to_string(AskPreview(preview, kx52::win32::kProbeLastSnap, 0)) + "\n");
      return 0;
    }
    if (command == L"textbox") return TextBoxOf(preview);
    if (command == L"context") return ContextOf(preview);
    if (command == L"keys") {
      Print(std::to_string(AskPreview(preview, kx52::win32::kProbeKeys, 0)) + " " +
            std::to_string(AskPreview(preview, kx52::win32::kProbeKeys, 1)) + "\n");
      return 0;
    }
    return command == L"point" ? PointOf(preview, argv[2]) : PixelOf(preview, argv[2]);
  }
  if (command == L"msgbox" && argc == 4) {
    const std::wstring_view button = argv[3];
    const int press = button == L"ok" ? IDOK : button == L"retry" ? IDRETRY : button == L"cancel" ? IDCANCEL : -1;
    if (button == L"none") return MessageBoxCheck(argv[2], 0);
    return press < 0 ? Usage() : MessageBoxCheck(argv[2], press);
  }
  if (argc != (command == L"key" ? 4 : 3)) return Usage();
  std::wstring title = argv[2];
  if (command == L"msgbox") return MessageBoxCheck(title, IDOK);
  if (command == L"exists") return FindWindowW(kFormClass, title.c_str()) != nullptr ? 0 : 1;
  if (command == L"gone") {
    DWORD start = GetTickCount();
    while (FindWindowW(kFormClass, title.c_str()) != nullptr) {
      if (GetTickCount() - start >= WaitMs()) return 1;
      Sleep(kPollMs);
    }
    return 0;
  }
  HWND form = FindForm(title, WaitMs());
  if (form == nullptr) {
    Print("window not found\n");
    return 1;
  }
  if (command == L"layout") return Layout(form);
  if (command == L"close") return PostMessageW(form, WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == L"focus") return Focus(form);
  if (command == L"key") return PostKey(form, argv[3]);
  return Usage();
}
