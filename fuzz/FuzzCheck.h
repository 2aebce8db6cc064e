// Shared helpers of the fuzz targets: a failed invariant aborts, so libFuzzer
// keeps the input as a crash artifact, and texts are shown readably.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Encoding.h"

namespace fuzzcheck {

inline std::string Show(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

[[noreturn]] inline void Fail(const char* what, std::u16string_view input, std::u16string_view output = {}) {
  std::fprintf(stderr, "INVARIANT BROKEN: %s\n  input:  \"%s\"\n  output: \"%s\"\n", what,
               Show(input).c_str(), Show(output).c_str());
  std::abort();
}

inline void Check(bool ok, const char* what, std::u16string_view input, std::u16string_view output = {}) {
  if (!ok) Fail(what, input, output);
}

// Reads little-endian integers off the front of the fuzz input.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;

  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::uint64_t U64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return v;
  }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data), size}; }
};

// Text from bytes: UTF-8 (easy for the mutator to shape), or raw UTF-16 code
// units, which reach unpaired surrogates and every code unit directly.
inline std::u16string TextFrom(std::string_view bytes, bool rawUtf16) {
  if (!rawUtf16) return platform::DecodeUtf8(bytes);
  std::u16string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return out;
}

}  // namespace fuzzcheck
