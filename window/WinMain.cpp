// kx52.exe: the tool as the host starts it.
//
// No arguments, no environment: everything is found through the folder of
// the executable. One window, one GUI thread; the exit code is 0 however the
// window was closed. Started without the host's exchange file beside it, the
// program says so in a message box and ends before the window opens, without
// writing anything; so does one whose exchange file cannot be read to its end.
#include <windows.h>
#include <commctrl.h>

#include <new>
#include <string>
#include <string_view>

#include "dialog/ExeDir.h"
#include "preview/PreviewModel.h"
#include "dialog/FormDesign.h"
#include "dialog/Leftovers.h"
#include "dialog/StartupCheck.h"
#include "dialog/Unit1.h"
#include "window/MainWindow.h"
#include "window/PreviewWindow.h"
#include "window/Win32Controls.h"

namespace {

// The box of a failed start, before the dialog is seen.
void ShowStartFailure(const std::u16string& message) {
  std::wstring text = kx52::win32::Wide(message);
  std::wstring title = kx52::win32::Wide(kx52::design::Form1Design().Caption);
  ::MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

// True when the program may open its dialog.
bool StartedByTheHost(const std::u16string& folder) {
  std::u16string message = kx52::ExchangeFileStartupMessage(folder);
  if (message.empty()) return true;
  ShowStartFailure(message);
  return false;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);

  try {
    std::u16string folder = kx52::ExecutableFolder();
    if (!StartedByTheHost(folder)) return 0;
    kx52::RemoveSaveLeftovers(folder);
    kx52::win32::MainWindow window;
    if (!window.Create(instance)) return 0;
    FormControls controls = window.Controls();
    TForm1 form(controls, folder);
    kx52::win32::PreviewWindow preview;
    preview.Create(instance, window.Handle(), [&] { return kx52::PreviewForm(form); });
    // A drag puts its point into the form's model for this run only.
    preview.SetPointAccess({
        .Get = [&] { return form.Moves; },
        .Set = [&](const kx52::PointMoves& m) {
          form.Moves = m;
          form.ApplyMoves();
        },
        .Host = [&] { return form.AsRead; },
    });
    window.SetEvents({
        .Show = [&] {
          form.FormShow();
          if (!form.StartFailure.empty()) {
            // JWC_TEMP.TXT could not be read to its end: the box, then the
            // window closes without OK and nothing is written.
            ShowStartFailure(form.StartFailure);
            form.Window.Close();
            return;
          }
          preview.Restore(form.Preview);
        },
        .Close = [&] {
          form.Preview = preview.State();
          form.FormClose();
        },
        .OkClick = [&] { form.Button1Click(); },
        .CancelClick = [&] { form.Button2Click(); },
        .Queued = [&](const MSG& m) { return preview.TakeKey(m); },
    });
    window.Run(showCommand);
  } catch (...) {
    // Out of memory before the window could open: the exchange file is
    // untouched, which the host reads as "not executed".
  }
  return 0;
}
