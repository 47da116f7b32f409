// Stands in for the system's limit of a user's processes where a far host can be given none (a user that
// can take neither a user id nor a user namespace of its own). Preloaded into the far host, it refuses a
// new thread with EAGAIN, as the system refuses one at that limit, once the threads that it started since
// `QWKVRF_TEST_THREAD_BOUND` was set, and that still run, reach that number. Without the variable it
// starts every thread as asked.

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {

using tCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<long> gRunning{0};

struct tStart {
  void* (*routine)(void*);
  void* argument;
};

/// Counts its thread out when the thread ends, however it ends.
struct tCountedOut {
  ~tCountedOut() { --gRunning; }
};

void* runCounted(void* given) {
  const tStart start = *static_cast<tStart*>(given);
  delete static_cast<tStart*>(given);
  thread_local tCountedOut countedOut;
  static_cast<void>(countedOut);
  return start.routine(start.argument);
}

}  // namespace

/// Tells the far host that it can bound its threads through this library.
extern "C" int qwTestThreadBoundIsLoaded() { return 1; }

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) {
  static const auto create = reinterpret_cast<tCreate>(::dlsym(RTLD_NEXT, "pthread_create"));
  const char* bound = std::getenv("QWKVRF_TEST_THREAD_BOUND");
  if (!bound) return create(thread, attributes, routine, argument);
  if (++gRunning > std::atol(bound)) {
    --gRunning;
    return EAGAIN;
  }
  auto* start = new (std::nothrow) tStart{routine, argument};
  const int result = start ? create(thread, attributes, runCounted, start) : EAGAIN;
  if (result != 0) {
    delete start;
    --gRunning;
  }
  return result;
}
