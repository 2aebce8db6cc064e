// Unicode decoding and encoding, the same on every platform.
//
// Decoders never fail and never read past their input: every ill-formed
// sequence becomes U+FFFD (one per maximal ill-formed subpart of UTF-8, one per
// unpaired surrogate or odd last byte of UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u16string DecodeUtf8(std::string_view bytes);
std::string EncodeUtf8(std::u16string_view text);  // unpaired surrogates become U+FFFD
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian);

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding a byte-order mark at the start of `bytes` announces (Ansi when
// there is none), and the length of that mark in bytes.
TextEncoding DetectBom(std::string_view bytes, std::size_t& bomLength);

// Decodes a whole file's bytes: by its byte-order mark, else the ANSI code page.
std::u16string DecodeText(std::string_view bytes, TextEncoding& found);

}  // namespace platform
