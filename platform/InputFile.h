// A file read from the start in pieces: the exchange file, which can be far
// larger than anything else the tool reads. Goes through the platform layer
// like every other file operation, so that a build with the in-memory file
// system (MemoryFiles.h) reads from there too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class InputFile {
 public:
  // Opens `name` for reading; IsOpen() says whether that worked.
  explicit InputFile(std::u16string_view name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const;
  // The size in bytes, or -1 when the file cannot tell (a pipe).
  std::int64_t Size();
  // Fills `data` with up to `size` bytes; fewer only at the end of the file
  // or on a read error (Failed() tells them apart). The count read.
  std::size_t Read(char* data, std::size_t size);
  bool Failed() const;
  // Makes the failed open or read the calling thread's LastFailureReason. A
  // failure is recorded on the thread that met it; a read on another thread
  // is reported again on the one that tells the user. Nothing after success.
  void ReportFailure() const;
  // The digest of every byte Read has given so far (FNV-1a, FileStamp.h): at
  // the end of the file, the digest of the file that FileDigest gives.
  std::uint64_t Digest() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
