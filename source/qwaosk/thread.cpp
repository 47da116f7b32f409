#include "qwaosk/thread.h"

#include "qwkvra/status/support.h"

namespace nQWKVRF100::nQWAOSK000 {

namespace {

constexpr const char* kThreadName = "qwkvrfu";
constexpr std::uint64_t kCounterTicksPerSecond = 1'000'000'000;  // the monotonic clock counts nanoseconds

}  // namespace

tThreadController::~tThreadController() { _closeHandle(); }

void tThreadController::start(iThread& body, tStatusRecord& status) {
  if (_running) return raise(status, kErrorThreadStillRunning);
  _closeHandle();
  createThread(body, status);
}

void tThreadController::createThread(iThread& body, tStatusRecord& status) {
  _running = _handleOwned = false;
  if (status.isFatal()) return;
  _body = &body;
  if (!_thread.start(&_entry, _body, kThreadName)) return raise(status, kErrorThreadNotCreated);
  _threadId = _thread.id();
  _handleOwned = true;
  setPriorityNormal(status);
  _running = _handleOwned = !status.isFatal();
}

void tThreadController::_entry(void* body) { static_cast<iThread*>(body)->run(); }

void tThreadController::join() {
  if (!_handleOwned) return;
  _thread.join();
  _running = false;
}

void tThreadController::setPriorityNormal(tStatusRecord& status) {
  if (status.isFatal()) return;
  // Threads of this system run at normal priority from their start; there is nothing to change.
  if (!_handleOwned) raise(status, kErrorThreadWithoutHandle);
}

void tThreadController::_closeHandle() {
  _thread.detach();
  _threadId = 0;
  _handleOwned = false;
}

std::uint64_t convertTimeUnits(std::uint64_t value, std::uint32_t from, std::uint32_t to) {
  if (from > kTimeUnitHours || to > kTimeUnitHours) return value;
  auto factor = [](std::uint32_t upper) -> std::uint64_t { return upper <= kTimeUnitSeconds ? 1000 : 60; };
  for (; from < to; ++from) value /= factor(from + 1);
  for (; from > to; --from) value *= factor(from);
  return value;
}

tTimebase& timebase() {
  static tTimebase values;
  return values;
}

void calibrateTimebase() {
  tTimebase& values = timebase();
  values.clockIncrement.store(nOS::monotonicResolutionNanoseconds(), std::memory_order_relaxed);
  values.counterPeriod.store(1'000'000'000'000 / kCounterTicksPerSecond, std::memory_order_relaxed);
  values.calibrated.store(true, std::memory_order_release);
}

std::uint64_t readPerformanceCounter() { return nOS::monotonicNanoseconds(); }

}  // namespace nQWKVRF100::nQWAOSK000
