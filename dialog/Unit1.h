// TForm1: the tool's one window, its events, the settings file and the
// dimension construction, written against the control interfaces of
// Controls.h so that the same code runs behind the Win32 window and behind
// the headless runner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialog/Controls.h"
#include "dimension/DimSettings.h"
#include "dialog/ExchangeCheck.h"
#include "dimension/MovedPoints.h"
#include "dialog/PreviewSettings.h"
#include "dialog/SettingsLayout.h"
#include "dialog/StartupCheck.h"
#include "exchange/JwwGaibu.h"
#include "support/MyFunc.h"

namespace kx52 {
class SettingsReadHook;
}

// What the last FormClose did with the exchange file, for the headless runner.
enum class GaibuOutcome {
  NotRun,      // cancelled, or the window closed before OK
  Drawn,       // the construction wrote JWC_TEMP.TXT
  SaveFailed,  // the construction ran but JWC_TEMP.TXT could not be written
  Refused,     // the construction refused with a message; JWC_TEMP.TXT untouched
  Failed,      // out of memory during the construction; JWC_TEMP.TXT untouched
  Changed,     // JWC_TEMP.TXT was no longer the file read; it and g513.dat kept as they were
};

class TForm1 {
 public:
  // exeDir: the tool's folder, ending in a path delimiter: kx52::ExecutableFolder()
  // for kx52.exe, the DIR argument for kx52-batch (see ExeDir.h).
  TForm1(FormControls& controls, std::u16string exeDir);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- Fields ----
  std::u16string DatFile;        // kx52::SettingsFilePath(ExeDir)
  bool OKflag = false;           // OK pressed and the settings passed validation
  std::int32_t Fmx = kx52::kDefaultWindowPosition;  // window left, pixels
  std::int32_t Fmy = kx52::kDefaultWindowPosition;  // window top, pixels
  std::unique_ptr<TJGdata> JG;   // owned from FormShow to FormClose
  std::u16string ExeDir;         // folder of the tool, with a trailing delimiter
  GaibuOutcome LastOutcome = GaibuOutcome::NotRun;
  bool DatFileSaved = false;     // the last SaveAnswerAndSettings wrote g513.dat
  // Who started the tool, for the words of a failed start (StartupCheck.h).
  kx52::StartedAs StartedBy = kx52::StartedAs::Window;
  // Set by FormShow when JWC_TEMP.TXT could not be read to its end: the
  // start-up check's message with the system's reason. The start has failed:
  // the front end shows it (the window's box, the runner's exit code 5) and
  // closes without OK, so that half a file never draws.
  std::u16string StartFailure;
  // Separators of the number in the value text: the user's regional settings
  // (kx52::UserNumberFormat, set by the constructor); tests set others.
  NumberFormat ValueFormat;
  kx52::PreviewState Preview;    // the preview window, lines 35 to 37 of g513.dat
  // Points 4 and 3 moved for this run (dragged in the preview, or given to
  // kx52-batch); never saved. FormShow puts them in JG in place of the host's
  // points, ApplyMoves again after each change.
  kx52::PointMoves Moves;
  kx52::HostPoints AsRead;       // the host's points 3 and 4, taken by FormShow
  kx52::ExchangeSeen Seen;       // JWC_TEMP.TXT as FormShow read it, checked again at OK
  // The new JWC_TEMP.TXT that RunGaibuProc built, which SaveAnswerAndSettings saves
  // together with the settings; none after a refusal.
  std::optional<std::string> Answer;
  // Watchers of the reads of JWC_TEMP.TXT and g513.dat (kx52-batch --explain);
  // none in a normal run.
  jwwread::ReadHook* ExchangeHook = nullptr;
  kx52::SettingsReadHook* SettingsHook = nullptr;

  // ---- Controls, by designer name (the list in Controls.h) ----
  TWindow& Window;
  KX52_FORM_CONTROLS(KX52_CONTROL_REFERENCE)

  // ---- Methods (SettingsFile.cpp, SaveAtOk.cpp; GaibuProc.cpp with the construction in
  // Construction.cpp, DimGeometry.cpp, ValueText.cpp, Placement.cpp, DimEnds.cpp) ----
  // Sets the dialog from g513.dat.
  void OpenDatFile();
  // g513.dat's bytes for the dialog as it stands and the drawing JG holds;
  // none when memory ran out.
  std::optional<std::string> DatFileBytes();
  // OK's last step: writes the Answer (when the construction made one) as
  // JWC_TEMP.TXT and the settings as g513.dat, in one replacement of both
  // files; offers again each file that could not be saved, and writes nothing
  // once JWC_TEMP.TXT is no longer the file read (SaveAtOk.h).
  void SaveAnswerAndSettings();
  // The construction; its output goes to Answer.
  void RunGaibuProc();

  // ---- Event handlers (Unit1.cpp); none of them throws. The window calls
  // FormShow once when it is shown and FormClose once when it closes. ----
  void FormShow();
  void FormClose();
  void Button1Click();
  void Button2Click();
  // Puts Moves into JG (the host's points where nothing moved).
  void ApplyMoves();

  // ---- Dialog (DimSettingsRead.cpp, Validation.cpp) ----
  DimSettings ReadDimSettings() const;
  // Runs the checks in order; at the first failure shows its message, moves
  // the focus and returns false.
  bool ValidateSettings();
  // The message of the first failing check, empty when OK may proceed; shows nothing.
  std::u16string_view InvalidSettingsMessage() const;
  // The designer name of that check's control ("Edit1"), empty when OK may proceed.
  std::string_view InvalidSettingsControl() const;

 private:
  void FillTextTypeList();
};
