// A second thread and the semaphores that hand work between two threads: the
// reader of a large exchange file cuts and reads lines on one core while the
// model is filled on another. Windows: Thread_win32.cpp; POSIX: Thread_posix.cpp.
//
// No function throws. A thread or a semaphore that cannot be made says so
// (Start, Valid), and the caller does the work on one thread instead.
#pragma once

#include <memory>

namespace platform {

// The processors this process may run on; at least 1.
int ProcessorCount();

// A pause of a few dozen nanoseconds in a busy wait, easy on the other thread
// of the same core.
inline void SpinPause() {
#if defined(__i386__) || defined(__x86_64__)
  __builtin_ia32_pause();
#endif
}

class Semaphore {
 public:
  explicit Semaphore(int initial);
  ~Semaphore();
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  bool Valid() const;
  // Waits until the count is positive, then lowers it by one. It polls for
  // about a millisecond before it sleeps: a sleeping thread can take longer
  // to wake, on a virtual machine above all, than the other thread takes to
  // hand over its next piece of work.
  void Acquire();
  void Release();

 private:
  static constexpr int kAcquireSpins = 20000;
  struct State;
  std::unique_ptr<State> state_;
};

class Thread {
 public:
  Thread();
  ~Thread();  // joins a thread still running
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs body(context) on a new thread. False when no thread could be
  // started; body must not throw.
  bool Start(void (*body)(void*), void* context);
  // Waits for the thread to end; nothing when none runs.
  void Join();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
