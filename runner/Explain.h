// kx52-batch --explain: what the run took from JWC_TEMP.TXT and g513.dat, for
// a user who wrote them by hand. It watches the reads the run makes anyway
// (ReadHook.h, SettingsReadHook) and reads nothing itself, so the run's
// output is the same with it and without it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "dialog/SettingsFile.h"
#include "exchange/ReadHook.h"

namespace kx52 {

class RunExplanation final : public jwwread::ReadHook, public SettingsReadHook {
 public:
  void Line(const jwwread::ReadLine& line) override;
  void Finished(const TJGdata& model) override;
  void Read(TForm1& form, const std::optional<std::vector<std::u16string>>& lines) override;

  // The explanation, one line each: JWC_TEMP.TXT's lines skipped or unusual,
  // what the run took from it, then each line of g513.dat.
  std::u16string Text() const;

 private:
  std::vector<std::u16string> notes_;     // "JWC_TEMP.TXT line 7 "...": why"
  std::vector<std::u16string> taken_;     // what the run took from JWC_TEMP.TXT
  std::vector<std::u16string> settings_;  // each line of g513.dat
  bool exchangeRead_ = false;
  // Where the values the run takes came from: line numbers, 0 for none.
  std::size_t layerGroupLine_ = 0, scaleLine_ = 0, textTypeLine_ = 0, pickedLine_ = 0;
  std::array<std::size_t, 5> pointLines_{};  // points 2 to 4
};

// Makes `explain` (when given) watch the reads of `tool`'s FormShow.
void SetExplanation(TForm1& tool, RunExplanation* explain);

}  // namespace kx52
