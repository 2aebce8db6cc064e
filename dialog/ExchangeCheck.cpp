#include "dialog/ExchangeCheck.h"

namespace kx52 {

ExchangeSeen StampBeforeRead(std::u16string_view file) {
  ExchangeSeen seen;
  seen.Taken = platform::StampFile(file, seen.Stamp);
  return seen;
}

ExchangeState CheckExchange(std::u16string_view file, const ExchangeSeen& seen, std::u16string& reason) {
  if (!seen.Taken) return ExchangeState::Same;
  platform::FileStamp now;
  if (!platform::StampFile(file, now)) {
    reason = platform::LastFailureReason();
    return ExchangeState::Unknown;
  }
  if (!(now == seen.Stamp)) return ExchangeState::Changed;
  // The same size within one tick of the clock: only the bytes can tell.
  std::uint64_t digest = 0;
  if (!platform::FileDigest(file, digest)) {
    reason = platform::LastFailureReason();
    return ExchangeState::Unknown;
  }
  return digest == seen.Digest ? ExchangeState::Same : ExchangeState::Changed;
}

}  // namespace kx52
