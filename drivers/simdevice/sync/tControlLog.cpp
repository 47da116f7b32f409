#include "simdevice/sync/tControlLog.h"

#include <mutex>

namespace nQWSIMDEV100 {

namespace {

std::mutex& logLock() {
  static std::mutex lock;
  return lock;
}

std::vector<tControlEvent>& events() {
  static std::vector<tControlEvent> log;
  return log;
}

}  // namespace

void recordControlEvent(const tControlEvent& event) {
  std::lock_guard<std::mutex> guard(logLock());
  try {
    events().push_back(event);
  } catch (const std::bad_alloc&) {
    // A log that cannot grow loses the event; the device takes the step regardless.
  }
}

std::vector<tControlEvent> getControlEvents() {
  std::lock_guard<std::mutex> guard(logLock());
  return events();
}

void clearControlEvents() {
  std::lock_guard<std::mutex> guard(logLock());
  events().clear();
}

}  // namespace nQWSIMDEV100
