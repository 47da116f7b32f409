#pragma once

/// Locks, threads and clocks.

#include <pthread.h>

#include <cstdint>

namespace nOS {

/// A lock that the thread holding it may take again; it is free when every take has been given back.
class tCriticalSection {
 public:
  tCriticalSection();
  ~tCriticalSection();
  tCriticalSection(const tCriticalSection&) = delete;
  tCriticalSection& operator=(const tCriticalSection&) = delete;

  void lock();
  bool tryLock();
  void unlock();

 private:
  pthread_mutex_t _mutex;
};

/// One system thread. Its owner either joins it or leaves it running with detach(); destroying a thread
/// that was neither joined nor detached detaches it.
class tThread {
 public:
  using tRoutine = void (*)(void* argument);

  tThread() = default;
  ~tThread();
  tThread(const tThread&) = delete;
  tThread& operator=(const tThread&) = delete;

  /// Starts `routine(argument)` on a new thread named `name` (at most 15 bytes are kept). False when the
  /// system refuses, or when this object still holds a thread.
  bool start(tRoutine routine, void* argument, const char* name);
  /// Waits until the thread has ended. False when there is none to wait for.
  bool join();
  void detach();
  bool holdsThread() const { return _started; }
  /// The system's number of the thread, known once it runs.
  std::uint32_t id() const { return _id; }

 private:
  struct tStart;
  static void* _run(void* start);

  pthread_t _thread{};
  bool _started = false;
  std::uint32_t _id = 0;
};

std::uint32_t currentThreadId();
std::uint32_t currentProcessId();
void yieldThread();
void sleepMilliseconds(std::uint32_t milliseconds);

/// A clock that never goes back, in nanoseconds from an unspecified start.
std::uint64_t monotonicNanoseconds();
/// The step of the monotonic clock, in nanoseconds.
std::uint64_t monotonicResolutionNanoseconds();
/// The wall clock in nanoseconds since 1970 (UTC).
std::int64_t systemTimeNanoseconds();

}  // namespace nOS
