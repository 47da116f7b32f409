#include "qwmsrl/core/pacedStream.h"

#include <cmath>

#include "os/threads.h"

namespace nQWMSRL100 {

const void* iPacedStreamSettings::___classID = nullptr;
const void* iStreamDispatcherSettings::___classID = nullptr;
const void* iPacedConsumer::___classID = nullptr;

void tPacer::start() { _startNanoseconds = nOS::monotonicNanoseconds(); }

std::uint64_t tPacer::due() const {
  if (_rate == 0.0) return UINT64_MAX;
  double elapsed = double(nOS::monotonicNanoseconds() - _startNanoseconds) / 1e9;
  return static_cast<std::uint64_t>(std::floor(elapsed * _rate));
}

std::uint32_t tPacer::millisecondsUntil(std::uint64_t frame) const {
  if (_rate == 0.0) return 0;
  double at = double(frame) / _rate * 1e3;
  double now = double(nOS::monotonicNanoseconds() - _startNanoseconds) / 1e6;
  if (at <= now) return 0;
  double wait = std::ceil(at - now);
  return wait > 4e9 ? 4'000'000'000u : static_cast<std::uint32_t>(wait);
}

}  // namespace nQWMSRL100
