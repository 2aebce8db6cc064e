// Where the runner's value of a dialog setting came from.
//
// kx52-batch has no dialog to show the user: every value it checks comes from
// g513.dat, or is the dialog's design-time default where the file does not
// set it. A check that fails therefore names the line and the value, so that
// a settings file written by hand can be mended. The window shows the
// dialog's message alone: the user sees the value in its control.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace kx52 {

// For the first check that OK fails on `tool` (after FormShow): where the
// value came from and the value, as `g513.dat line 8 "abc"`, or
// `default "-1" (no line 5 in g513.dat)`, `default "-1" (no g513.dat)`,
// `default "-1" (g513.dat cannot be read)`.
// Empty when every check passes.
std::u16string InvalidSettingSource(const TForm1& tool);

// What settings line `index` takes where `lines` (g513.dat `datFile` as
// read, none when it could not be) has no such line: `default "-1" (why)`.
std::u16string DefaultSettingText(const std::optional<std::vector<std::u16string>>& lines,
                                  std::u16string_view datFile, std::size_t index);

}  // namespace kx52
