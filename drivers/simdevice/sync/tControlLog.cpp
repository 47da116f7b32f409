/*
 * Keeps one bounded list of control events for the whole process behind a single mutex; readers
 * get a copy, so they can go through it without the lock.
 */
#include "simdevice/sync/tControlLog.h"

#include <deque>
#include <mutex>

namespace nQWSIMDEV100 {

namespace {

std::mutex& logLock() {
  static std::mutex lock;
  return lock;
}

struct tLog {
  std::deque<tControlEvent> kept;
  std::uint64_t count = 0;
};

// Callers hold logLock while they use the reference.
tLog& controlLog() {
  static tLog kept;
  return kept;
}

}  // namespace

void recordControlEvent(const tControlEvent& event) {
  std::lock_guard<std::mutex> guard(logLock());
  try {
    controlLog().kept.push_back(event);
    // Counted after the append, so an event that could not be stored is not counted. The 4097th
    // event drops the first: 4096 stay, the count is 4097.
    ++controlLog().count;
    if (controlLog().kept.size() > kKeptControlEvents) controlLog().kept.pop_front();
  } catch (const std::bad_alloc&) {
    // A log that cannot grow loses the event; the device takes the step regardless.
  }
}

std::vector<tControlEvent> getControlEvents() {
  std::lock_guard<std::mutex> guard(logLock());
  return {controlLog().kept.begin(), controlLog().kept.end()};
}

std::uint64_t getControlEventCount() {
  std::lock_guard<std::mutex> guard(logLock());
  return controlLog().count;
}

void clearControlEvents() {
  std::lock_guard<std::mutex> guard(logLock());
  controlLog().kept.clear();
  controlLog().count = 0;
}

}  // namespace nQWSIMDEV100
