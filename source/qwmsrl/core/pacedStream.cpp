/*
 * Tells a paced stream how many frames its clock allows and finds the frame at which a triggered
 * run begins. The pacer turns monotonic time into a frame count and a waiting time. The trigger
 * search walks generated samples frame by frame: the start trigger is found first, then the
 * reference trigger from a later frame, and UINT64_MAX is passed up when either does not fire.
 */
#include "qwmsrl/core/pacedStream.h"

#include <algorithm>
#include <cmath>

#include "os/threads.h"

namespace nQWMSRL100 {

const void* iPacedStreamSettings::___classID = nullptr;
const void* iStreamDispatcherSettings::___classID = nullptr;
const void* iPacedConsumer::___classID = nullptr;

void tPacer::start(double delaySeconds) {
  // The cap of 1e9 seconds gives 1e18 nanoseconds, which fits in 64 bits; a negative or NaN delay
  // counts as 0.
  const double delay = delaySeconds > 0 ? std::min(delaySeconds, 1e9) * 1e9 : 0.0;
  _startNanoseconds = nOS::monotonicNanoseconds() + static_cast<std::uint64_t>(delay);
}

std::uint64_t tPacer::due() const {
  // Tested before the clock, so an unpaced stream has everything due even during a start delay.
  if (_rate == 0.0) return UINT64_MAX;
  const std::uint64_t now = nOS::monotonicNanoseconds();
  if (now < _startNanoseconds) return 0;
  double elapsed = double(now - _startNanoseconds) / 1e9;
  // Rounded down, so a frame counts once its full time has passed: at 1000 frames per second, 2.5
  // ms after the start gives 2.
  return static_cast<std::uint64_t>(std::floor(elapsed * _rate));
}

std::uint32_t tPacer::millisecondsUntil(std::uint64_t frame) const {
  if (_rate == 0.0) return 0;
  double at = double(frame) / _rate * 1e3;
  // Subtracted as doubles because the start may lie ahead: now is then negative and the remaining
  // delay adds to the wait, where unsigned values would wrap.
  double now = (double(nOS::monotonicNanoseconds()) - double(_startNanoseconds)) / 1e6;
  if (at <= now) return 0;
  double wait = std::ceil(at - now);
  // The cap keeps the cast within 32 bits; a longer wait comes back as 4,000,000,000 ms.
  return wait > 4e9 ? 4'000'000'000u : static_cast<std::uint32_t>(wait);
}

std::uint64_t findTriggerFrame(const tPacedTriggering::tTrigger& trigger, std::uint64_t from,
                               std::uint64_t limit, tRawSampleAt sample, void* generator) {
  using tKind = tPacedTriggering::tKind;
  if (trigger.kind == tKind::kImmediate) return from;
  // Windows accept their bounds in either order. The edges below compare with trigger.low itself,
  // not with this sorted value.
  const std::int64_t low = std::min(trigger.low, trigger.high), high = std::max(trigger.low, trigger.high);
  // An edge, or a crossing into or out of a window, needs the frame before it, so the first frame of a run
  // is never one.
  std::int64_t previous = sample(generator, trigger.channel, from);
  // The limit is inclusive: a limit of 10 looks at frame from and the ten after it.
  for (std::uint64_t frame = from; frame - from <= limit; ++frame) {
    const std::int64_t value = frame == from ? previous : sample(generator, trigger.channel, frame);
    const bool inside = value >= low && value <= high;
    bool fires = false;
    switch (trigger.kind) {
      case tKind::kRisingEdge:
        // With low at 100, going from 90 to 100 fires, but going from 100 to 105 does not.
        fires = frame != from && previous < trigger.low && value >= trigger.low;
        break;
      case tKind::kFallingEdge:
        fires = frame != from && previous > trigger.low && value <= trigger.low;
        break;
      case tKind::kEnteringWindow:
        fires = frame != from && !(previous >= low && previous <= high) && inside;
        break;
      case tKind::kLeavingWindow:
        fires = frame != from && previous >= low && previous <= high && !inside;
        break;
      case tKind::kPatternMatches:
        // Patterns need no earlier frame, so they can fire at from itself.
        fires = (static_cast<std::uint32_t>(value) & trigger.mask) == trigger.pattern;
        break;
      case tKind::kPatternDiffers:
        fires = (static_cast<std::uint32_t>(value) & trigger.mask) != trigger.pattern;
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
                           void* generator) {
  const std::uint64_t started = findTriggerFrame(triggering.start, 0, limit, sample, generator);
  return started == UINT64_MAX ? started : findRunStartAfter(triggering, started, limit, sample, generator);
}

// With started 100 and pretrigger 50, the search begins at 150; a reference trigger at 180 puts
// the run's start at 130. The result is thus never before started, and limit counts anew from
// frame 150.
std::uint64_t findRunStartAfter(const tPacedTriggering& triggering, std::uint64_t started,
                                std::uint64_t limit, tRawSampleAt sample, void* generator) {
  if (triggering.reference.kind == tPacedTriggering::kImmediate) return started;
  const std::uint64_t armed = started + triggering.pretrigger;
  const std::uint64_t referenced = findTriggerFrame(triggering.reference, armed, limit, sample, generator);
  // UINT64_MAX is passed on untouched, since subtracting from it would look like a real frame.
  return referenced == UINT64_MAX ? UINT64_MAX : referenced - triggering.pretrigger;
}

}  // namespace nQWMSRL100
