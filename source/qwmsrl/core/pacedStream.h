#pragma once

/// What the kernel component's paced sample producer and consumer and its stream dispatchers need of
/// their settings, the pace that they keep, and the face through which a consumer shows what it drained.
/// The settings classes of the simulated engine and of the user/kernel proxies implement these plain
/// interfaces (listing them among their QW_CLASS bases), so that the kernel side finds them by cast.

#include <cstdint>
#include <string>
#include <vector>

#include "qwmsrl/core/streams.h"

namespace nQWMSRL100 {

/// When a simulated device's run begins, and what it reports on the way. A trigger watches one channel of
/// the frames (of its `signal`, when it names one), in raw codes: an edge fires at the first frame that
/// reaches `low` from the other side (the frame before it lies below for a rising edge, above for a falling
/// one), a window at the first frame that crosses into [low, high] (entering: the frame before lies outside)
/// or out of it (leaving), a pattern at the first frame whose bits under `mask` equal `pattern` (matches) or
/// do not (differs); `kImmediate` fires at once. A reference trigger is looked for once the start trigger has
/// fired and `pretrigger` frames have passed, and the run then begins `pretrigger` frames before it. A
/// trigger that has not fired yet fires when its software trigger reaches the producer
/// (kControlFireStartTrigger, kControlFireReferenceTrigger), at the frame being made then. `observer` names
/// the scheduler action of a signal event (none: 0xFFFFFFFF), told of every frame that the producer makes, of
/// the run's first frame (where the start trigger fired), of the frame at the reference trigger, or of every
/// frame that the consumer takes, as `heard` says.
struct tPacedTriggering {
  enum tKind : std::uint32_t {
    kImmediate,
    kRisingEdge,
    kFallingEdge,
    kEnteringWindow,
    kLeavingWindow,
    kPatternMatches,
    kPatternDiffers,
  };
  /// The signal that a trigger watches when it is another device's: a device of a task over several
  /// devices that takes a trigger from the device that exports it fires it where that device's signal
  /// meets it, in that device's frames as its producer makes them. No frame bytes: the producer's own.
  struct tWatchedSignal {
    std::uint32_t frameBytes = 0;
    std::uint32_t channelBytes = 0;
    std::uint32_t resolution = 0;
    std::uint32_t justification = 0;
    std::int32_t channelType = 0;
    std::int32_t measurementType = 0;
    std::vector<std::int32_t> rawMinimum;
    std::vector<std::int32_t> rawMaximum;
    bool operator==(const tWatchedSignal&) const = default;
  };
  struct tTrigger {
    tKind kind = kImmediate;
    std::uint32_t channel = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint32_t mask = 0;
    std::uint32_t pattern = 0;
    tWatchedSignal signal;
    bool operator==(const tTrigger&) const = default;
  };
  tTrigger start;
  tTrigger reference;
  std::uint32_t pretrigger = 0;
  enum tHeard : std::uint32_t { kEveryFrame, kStartTrigger, kReferenceTrigger, kNothing, kEveryTakenFrame };
  std::uint32_t observer = 0xFFFFFFFF;
  tHeard heard = kEveryFrame;
  /// A counter output that makes its pulses from its own settings (implicit timing) and has no buffer:
  /// each pulse lasts `pulsePeriod` seconds, the first beginning `initialDelay` seconds after the start.
  /// 0 for an output that takes its samples from its buffer.
  double pulsePeriod = 0.0;
  double initialDelay = 0.0;
  bool operator==(const tPacedTriggering&) const = default;
};

/// Control codes of a simulated producer beside start and stop: the software triggers of its device. Each
/// fires its trigger at the frame being made when it arrives, unless the trigger has fired already.
inline constexpr std::uint32_t kControlFireStartTrigger = 20;
inline constexpr std::uint32_t kControlFireReferenceTrigger = 21;

/// The raw code of `channel` in `frame`, as the producer generates it.
using tRawSampleAt = std::int64_t (*)(void* generator, std::uint32_t channel, std::uint64_t frame);

/// The first frame from `from` on at which `trigger` fires, looking at most `limit` frames ahead;
/// UINT64_MAX when it does not fire within them.
std::uint64_t findTriggerFrame(const tPacedTriggering::tTrigger& trigger, std::uint64_t from,
                               std::uint64_t limit, tRawSampleAt sample, void* generator);

/// The generator frame at which a run's first frame lies: after the start trigger, and `pretrigger`
/// frames before the reference trigger. UINT64_MAX when a trigger does not fire within `limit` frames.
std::uint64_t findRunStart(const tPacedTriggering& triggering, std::uint64_t limit, tRawSampleAt sample,
                           void* generator);
/// The same once the start trigger has fired at frame `started`: `started` itself without a reference
/// trigger.
std::uint64_t findRunStartAfter(const tPacedTriggering& triggering, std::uint64_t started,
                                std::uint64_t limit, tRawSampleAt sample, void* generator);

/// The settings of a paced producer or consumer of a kernel buffer.
class iPacedStreamSettings {
  QW_PLAIN_INTERFACE(iPacedStreamSettings)

