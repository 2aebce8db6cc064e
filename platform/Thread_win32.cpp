// Thread.h on Windows, straight over the system's threads and semaphores (the
// MinGW runtime this is built with has no std::thread).
#include <windows.h>

#include <climits>
#include <new>

#include "platform/Thread.h"

namespace platform {

int ProcessorCount() {
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors == 0 ? 1 : static_cast<int>(info.dwNumberOfProcessors);
}

struct Semaphore::State {
  HANDLE h = nullptr;
};

Semaphore::Semaphore(int initial) : state_(new (std::nothrow) State) {
  if (!state_) return;
  state_->h = ::CreateSemaphoreW(nullptr, initial, LONG_MAX, nullptr);
  // Dropping a State without a handle lets a non-null state_ stand for a usable semaphore, in
  // Valid and in the destructor.
  if (!state_->h) state_.reset();
}
Semaphore::~Semaphore() {
  if (state_) ::CloseHandle(state_->h);
}
bool Semaphore::Valid() const { return state_ != nullptr; }
void Semaphore::Acquire() {
  // Polling the handle is a system call, so it polls less often.
  for (int i = 0; i < kAcquireSpins; i += 16) {
    // A zero-timeout wait that succeeds has already lowered the count. With kAcquireSpins at 20000
    // there are at most 1250 such polls, 16 pauses after each, before the thread sleeps.
    if (::WaitForSingleObject(state_->h, 0) == WAIT_OBJECT_0) return;
    for (int k = 0; k < 16; ++k) SpinPause();
  }
  ::WaitForSingleObject(state_->h, INFINITE);
}
void Semaphore::Release() { ::ReleaseSemaphore(state_->h, 1, nullptr); }

namespace {
struct Body {
  void (*run)(void*) = nullptr;
  void* context = nullptr;
};
DWORD WINAPI RunBody(LPVOID p) {
  const Body* b = static_cast<const Body*>(p);
  b->run(b->context);
  return 0;
}
}  // namespace

struct Thread::State {
  HANDLE h = nullptr;
  // Kept here rather than on Start's stack, because the new thread may read it after Start has
  // returned; Join frees it only once the thread has ended.
  Body body;
};

Thread::Thread() = default;
Thread::~Thread() { Join(); }

bool Thread::Start(void (*body)(void*), void* context) {
  Join();
  state_.reset(new (std::nothrow) State{nullptr, {body, context}});
  if (!state_) return false;
  state_->h = ::CreateThread(nullptr, 0, RunBody, &state_->body, 0, nullptr);
  if (!state_->h) {
    // Otherwise a later Join would wait on and close a null handle.
    state_.reset();
    return false;
  }
  return true;
}

void Thread::Join() {
  if (!state_) return;
  ::WaitForSingleObject(state_->h, INFINITE);
  ::CloseHandle(state_->h);
  // Makes a second Join, such as the destructor's, return at once.
  state_.reset();
}

}  // namespace platform
