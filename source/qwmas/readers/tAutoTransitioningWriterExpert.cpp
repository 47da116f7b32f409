/*
 * Carries each write to the stream expert's writer and decides whether the task must start before
 * the data or after it. On-demand, unbuffered and single-point output starts first, since the
 * write needs a running task; buffered output is only committed, receives its data, and is started
 * by stepAfterWrite. The first write of a run may also set the buffer size. Task state events mark
 * where a run ends, so that the next write counts as a first one again.
 */
#include "qwmas/readers/tAutoTransitioningWriterExpert.h"

#include <new>
#include <vector>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/readWrite.h"
#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/status/streamExperts.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTask.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tAutoTransitioningWriterExpert);

namespace {

using nQWKVRF100::raise;
using tI32Attribute = nQWMEL200::tAttribute<std::int32_t>;
using tU64Attribute = nQWMEL200::tAttribute<std::uint64_t>;

tStatus2& constructionStatus() {
  thread_local tStatus2 ignored;
  return ignored;
}

}  // namespace

tAutoTransitioningWriterExpert::tAutoTransitioningWriterExpert()
    : tAutoTransitioningWriterExpert(constructionStatus()) {}

// A write to a task that is already started skips startBeforeWrite, so the initial timing must not
// be on demand, or stepAfterWrite could stop a task that this expert never examined.
tAutoTransitioningWriterExpert::tAutoTransitioningWriterExpert(tStatus2& status)
    : tAutoTransitioningExpert(kAttrWriteAutoStart, status), _timing(kTimingSampleClock) {}

tAutoTransitioningWriterExpert::~tAutoTransitioningWriterExpert() {
  for (std::size_t index = 0; index < std::size(kWatchedEvents); ++index) {
    // Registration may have ended early, so only the events marked as registered are taken back.
    // The registrar has to outlive this expert.
    if (!_registered[index] || !_registrar) continue;
    // Each event gets its own status, so one failure does not keep the others registered; a
    // destructor has nobody to report it to.
    tStatus2 dropped;
    _registrar->unregisterObserver(kWatchedEvents[index], this, dropped);
  }
}

void tAutoTransitioningWriterExpert::initialize(tTask* task, nQWMEL200::iTaskFacade* facade,
                                                nQWMSEL200::iWriterExpert* writer,
                                                iTaskStateObserverRegistrar* registrar, tStatus2& status) {
  if (status.isFatal()) return;
  _side = writer;
  bind(task, facade, status);
  _registrar = registrar;
  // Without a registrar no event arrives, and after the first successful write no later one counts
  // as the first of a run.
  if (!registrar) return;
  for (std::size_t index = 0; index < std::size(kWatchedEvents); ++index) {
    registrar->registerObserver(kWatchedEvents[index], this, status);
    if (status.isFatal()) return;
    // Marked only after success, because the destructor unregisters exactly what is marked here.
    _registered[index] = 1;
  }
}

void tAutoTransitioningWriterExpert::taskStateChanged(tTaskStateEvent event, tStatus2& status) {
  if (status.isFatal()) return;
  for (tTaskStateEvent watched : kWatchedEvents) {
    if (event != watched) continue;
    // The counter is needed besides the mark: a write in progress compares it to learn that a run
    // ended meanwhile, and then leaves the mark set.
    ++_runEnds;
    _firstWrite = 1;
  }
}

void tAutoTransitioningWriterExpert::write(std::uint32_t type, std::uint64_t numberOfSamples,
                                           nQWMSRL100::iScalingStrategy& sink, std::uint64_t& writeCount,
                                           tStatus2& status) {
  writeSequence(numberOfSamples, status, [&] {
    if (_side) _side->write(type, numberOfSamples, sink, writeCount, status);
  });
}

void tAutoTransitioningWriterExpert::writeRaw(std::uint64_t numberOfSamples, const void* source,
                                              std::uint64_t& writeCount, tStatus2& status) {
  writeSequence(numberOfSamples, status, [&] {
    if (_side) _side->writeRaw(numberOfSamples, source, writeCount, status);
  });
}

