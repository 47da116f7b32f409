/*
 * Wraps pthread mutexes, threads and the system clocks. The delicate part is starting a thread:
 * tThread::start allocates a hand-over record, creates the thread at _run and blocks until _run
 * has stored its id there, so id() is valid once start returns true. join and detach clear
 * `_started`, which tells whether the object holds a thread. These members have no lock, so calls
 * on one tThread must not overlap.
 */
#include "os/threads.h"

#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

nOS::tCriticalSection::tCriticalSection() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&_mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

nOS::tCriticalSection::~tCriticalSection() { pthread_mutex_destroy(&_mutex); }
void nOS::tCriticalSection::lock() { pthread_mutex_lock(&_mutex); }
// The mutex is recursive, so this succeeds for the thread that already holds it, and that take
// needs its own unlock.
bool nOS::tCriticalSection::tryLock() { return pthread_mutex_trylock(&_mutex) == 0; }
void nOS::tCriticalSection::unlock() { pthread_mutex_unlock(&_mutex); }

// Shared by the starting thread, which waits for the new thread's id, and the new thread, which announces
// it: whichever of the two lets go last frees it, so that neither touches it after the other is gone.
struct nOS::tThread::tStart {
  tRoutine routine;
  void* argument;
  // Zero means not announced yet; the system gives no running thread the id 0.
  std::atomic<std::uint32_t> id{0};
  // Both holders are counted before the thread exists, so neither has to add itself while the
  // other may be letting go.
  std::atomic<int> holders{2};

  void release() {
    if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
};

void* nOS::tThread::_run(void* start) {
  auto* shared = static_cast<tStart*>(start);
  // Both are copied out before release(), after which the record may be gone while the routine
  // still runs.
  tRoutine routine = shared->routine;
  void* argument = shared->argument;
  shared->id.store(currentThreadId(), std::memory_order_release);
  // The notification touches the record too, so it has to come before this thread gives up its
  // hold.
  shared->id.notify_all();
  shared->release();
  routine(argument);
  return nullptr;
}

nOS::tThread::~tThread() { detach(); }

bool nOS::tThread::start(tRoutine routine, void* argument, const char* name) {
  if (_started) return false;
  tStart* start = new (std::nothrow) tStart{routine, argument};
  if (!start) return false;
  if (pthread_create(&_thread, nullptr, &_run, start) != 0) {
    // No second holder came into being, so the record is deleted directly instead of being
    // released.
    delete start;
    return false;
  }
  _started = true;
  if (name) {
    // Linux allows 16 bytes with the terminator and refuses a longer name outright, so it is cut
    // first: "background-worker" becomes "background-work".
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(_thread, shortName);
  }
  // Returns at once if the id is already there, so it does not matter which thread gets ahead.
  start->id.wait(0, std::memory_order_acquire);
  _id = start->id.load(std::memory_order_acquire);
  start->release();
  return true;
}

bool nOS::tThread::join() {
  if (!_started) return false;
  pthread_join(_thread, nullptr);
  // The object can start another thread from here on; `_id` keeps the ended thread's number until
  // then.
  _started = false;
  return true;
}

void nOS::tThread::detach() {
  if (!_started) return;
  pthread_detach(_thread);
  _started = false;
}

std::uint32_t nOS::currentThreadId() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }

std::uint32_t nOS::currentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

void nOS::yieldThread() { sched_yield(); }

void nOS::sleepMilliseconds(std::uint32_t milliseconds) {
  // 2500 milliseconds become 2 seconds and 500,000,000 nanoseconds. An interrupted nanosleep
  // writes the remaining time back to `left`, so the loop sleeps only for what is missing.
  timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

std::uint64_t nOS::monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::uint64_t nOS::monotonicResolutionNanoseconds() {
  // The clock's step is the same for the whole life of the process; every timer that is set asks it.
  static const std::uint64_t resolution = [] {
    timespec step{};
    clock_getres(CLOCK_MONOTONIC, &step);
    const std::uint64_t nanoseconds = static_cast<std::uint64_t>(step.tv_sec) * 1'000'000'000 + step.tv_nsec;
    // A reported step of zero becomes 1, so the result can be used as a divisor.
    return nanoseconds ? nanoseconds : 1;
  }();
  return resolution;
}

std::int64_t nOS::systemTimeNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
