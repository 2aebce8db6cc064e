// The POSIX file operations' record of their last failure, shared by
// Files_posix.cpp and InputFile.cpp (LastFailureReason reads it).
#pragma once

namespace platform {

// Records errno value `err` (EIO for 0) as this thread's last failure; false.
bool Fail(int err);

}  // namespace platform
