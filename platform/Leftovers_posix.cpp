// What RemoveLeftoverTempFiles needs, on a POSIX file system.
//
// 64-bit offsets and inode numbers on a 32-bit build too: a folder's entries
// on ext4 carry 64-bit offsets, which the 32-bit readdir refuses (EOVERFLOW).
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

#include "platform/Encoding.h"
#include "platform/Leftovers.h"
#include "platform/PathName.h"

namespace platform::leftovers {

std::vector<std::u16string> CandidateNames(std::u16string_view folder) {
  std::vector<std::u16string> names;
  if (!IsWellFormedPath(folder)) return names;
  const std::string path = folder.empty() ? std::string(".") : EncodeUtf8(folder);
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.starts_with(kTempStart)) names.push_back(DecodeUtf8(name));
  }
  ::closedir(dir);
  return names;
}

bool AgeSeconds(std::u16string_view file, double& seconds) {
  if (!IsWellFormedPath(file)) return false;
  struct stat st {};
  if (::lstat(EncodeUtf8(file).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  seconds = std::difftime(std::time(nullptr), st.st_mtime);
  return true;
}

bool ProcessRuns(unsigned long processId) {
  const auto pid = static_cast<pid_t>(processId);
  if (pid <= 0 || static_cast<unsigned long>(pid) != processId) return true;  // no id of a process: keep it
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace platform::leftovers
