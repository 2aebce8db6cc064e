// The temporary files a save of JWC_TEMP.TXT and g513.dat leaves in the
// tool's folder when the tool dies in the middle of it, removed by the next
// run (platform/Leftovers.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx52 {

// Old enough that no save can still be writing it: a save takes seconds.
inline constexpr int kLeftoverAgeSeconds = 5 * 60;

// Removes such files from the tool's folder `exeDir` (with its trailing
// delimiter); the full names of those removed.
std::vector<std::u16string> RemoveSaveLeftovers(std::u16string_view exeDir);

}  // namespace kx52
