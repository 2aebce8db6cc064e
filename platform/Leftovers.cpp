#include "platform/Leftovers.h"

#include "platform/Platform.h"

namespace platform {

bool IsTempFileName(std::u16string_view name, unsigned long& processId) {
  const std::u16string start(kTempStart.begin(), kTempStart.end()), end(kTempEnd.begin(), kTempEnd.end());
  if (!name.starts_with(start) || !name.ends_with(end)) return false;
  name = name.substr(start.size(), name.size() - start.size() - end.size());
  const std::size_t dash = name.find(u'-');
  if (dash == std::u16string_view::npos || dash == 0 || dash + 1 == name.size() || dash > 10) return false;
  unsigned long id = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (i == dash) continue;
    if (c < u'0' || c > u'9') return false;
    if (i < dash) id = id * 10 + static_cast<unsigned long>(c - u'0');
  }
  processId = id;
  return true;
}

std::vector<std::u16string> RemoveLeftoverTempFiles(std::u16string_view folder, int minAgeSeconds) {
  std::vector<std::u16string> removed;
  try {
    for (const std::u16string& name : leftovers::CandidateNames(folder)) {
      unsigned long id = 0;
      if (!IsTempFileName(name, id)) continue;
      std::u16string file(folder);
      file += name;
      double age = 0;
      // A save writes its temporary files and renames them within seconds:
      // an old one whose process is gone can have no one left to finish it.
      if (!leftovers::AgeSeconds(file, age) || age < minAgeSeconds) continue;
      if (leftovers::ProcessRuns(id)) continue;
      if (DeleteFile(file)) removed.push_back(std::move(file));
    }
  } catch (...) {
    // Out of memory: what is left stays for a later run.
  }
  return removed;
}

}  // namespace platform
