// The window's events: start-up, OK, cancel and closing.
#include "dialog/Unit1.h"

#include <new>
#include <utility>

#include "dimension/Construction.h"
#include "dialog/ExeDir.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

TForm1::TForm1(FormControls& c, std::u16string exeDir)
    : ExeDir(std::move(exeDir)),
      Window(c.Window)
#define KX52_BIND_CONTROL(Kind, Name, ...) , Name(c.Name)
      KX52_FORM_CONTROLS(KX52_BIND_CONTROL)
#undef KX52_BIND_CONTROL
{
  ValueFormat = kx52::UserNumberFormat();
}

void TForm1::FillTextTypeList() {
  ComboBox3.Clear();
  if (JG->CurMjs != 0) {
    ComboBox3.AddItem(u"現在の文字種(" + std::u16string(u"No") + IntToText(JG->CurMjs) + u")");
  } else {
    ComboBox3.AddItem(u"現在の文字種(" + std::u16string(u"Free)"));
  }
  // Text types 1 to the last entry of Mojisyu; its entry 0 is unused.
  const auto types = static_cast<Integer>(JG->Mojisyu.size()) - 1;
  for (Integer n = 1; n <= types; ++n) {
    const TJwwMojisyu& m = JG->Mojisyu[static_cast<std::size_t>(n)];
    ComboBox3.AddItem(u"No" + IntToText(n) + u":" + u" W" + FloatToText(m.W) + u" H" +
                      FloatToText(m.H) + u" D" + FloatToText(m.D));
  }
}

void TForm1::FormShow() {
  try {
    DatFile = kx52::SettingsFilePath(ExeDir);
    LabelM.SetCaptionNow(u"");
    OKflag = false;
    LastOutcome = GaibuOutcome::NotRun;
    StartFailure.clear();
    JG = std::make_unique<TJGdata>();
    const std::u16string exchangeFile = kx52::ExchangeFilePath(ExeDir);
    Seen = kx52::StampBeforeRead(exchangeFile);
    const bool read = JG->OpenTempFile(exchangeFile, kReadChunk, ReadThreads::Auto, ExchangeHook);
    Seen.Digest = JG->ReadDigest;
    if (!read) {
      // A missing file is the start-up check's, made before (the tests of the
      // dialog alone start without one). A file there whose read failed,
      // partway or at once, left part of it or nothing in JG: no dialog.
      std::u16string reason = platform::LastFailureReason();
      if (platform::FileExists(exchangeFile)) {
        StartFailure = kx52::ExchangeFileReadMessage(ExeDir, StartedBy, reason);
        return;
      }
    }
    AsRead = kx52::TakeHostPoints(*JG);
    ApplyMoves();
    JG->S_Init();
    FillTextTypeList();
    OpenDatFile();
    Window.SetLeft(Fmx);
    Window.SetTop(Fmy);
  } catch (...) {
    // Out of memory while loading: the dialog opens with what was set so far.
  }
}

void TForm1::Button1Click() {
  try {
    if (!ValidateSettings()) return;
    OKflag = true;
    Window.Close();
  } catch (...) {
    // Nothing to undo: the window stays open.
  }
}

void TForm1::Button2Click() {
  OKflag = false;
  Window.Close();
}

void TForm1::ApplyMoves() {
  if (JG) kx52::ApplyPointMoves(*JG, AsRead, Moves);
}

void TForm1::FormClose() {
  if (OKflag) {
    RunGaibuProc();
    Fmx = Window.Left();
    Fmy = Window.Top();
    SaveAnswerAndSettings();
  }
  JG.reset();
}
