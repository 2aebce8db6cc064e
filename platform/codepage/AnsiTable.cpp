/*
 * Instantiates the shared conversion templates for AnsiTable, giving its callers ordinary
 * functions to link to.
 */
#include "platform/codepage/AnsiTable.h"

namespace platform::ansi {

std::u16string Decode(const AnsiTable& t, std::string_view bytes) { return DecodeWith(t, bytes); }

std::string Encode(const AnsiTable& t, std::u16string_view text) { return EncodeWith(t, text); }

}  // namespace platform::ansi
