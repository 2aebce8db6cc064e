// The in-memory file system of fuzzing builds writes no temporary files, so
// none is ever left over.
#include "platform/Leftovers.h"

namespace platform::leftovers {

std::vector<std::u16string> CandidateNames(std::u16string_view) { return {}; }
bool AgeSeconds(std::u16string_view, double&) { return false; }
bool ProcessRuns(unsigned long) { return true; }

}  // namespace platform::leftovers
