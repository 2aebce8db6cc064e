/*
 * Passes the folder and the age limit to the platform's cleanup and returns its list unchanged.
 */
#include "dialog/Leftovers.h"

#include "platform/Leftovers.h"

namespace kx52 {

std::vector<std::u16string> RemoveSaveLeftovers(std::u16string_view exeDir) {
  return platform::RemoveLeftoverTempFiles(exeDir, kLeftoverAgeSeconds);
}

}  // namespace kx52
