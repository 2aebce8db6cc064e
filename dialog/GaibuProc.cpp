// RunGaibuProc: the construction as the window runs it when it closes after OK.
#include <new>

#include "dimension/Construction.h"
#include "dialog/Unit1.h"

void TForm1::RunGaibuProc() {
  LastOutcome = GaibuOutcome::Failed;
  Answer.reset();
  if (!JG) return;
  try {
    const DimSettings ds = ReadDimSettings();
    kx52::DimPlan plan;
    const kx52::Refusal refusal = kx52::PlanDimension(*JG, ds, ValueFormat, plan);
    if (refusal != kx52::Refusal::None) {
      // Nothing has reached the output buffer or the model.
      LastOutcome = GaibuOutcome::Refused;
      Window.ShowMessage(kx52::RefusalMessage(refusal), MessageIcon::Question);
      return;
    }
    LabelM.SetCaptionNow(u"処理中です");
    kx52::EmitDimension(*JG, ds, plan);
    LabelM.SetCaptionNow(u"ファイル生成中です");
    // Written by SaveAnswerAndSettings together with the settings (one folder flush);
    // until then it counts as not written.
    Answer = JG->EncodeTempFile();
    LastOutcome = GaibuOutcome::SaveFailed;
  } catch (...) {
    // Out of memory before the save: JWC_TEMP.TXT stays as the host wrote it.
    LastOutcome = GaibuOutcome::Failed;
  }
}
