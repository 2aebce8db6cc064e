// Thread.h on POSIX, over the standard library's threads.
#include "platform/Thread.h"

#include <semaphore>
#include <thread>

namespace platform {

int ProcessorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  // The library may answer 0 when it cannot tell, and callers are promised at least 1.
  return n == 0 ? 1 : static_cast<int>(n);
}

struct Semaphore::State {
  explicit State(int initial) : sem(initial) {}
  std::counting_semaphore<> sem;
};

Semaphore::Semaphore(int initial) {
  try {
    // A throw here leaves state_ null, which Valid reports; Acquire and Release use state_
    // unchecked, so Valid must be asked first.
    state_ = std::make_unique<State>(initial);
  } catch (...) {
  }
}
Semaphore::~Semaphore() = default;
bool Semaphore::Valid() const { return state_ != nullptr; }
void Semaphore::Acquire() {
  for (int i = 0; i < kAcquireSpins; ++i) {
    if (state_->sem.try_acquire()) return;
    SpinPause();
  }
  state_->sem.acquire();
}
void Semaphore::Release() { state_->sem.release(); }

struct Thread::State {
  std::thread thread;
};

Thread::Thread() = default;
Thread::~Thread() { Join(); }

bool Thread::Start(void (*body)(void*), void* context) {
  // Destroying a std::thread that is still joinable ends the process, so an earlier thread is
  // waited for before its State is replaced.
  Join();
  try {
    auto s = std::make_unique<State>();
    s->thread = std::thread(body, context);
    // Stored only once the thread exists, so a failed start leaves state_ null.
    state_ = std::move(s);
    return true;
  } catch (...) {  // std::system_error: no thread to be had
    return false;
  }
}

void Thread::Join() {
  if (state_ && state_->thread.joinable()) state_->thread.join();
  state_.reset();
}

}  // namespace platform