 public:
  virtual ~iPacedStreamSettings() = default;
  /// The primitive of the kernel buffer: buffer-writeable for a producer, buffer-readable for a consumer.
  virtual std::uint32_t getBufferPrimitiveID() const = 0;
  virtual std::uint32_t getSampleAggregatesPer100Seconds() const = 0;
  /// Frames per channel of a finite run; ignored when continuous.
  virtual std::uint64_t getSamplesPerChannel() const = 0;
  virtual std::uint32_t getIsContinuous() const = 0;
  virtual std::uint32_t getPerSampleRawDataWidthInBytes() const = 0;
  virtual std::uint32_t getPerChannelRawDataWidthInBytes() const = 0;
  /// Raw range of each channel; a missing entry counts as 0.
  virtual const std::vector<std::int32_t>& getRawMinimumPerChannel() const = 0;
  virtual const std::vector<std::int32_t>& getRawMaximumPerChannel() const = 0;
  /// The device's triggers and signal event; a consumer has none.
  virtual const tPacedTriggering& getTriggering() const = 0;
};

/// The settings of a kernel-side stream dispatcher.
class iStreamDispatcherSettings {
  QW_PLAIN_INTERFACE(iStreamDispatcherSettings)

 public:
  virtual ~iStreamDispatcherSettings() = default;
  /// The name under which the dispatcher is offered on the kernel link.
  virtual const std::string& getDispatcherName() const = 0;
  /// The stream primitive that the dispatcher serves.
  virtual std::uint32_t getLinkedStreamPrimitiveID() const = 0;
};

/// A consumer of a kernel output buffer shows the bytes it drained. It keeps only the most recent of them,
/// so that a long run holds no more than a short one.
class iPacedConsumer {
  QW_PLAIN_INTERFACE(iPacedConsumer)

 public:
  /// The most bytes that a consumer keeps, less what it takes to start them at a frame.
  static constexpr std::uint64_t kKeptConsumedBytes = std::uint64_t{1} << 20;

  virtual ~iPacedConsumer() = default;
  /// The most recent bytes drained, in order, beginning at a frame: every byte since the consumer was
  /// created while they fit in kKeptConsumedBytes, else the last of them that fit.
  virtual std::vector<std::uint8_t> getConsumedBytes() const = 0;
  /// Every byte drained since the consumer was created, counted; those kept are the last of them.
  virtual std::uint64_t getConsumedByteCount() const = 0;
};

/// Keeps a stream at its clock: frame n is due n periods after the start. A late wake-up finds several
/// frames due at once, so a paced stream catches up instead of drifting. A rate of 0 has period 0:
/// everything is due at once and nothing is waited for.
class tPacer {
 public:
  explicit tPacer(double framesPerSecond = 0.0) : _rate(framesPerSecond > 0 ? framesPerSecond : 0.0) {}
  /// The clock starts now, or `delaySeconds` from now: until then no frame is due.
  void start(double delaySeconds = 0.0);
  /// Frames due so far, counted from the start.
  std::uint64_t due() const;
  /// Milliseconds until `frame` is due, rounded up; 0 when it is due already.
  std::uint32_t millisecondsUntil(std::uint64_t frame) const;
  double rate() const { return _rate; }

 private:
  double _rate;
  std::uint64_t _startNanoseconds = 0;
};

}  // namespace nQWMSRL100
