#include "qwosku/timer.h"

#include <limits>

#include "os/threads.h"
#include "qwkvra/status/devices.h"
#include "qwkvra/status/streams.h"
#include "qwosku/sync.h"
#include "qwosku/types.h"

namespace nQWOSK100 {
namespace {

// The platform shares -50104 ("nothing usable is there") between a device's missing value and a timer
// that is asked to wait without running.
constexpr std::int32_t kErrorTimerNotRunning = kErrorDeviceAttributeMissing;

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

const std::uint64_t (&kPicoseconds)[kTimerUnitCount] = tTimerUtility::conversionTable;

bool failed(const std::int32_t* status) { return status && *status < 0; }
void merge(std::int32_t* status, std::int32_t code) {
  if (status) mergeCode(*status, code);
}

}  // namespace

const std::uint64_t tTimerUtility::conversionTable[kTimerUnitCount] = {
    1, 1'000, 1'000'000, 1'000'000'000, 1'000'000'000'000, 60'000'000'000'000, 3'600'000'000'000'000};

std::uint64_t tTimerUtility::convert(std::uint64_t value, std::uint32_t from, std::uint32_t to) {
  if (from >= kTimerUnitCount || to >= kTimerUnitCount || from == to) return value;
  if (from > to) {
    std::uint64_t factor = kPicoseconds[from] / kPicoseconds[to];
    return value > kMax / factor ? kMax : value * factor;
  }
  return value / (kPicoseconds[to] / kPicoseconds[from]);
}

std::uint32_t getTickCount() { return static_cast<std::uint32_t>(nOS::monotonicNanoseconds() / 1'000'000); }

std::uint64_t tTimerTimebaseEfficient::getCounterValue() { return nOS::monotonicNanoseconds() / 1'000'000; }

std::uint64_t tTimerTimebasePrecise::getCounterValue() { return nOS::monotonicNanoseconds(); }

std::uint64_t tTimerTimebasePrecise::getResolutionValue() {
  std::uint64_t step = nOS::monotonicResolutionNanoseconds();
  return step ? step : 1;
}

void tTimerTimeWasterSleep::waste(std::uint64_t amount, std::uint32_t unit, std::int32_t* status) {
  if (failed(status)) return;
  std::uint64_t picoseconds = tTimerUtility::convert(amount, unit, kTimerPicoseconds);
  std::uint64_t milliseconds = picoseconds / kPicoseconds[kTimerMilliseconds];
  if (picoseconds % kPicoseconds[kTimerMilliseconds]) ++milliseconds;
  while (milliseconds > 0 && !failed(status)) {
    std::uint32_t step =
        milliseconds >= kWaitForever ? kWaitForever - 1 : static_cast<std::uint32_t>(milliseconds);
    tThreadUtility::sleep(step, status);
    milliseconds -= step;
  }
}

template <class tWaster, class tTimebase>
std::uint64_t tTimerTimeout<tWaster, tTimebase>::_elapsedNow() const {
  if (!_running) return _elapsed;
  std::uint64_t now = tTimebase::getCounterValue();
  return now >= _startCounter ? _elapsed + (now - _startCounter) : _elapsed;
}

template <class tWaster, class tTimebase>
void tTimerTimeout<tWaster, tTimebase>::start(std::int32_t* status) {
  if (failed(status)) return;
  if (_running) return merge(status, kErrorTimerState);
  _startCounter = tTimebase::getCounterValue();
  _running = true;
}

template <class tWaster, class tTimebase>
void tTimerTimeout<tWaster, tTimebase>::stop(std::int32_t* status) {
  if (failed(status)) return;
  if (!_running) return merge(status, kErrorTimerState);
  std::uint64_t now = tTimebase::getCounterValue();
  if (now < _startCounter) {
    merge(status, kWarningClockWentBack);
  } else {
    _elapsed += now - _startCounter;
  }
  _running = false;
}

template <class tWaster, class tTimebase>
void tTimerTimeout<tWaster, tTimebase>::reset(std::int32_t* status) {
  if (failed(status)) return;
  _startCounter = 0;
  _elapsed = 0;
  _running = false;
}

template <class tWaster, class tTimebase>
bool tTimerTimeout<tWaster, tTimebase>::isRunning(std::int32_t* status) const {
  return !failed(status) && _running;
}

template <class tWaster, class tTimebase>
std::uint64_t tTimerTimeout<tWaster, tTimebase>::getElapsed(std::uint32_t unit, std::int32_t* status) const {
  if (failed(status)) return 0;
  return tTimerUtility::convert(_elapsedNow(), tTimebase::getResolutionTimeUnit(), unit);
}

template <class tWaster, class tTimebase>
std::uint64_t tTimerTimeout<tWaster, tTimebase>::getCurrentTime(std::uint32_t unit,
                                                                std::int32_t* status) const {
  if (failed(status)) return 0;
  return tTimerUtility::convert(tTimebase::getCounterValue(), tTimebase::getResolutionTimeUnit(), unit);
}

template <class tWaster, class tTimebase>
void tTimerTimeout<tWaster, tTimebase>::setTimeout(std::uint64_t value, std::uint32_t unit,
                                                   std::int32_t* status) {
  if (failed(status)) return;
  if (_running) return merge(status, kErrorTimerState);
  std::uint64_t converted = tTimerUtility::convert(value, unit, tTimebase::getResolutionTimeUnit());
  std::uint64_t step = tTimebase::getResolutionValue();
  std::uint64_t timeout = converted > kMax - step ? kMax : converted + step;
  if (unit < tTimebase::getResolutionTimeUnit() && converted % step == 0 && timeout <= kMax - step)
    timeout += step;
  _timeout = timeout < converted ? converted : timeout;
  _timeoutUnit = tTimebase::getResolutionTimeUnit();
  _armed = true;
}

template <class tWaster, class tTimebase>
void tTimerTimeout<tWaster, tTimebase>::waitUntilExpired(std::int32_t* status) {
  if (failed(status)) return;
  if (!_running) return merge(status, kErrorTimerNotRunning);
  if (!_waster.canSleep()) return merge(status, kErrorTimerState);
  _waster.waste(getRemaining(tTimebase::getResolutionTimeUnit(), status), tTimebase::getResolutionTimeUnit(),
                status);
}

template <class tWaster, class tTimebase>
bool tTimerTimeout<tWaster, tTimebase>::hasExpired(std::int32_t* status) const {
  return !failed(status) && _armed && _elapsedNow() >= _timeout;
}

template <class tWaster, class tTimebase>
std::uint64_t tTimerTimeout<tWaster, tTimebase>::getRemaining(std::uint32_t unit,
                                                              std::int32_t* status) const {
  if (failed(status) || !_armed) return 0;
  std::uint64_t elapsed = _elapsedNow();
  if (elapsed >= _timeout) return 0;
  // Rounded up: a time-out that has not passed never reads as 0 in a coarser unit.
  std::uint64_t left = _timeout - elapsed, remaining = tTimerUtility::convert(left, _timeoutUnit, unit);
  return tTimerUtility::convert(remaining, unit, _timeoutUnit) < left ? remaining + 1 : remaining;
}

template class tTimerTimeout<tTimerTimeWasterSleep, tTimerTimebasePrecise>;
template class tTimerTimeout<tTimerTimeWasterSleep, tTimerTimebaseEfficient>;

}  // namespace nQWOSK100
