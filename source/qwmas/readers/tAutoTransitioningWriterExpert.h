#pragma once

/// The write side of a channel task: writes of the measurement interface come here and go on to the
/// stream expert's writer. A write to a task that is not running prepares it first (starts an on-demand
/// task, sizes the output buffer from the first write of a run and commits, or starts an unbuffered or
/// single-point task), and afterwards starts or stops it as that implicit sequence requires. It watches
/// the task's state events to know when the next write is the first of a run.

#include <atomic>
#include <cstdint>

#include "qwmas/readers/tAutoTransitioningExpertBase.h"

namespace nQWMAS100 {

class tAutoTransitioningWriterExpert : public tAutoTransitioningExpert<nQWMSEL200::iWriterExpert>,
                                       public iTaskStateObserver {
  QW_CLASS(tAutoTransitioningWriterExpert, nQWMSEL200::iWriterExpert)
 public:
  tAutoTransitioningWriterExpert();
  explicit tAutoTransitioningWriterExpert(tStatus2& status);
  /// Unregisters from exactly the events it registered for.
  ~tAutoTransitioningWriterExpert() override;

  void initialize(tTask* task, nQWMEL200::iTaskFacade* facade, nQWMSEL200::iWriterExpert* writer,
                  iTaskStateObserverRegistrar* registrar, tStatus2& status);

  void taskStateChanged(tTaskStateEvent event, tStatus2& status) override;
  std::uint32_t isFirstWrite() const { return _firstWrite; }

  void write(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
             std::uint64_t& writeCount, tStatus2& status) override;
  void writeRaw(std::uint64_t numberOfSamples, const void* source, std::uint64_t& writeCount,
                tStatus2& status) override;

 private:
  template <class tWrite>
  void writeSequence(std::uint64_t count, tStatus2& status, tWrite&& write);
  void startBeforeWrite(std::uint64_t count, tStatus2& status);
  void stepAfterWrite(tStatus2& status);
  std::int32_t determineTimingValue(tStatus2& status);
  /// Sizes the output buffer from the first write of a run; 1 when it changed the task.
  std::uint32_t sizeBufferFromFirstWrite(std::uint64_t count, tStatus2& status);

  static constexpr tTaskStateEvent kWatchedEvents[] = {kEventStopped, kEventUnreserved, kEventRuntimeAborted,
                                                       kEventNeedsVerification};

  std::int32_t _timing;
  /// Set by the events that end a run, which may come from another thread.
  std::atomic<std::uint32_t> _firstWrite{1};
  /// How many such events came.
  std::atomic<std::uint32_t> _runEnds{0};
  iTaskStateObserverRegistrar* _registrar = nullptr;
  std::uint32_t _registered[4] = {};
};

}  // namespace nQWMAS100