template <class tWrite>
void tAutoTransitioningWriterExpert::writeSequence(std::uint64_t count, tStatus2& status, tWrite&& write) {
  const tCallUnderWay inside(*this);
  if (!inside.mayGoOn()) {
    refuseEnding(status);
    return write();
  }
  // Taken before the implicit start, since afterwards a task started for this write looks the same
  // as one that was already running.
  const bool wasRunning = isRunning();
  if (!isStarted()) startBeforeWrite(count, status);
  // An on-demand write runs the task only for itself: one that is refused stops it again, as one that
  // succeeds does, so that the task does not go on holding its channels.
  const bool runsForThisWrite =
      !wasRunning && isRunning() && _timing == kTimingOnDemand && !isExplicitlyStarted();
  const std::int32_t before = status.code;
  // Sampled after the start, so only a run that ends during the transfer counts. If it is 3 here
  // and an event makes it 4 before the write returns, the mark stays set and the next write is
  // again a first one.
  const std::uint32_t runEnds = _runEnds;
  {
    const tTaskRuntimeData::tTransferUnderWay writing(_task ? &_task->getRuntimeController() : nullptr);
    write();
    // The mark is cleared while the write is under way: a run that another thread ends meanwhile, or
    // unreserves once the write has left, makes the next write the first of a new run.
    if (status.isNotFatal() && _runEnds == runEnds) _firstWrite = 0;
  }
  if (before >= 0)
    nameTaskOfFailure({kErrorWriteTimedOut, kErrorWriteExceedsBuffer, kErrorWritePastEnd,
                       kErrorWriteBeforeStart, kErrorOutputUnderrun, kErrorTaskHasNoOutput,
                       kErrorTaskHasNoCounterOutput, kErrorRuntimeAborted, kErrorStreamAborted},
                      status);
  abortIfAborted(before, status);
  if (status.isFatal()) {
    // The running state is asked again because abortIfAborted may already have ended the run.
    if (runsForThisWrite && isRunning()) {
      // The caller's status already holds the write's failure, so the stop works on its own, and
      // its result is dropped to keep that failure as the one reported.
      tStatus2 stopping;
      _task->stop(stopping);
    }
    return;
  }
  if (!isExplicitlyStarted()) stepAfterWrite(status);
}

void tAutoTransitioningWriterExpert::startBeforeWrite(std::uint64_t count, tStatus2& status) {
  if (status.isFatal() || !_task) return;
  _task->poll(status);
  if (isRunning() || status.isFatal()) return;
  // The timing decides everything that follows, including whether a buffer is sized at all, so it
  // is settled before the verification.
  _timing = determineTimingValue(status);
  if (status.isFatal()) return;
  if (autoStartAllowed() && _task->getObserverManager().hasEventObservers(status))
    return raise(status, kErrorEventObserversNeedStart);
  // A task without output channels has nothing to write: the write is refused on the task as it is,
  // neither committed nor started, so that it holds none of its channels for it.
  verifyIfNotStarted(status);
  if (status.isFatal() || (_side && _side->getNumberOfChannels(0, status) == 0)) return;
  if (_timing == kTimingOnDemand) {
    if (!autoStartAllowed())
      return raiseRefusal(kErrorWriteOnDemandWithoutAutoStart, kAttrTimingType, kTimingOnDemand, status);
    if (!isExplicitlyStarted()) _task->startImplicitly(status);
    return;
  }
  // Sizing comes before the zero test because it can turn an unbuffered task into a buffered one:
  // a first write of 500 samples sets 500 on each device, and the task is then committed rather
  // than started.
  sizeBufferFromFirstWrite(count, status);
  const bool unbuffered = isZeroOnEveryDevice(kAttrBufferSizeInSamples, status) != 0;
  const bool singlePoint =
      readTimingValue(kAttrSampleMode, kSampleModeFinite, status) == kSampleModeSinglePoint;
  if (status.isFatal()) return;
  // The samples must be in the buffer before generation begins, so the task is only committed
  // here. With auto-start on, stepAfterWrite starts it; with auto-start off, it waits for the
  // client.
  if (!unbuffered && !singlePoint) {
    if (!isExplicitlyStarted()) _task->commit(status);
    return;
  }
  // With no buffer to fill in advance, the write needs a running task, so auto-start off leaves
  // only a refusal. An unbuffered task is reported as such even if it is single-point too.
  if (!autoStartAllowed()) {
    if (unbuffered)
      return raiseRefusal(kErrorWriteUnbufferedWithoutAutoStart, kAttrBufferSizeInSamples, 0, status);
    return raiseRefusal(kErrorWriteSinglePointWithoutAutoStart, kAttrSampleMode, kSampleModeSinglePoint,
                        status);
  }
  if (!isExplicitlyStarted()) _task->startImplicitly(status);
}

void tAutoTransitioningWriterExpert::stepAfterWrite(tStatus2& status) {
  if (status.isFatal()) return;
  if (autoStartAllowed() && !isExplicitlyStarted()) {
    // On-demand output is complete once written and is stopped; clocked output that was only
    // committed now has its data and is started. A clocked task that is already running matches
    // neither case and continues.
    if (isRunning() && _timing == kTimingOnDemand)
      _task->stop(status);
    else if (!isRunning() && _timing != kTimingOnDemand)
      _task->startImplicitly(status);
  }
}

