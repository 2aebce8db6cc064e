// InputFile on POSIX, on the standard library's streams, which take UTF-8 paths
// through std::filesystem::path (Windows: Platform_win32.cpp).
#include "platform/InputFile.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

struct InputFile::State {
  std::ifstream in;
};

InputFile::InputFile(std::u16string_view name) : state_(std::make_unique<State>()) {
  try {
    state_->in.open(std::filesystem::path(std::u16string(name)), std::ios::binary);
  } catch (...) {
    state_->in.setstate(std::ios::failbit);  // a name the system cannot take
  }
}

InputFile::~InputFile() = default;

bool InputFile::IsOpen() const { return state_->in.is_open(); }

std::int64_t InputFile::Size() {
  auto& in = state_->in;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in || size < 0) {
    in.clear();
    return -1;
  }
  return size;
}

std::size_t InputFile::Read(char* data, std::size_t size) {
  auto& in = state_->in;
  if (!in) return 0;
  in.read(data, static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount());
}

bool InputFile::Failed() const { return state_->in.bad(); }

}  // namespace platform
