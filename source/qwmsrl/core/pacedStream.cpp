#include "qwmsrl/core/pacedStream.h"

#include <algorithm>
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

std::uint64_t findTriggerFrame(const tPacedTriggering::tTrigger& trigger, std::uint64_t from,
                               std::uint64_t limit, tRawSampleAt sample, const void* generator) {
  using tKind = tPacedTriggering::tKind;
  if (trigger.kind == tKind::kImmediate) return from;
  const std::int64_t low = std::min(trigger.low, trigger.high), high = std::max(trigger.low, trigger.high);
  // An edge needs the frame before it, so the first frame of a run is never one.
  std::int64_t previous = sample(generator, trigger.channel, from);
  for (std::uint64_t frame = from; frame - from <= limit; ++frame) {
    const std::int64_t value = frame == from ? previous : sample(generator, trigger.channel, frame);
    const bool inside = value >= low && value <= high;
    bool fires = false;
    switch (trigger.kind) {
      case tKind::kRisingEdge:
        fires = frame != from && previous < trigger.low && value >= trigger.low;
        break;
      case tKind::kFallingEdge:
        fires = frame != from && previous > trigger.low && value <= trigger.low;
        break;
      case tKind::kEnteringWindow:
        fires = inside;
        break;
      case tKind::kLeavingWindow:
        fires = !inside;
        break;
      case tKind::kImmediate:
        fires = true;
        break;
    }
    if (fires) return frame;
    previous = value;
  }
  return UINT64_MAX;
}

std::uint64_t findRunStart(const tPacedTriggering& triggering, std::uint64_t limit, tRawSampleAt sample,
                           const void* generator) {
  const std::uint64_t started = findTriggerFrame(triggering.start, 0, limit, sample, generator);
  if (started == UINT64_MAX || triggering.reference.kind == tPacedTriggering::kImmediate) return started;
  const std::uint64_t armed = started + triggering.pretrigger;
  const std::uint64_t referenced = findTriggerFrame(triggering.reference, armed, limit, sample, generator);
  return referenced == UINT64_MAX ? UINT64_MAX : referenced - triggering.pretrigger;
}

tRampGenerator::tRampGenerator(std::uint32_t frameBytes, std::uint32_t channelBytes,
                               std::vector<std::int32_t> minimum, std::vector<std::int32_t> maximum)
    : _frameBytes(frameBytes ? frameBytes : 1),
      _channelBytes(channelBytes ? channelBytes : (frameBytes ? frameBytes : 1)),
      _channels(_frameBytes / _channelBytes),
      _minimum(std::move(minimum)),
      _maximum(std::move(maximum)) {}

std::int64_t tRampGenerator::_value(std::uint32_t channel, std::uint64_t frame) const {
  std::int64_t low = channel < _minimum.size() ? _minimum[channel] : 0;
  std::int64_t high = channel < _maximum.size() ? _maximum[channel] : 0;
  if (high < low) std::swap(high, low);
  std::uint64_t span = std::uint64_t(high - low) + 1;
  return low + std::int64_t(frame % span);
}

void tRampGenerator::fill(std::uint8_t* destination, std::uint64_t position, std::uint64_t count) const {
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t at = position + i, frame = at / _frameBytes;
    std::uint32_t inFrame = static_cast<std::uint32_t>(at % _frameBytes);
    std::uint32_t channel = inFrame / _channelBytes, byte = inFrame % _channelBytes;
    std::uint64_t value = channel < _channels ? static_cast<std::uint64_t>(_value(channel, frame)) : 0;
    destination[i] = byte < 8 ? static_cast<std::uint8_t>(value >> (8 * byte)) : 0;
  }
}

}  // namespace nQWMSRL100
