// Control identifiers of the native window, derived from the design table.
//
// The OK and Cancel buttons carry IDOK and IDCANCEL, the identifiers the
// dialog manager sends for Enter and Escape. Every other control is known by
// its place in the design table, and a radio button by its group and item, so
// that a test tool in another process can name what it finds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dialog/FormDesign.h"

namespace kx52::win32 {

inline constexpr int kIdOk = 1;      // IDOK
inline constexpr int kIdCancel = 2;  // IDCANCEL
inline constexpr int kIdFirstControl = 1000;
inline constexpr int kIdFirstRadio = 3000;
inline constexpr int kRadiosPerGroup = 10;

inline int ControlId(std::size_t designIndex) {
  const design::ControlDesign& c = design::FormDesign()[designIndex];
  if (c.IsDefault) return kIdOk;
  if (c.IsCancel) return kIdCancel;
  return kIdFirstControl + static_cast<int>(designIndex);
}

// The id of the control of that designer name; 0 when the design has none.
inline int ControlIdOf(std::string_view name) {
  auto controls = design::FormDesign();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].Name == name) return ControlId(i);
  }
  return 0;
}

inline int RadioButtonId(std::size_t groupDesignIndex, int item) {
  return kIdFirstRadio + static_cast<int>(groupDesignIndex) * kRadiosPerGroup + item;
}

// "ComboBox1", "RadioGroup2.1" (item 1 of RadioGroup2); empty when unknown.
inline std::string ControlNameOfId(int id) {
  auto controls = design::FormDesign();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (ControlId(i) == id) return std::string(controls[i].Name);
  }
  if (id >= kIdFirstRadio) {
    std::size_t group = static_cast<std::size_t>((id - kIdFirstRadio) / kRadiosPerGroup);
    int item = (id - kIdFirstRadio) % kRadiosPerGroup;
    if (group < controls.size() && controls[group].Kind == design::ControlKind::RadioGroup) {
      return std::string(controls[group].Name) + "." + std::to_string(item);
    }
  }
  return {};
}

}  // namespace kx52::win32
