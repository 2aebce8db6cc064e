// kx52.exe: the tool as the host starts it.
//
// No arguments, no environment: everything is found through the folder of
// the executable. One window, one GUI thread; the exit code is 0 however the
// window was closed.
#include <windows.h>
#include <commctrl.h>

#include <new>

#include "app/ExeDir.h"
#include "app/PreviewModel.h"
#include "app/Unit1.h"
#include "app/win32/MainWindow.h"
#include "app/win32/PreviewWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);

  try {
    kx52::win32::MainWindow window;
    if (!window.Create(instance)) return 0;
    FormControls controls = window.Controls();
    TForm1 form(controls, kx52::ExecutableFolder());
    kx52::win32::PreviewWindow preview;
    preview.Create(instance, window.Handle(), [&] { return kx52::PreviewForm(form); });
    window.SetEvents({
        .Show = [&] {
          form.FormShow();
          preview.Restore(form.Preview);
        },
        .Close = [&] {
          form.Preview = preview.State();
          form.FormClose();
        },
        .OkClick = [&] { form.Button1Click(); },
        .CancelClick = [&] { form.Button2Click(); },
        .Key = [&](const MSG& m) { return preview.TakeKey(m); },
    });
    window.Run(showCommand);
  } catch (...) {
    // Out of memory before the window could open: the exchange file is
    // untouched, which the host reads as "not executed".
  }
  return 0;
}
