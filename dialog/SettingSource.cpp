/*
 * Names the origin of the value behind the first failing check: the settings line it was read
 * from, or the default that stood in for it. InvalidSettingSource reads the file again to quote
 * the line and leaves a missing line to DefaultSettingText.
 */
#include "dialog/SettingSource.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "dialog/SettingsFile.h"
#include "dialog/SettingsLayout.h"
#include "dialog/Unit1.h"
#include "platform/Platform.h"
#include "support/MyFunc.h"

namespace kx52 {

std::u16string InvalidSettingSource(const TForm1& tool) {
  const std::string_view control = tool.InvalidSettingsControl();
  if (control.empty()) return {};
  const auto layout = SettingsLayout();
  std::size_t index = 0;
  while (index < kSettingsLinesRead && layout[index].Field != control) ++index;
  // A control without a dialog line gives the empty text too, as if every check had passed.
  if (index == kSettingsLinesRead) return {};
  const std::optional<std::vector<std::u16string>> lines = ReadSettingsLines(tool.DatFile);
  if (lines && index < lines->size()) {
    return u"g513.dat line " + IntToText(static_cast<int32_t>(index + 1)) + u" \"" + (*lines)[index] + u"\"";
  }
  return DefaultSettingText(lines, tool.DatFile, index);
}

std::u16string DefaultSettingText(const std::optional<std::vector<std::u16string>>& lines,
                                  std::u16string_view datFile, std::size_t index) {
  std::u16string why = u"no line " + IntToText(static_cast<int32_t>(index + 1)) + u" in g513.dat";
  if (!lines) why = platform::FileExists(datFile) ? u"g513.dat cannot be read" : u"no g513.dat";
  return u"default \"" + SettingDefault(index) + u"\" (" + why + u")";
}

}  // namespace kx52
