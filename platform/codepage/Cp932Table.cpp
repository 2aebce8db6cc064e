/*
 * Both directions hand the ansi routines a stateless Compiled, so calls share only constant
 * tables.
 */
#include "platform/codepage/Cp932Table.h"

namespace platform::cp932 {

std::u16string Decode(std::string_view bytes) { return ansi::DecodeWith(Compiled{}, bytes); }

std::string Encode(std::u16string_view text) { return ansi::EncodeWith(Compiled{}, text); }

}  // namespace platform::cp932
