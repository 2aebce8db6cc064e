// The blocks behind TJwwList.
#include "exchange/JwwList.h"

#include "platform/Platform.h"

namespace jwwlist {

void* AllocateBlock(std::size_t bytes) {
  void* const p = ::operator new(bytes);
  // Filled front to back: large pages save most of the page faults.
  platform::AdviseLargeBlock(p, bytes);
  return p;
}

void FreeBlock(void* p) noexcept { ::operator delete(p); }

}  // namespace jwwlist