// Finds the timing type without forcing a verification where it can. If an unverified task has the
// same desired value on all its devices, that value is the answer; if two devices differ, or the
// task is verified, the coerced value is read instead.
std::int32_t tAutoTransitioningWriterExpert::determineTimingValue(tStatus2& status) {
  if (status.isFatal() || !_task) return kTimingOnDemand;
  tStatus2 query;
  if (_task->getStateAccessor().getVerificationState(query) != kVerified) {
    auto* timing = queryTask<iMultiDeviceTimingExpert>(status);
    if (!timing) return kTimingOnDemand;
    tAttributeVector perDevice;
    timing->getTimingAttributes(kAttrTimingType, perDevice, status);
    if (status.isFatal()) return kTimingOnDemand;
    if (perDevice.empty()) return kTimingOnDemand;
    bool same = true;
    std::int32_t first = 0;
    for (std::size_t index = 0; index < perDevice.size(); ++index) {
      auto* attribute = perDevice[index] ? nQWOBK100::classCast<tI32Attribute>(perDevice[index]) : nullptr;
      if (!attribute) {
        raise(status, kErrorWrongClass);
        return kTimingOnDemand;
      }
      if (index == 0) first = attribute->getUserDesiredValue();
      same = same && attribute->getUserDesiredValue() == first;
    }
    // The state is asked a second time because the task may have become verified while the
    // attributes were fetched, and the coerced value then takes precedence.
    if (same && _task->getStateAccessor().getVerificationState(query) != kVerified) return first;
  }
  return readTimingValue(kAttrTimingType, kTimingOnDemand, status);
}

std::uint32_t tAutoTransitioningWriterExpert::sizeBufferFromFirstWrite(std::uint64_t count,
                                                                       tStatus2& status) {
  // A single sample gives no useful buffer size, so a count of 0 or 1 leaves the attribute as it
  // is.
  if (status.isFatal() || count < 2 || !_task) return 0;
  tStatus2 query;
  if (_task->getStateAccessor().getTaskState(query) == kTaskRunning) return 0;
  auto* buffers = queryTask<iMultiDeviceBufferAttributeAccessor>(status);
  if (!buffers) return 0;
  tAttributeVector found;
  buffers->getBufferAttributes(kAttrBufferSizeInSamples, tCaseInsensitiveWString(), found, status);
  // Devices without this attribute have nothing to size, so the error is cleared and the write
  // goes on.
  if (status.code == kErrorAttributeNotSupported) {
    status.clear();
    return 0;
  }
  // A task without devices has no buffer to size.
  if (status.isFatal() || found.empty()) return 0;
  std::vector<tU64Attribute*> attributes;
  // An allocation failure becomes a status error instead of an exception leaving the write.
  try {
    attributes.reserve(found.size());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return 0;
  }
  for (nQWMEL200::iAttribute* each : found) {
    auto* attribute = each ? nQWOBK100::classCast<tU64Attribute>(each) : nullptr;
    if (!attribute) {
      raise(status, kErrorWrongClass);
      return 0;
    }
    attributes.push_back(attribute);
  }
  // The first device stands for all of them: a size that the user has set there is never replaced
  // by a write.
  if (attributes.front()->getValueState() == nQWMEL200::kValueStateUserDesired) return 0;
  // Only the first write of a run may choose the size. With auto-start off, a first write of 500
  // sizes the buffer, and a further write of 200 before the start is refused here instead of
  // resizing a buffer that already holds data.
  if (!_firstWrite) {
    raise(status, kErrorBufferSizedByWriteAgain);
    return 0;
  }
  std::uint32_t changed = 0;
  // Stored as set by the driver, not by the user, so the check above does not take it for a user's
  // choice and the first write of a later run can size the buffer anew.
  for (tU64Attribute* attribute : attributes)
    changed |= attribute->setUserDesiredValue(nQWMEL200::kValueStateSetByDriver, count, status);
  // If no device's value changed, the existing verification still holds and is kept.
  if (!changed || status.isFatal()) return 0;
  auto* facade = queryTask<iAttributeStateFacade>(status);
  if (!facade) return 0;
  // startBeforeWrite has verified the task by now, so without this mark the new size would go into
  // the commit under a verification made for the old one.
  facade->setNotVerified(status);
  return 1;
}

}  // namespace nQWMAS100
