/*
 * Carries each read of a channel task from the measurement interface to the stream expert's
 * reader, surrounded by the changes of task state that it needs. Reads of scaled and raw data
 * alike pass through readSequence, which takes the expert's turn, starts the task if necessary,
 * transfers, and then decides whether to stop. The start caches the timing type, sample mode,
 * sample count and kind of end test, and the stop judges by these cached values, so the two must
 * agree on when each one is filled. Queries change no run: they verify at most and pass the
 * question on.
 */
#include "qwmas/readers/tAutoTransitioningReaderExpert.h"

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/readWrite.h"
#include "qwkvra/attributes/simulatedDevices.h"
#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/scalerStages.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/status/streamExperts.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTask.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tAutoTransitioningReaderExpert);

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using tI32Attribute = nQWMEL200::tAttribute<std::int32_t>;
using tI64Attribute = nQWMEL200::tAttribute<std::int64_t>;
using tU64Attribute = nQWMEL200::tAttribute<std::uint64_t>;

// The default constructor has no caller's status to report into and lends this one instead. Being
// thread-local, it is not shared by experts constructed on different threads at once.
tStatus2& constructionStatus() {
  thread_local tStatus2 ignored;
  return ignored;
}

// A missing reader gives null without a new error, while an attribute that is absent or of another
// type raises kErrorWrongClass unless the look-up has already failed. Callers therefore have to
// test the pointer and not just the status.
template <class tKind>
tKind* streamAttribute(nQWMSEL200::iReaderExpert* reader, tAttributeID id, tStatus2& status) {
  if (status.isFatal() || !reader) return nullptr;
  nQWMEL200::iAttribute* found = reader->getAttribute(id, status);
  auto* typed = found ? nQWOBK100::classCast<tKind>(found) : nullptr;
  if (!typed && !status.isFatal()) raise(status, kErrorWrongClass);
  return typed;
}

/// Resets to the default, then sets the value in `state`, each with its committal step.
template <class tKind>
void resetAndSet(tKind& attribute, std::uint32_t state, const typename tKind::tValueType& value,
                 tStatus2& status) {
  attribute.revertToDefault(status);
  attribute.setUserDesiredValue(state, value, status);
}

}  // namespace

tAutoTransitioningReaderExpert::tAutoTransitioningReaderExpert()
    : tAutoTransitioningReaderExpert(constructionStatus()) {}

// The timing starts as something other than on demand because stopImplicitly stops an on-demand
// task after a single read, and it may run before any implicit start has cached the real value.
tAutoTransitioningReaderExpert::tAutoTransitioningReaderExpert(tStatus2& status)
    : tAutoTransitioningExpert(kAttrReadAutoStart, status), _timing(kTimingSampleClock) {}

void tAutoTransitioningReaderExpert::initialize(tTask* task, nQWMEL200::iTaskFacade* facade,
                                                nQWMSEL200::iReaderExpert* reader, tStatus2& status) {
  if (status.isFatal()) return;
  _side = reader;
  bind(task, facade, status);
}

std::uint32_t tAutoTransitioningReaderExpert::getRawScanSize(tStatus2& status) {
  // The code on entry tells an old failure from a new one: the task is named only when the status
  // held no error (a negative code) before this query.
  const std::int32_t before = status.code;
  verifyIfNotStarted(status);
  const std::uint32_t size = _side ? _side->getRawScanSize(status) : 0;
  if (before >= 0) nameTaskOfFailure({kErrorTaskHasNoInput}, status);
  return size;
}

std::uint64_t tAutoTransitioningReaderExpert::getDefaultReadCount(tStatus2& status) {
  verifyIfNotStarted(status);
  return _side ? _side->getDefaultReadCount(status) : 0;
}

// Properties and selected types are forwarded as they are, without the verification that the two
// queries above make first.
void tAutoTransitioningReaderExpert::writeChannelProperties(
    std::uint32_t type, nQWMSEL200::iMultiChannelStreamAttributes2* attributes, tStatus2& status) {
  if (_side) _side->writeChannelProperties(type, attributes, status);
}

void tAutoTransitioningReaderExpert::writeChannelProperties(
    std::uint32_t type, nQWMSEL200::iMultiChannelStreamAttributesUtf8* attributes, tStatus2& status) {
  if (_side) _side->writeChannelProperties(type, attributes, status);
}

void tAutoTransitioningReaderExpert::getSelectedChannelTypes(std::vector<std::uint32_t>& types,
                                                             tStatus2& status) {
  if (_side) _side->getSelectedChannelTypes(types, status);
}

void tAutoTransitioningReaderExpert::read(std::uint32_t type, std::uint64_t numberOfSamples,
                                          nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount,
                                          nQWMSEL200::iMultiChannelStreamAttributes* attributes,
                                          tStatus2& status) {
  readSequence(status, [&] {
    if (_side) _side->read(type, numberOfSamples, sink, readCount, attributes, status);
  });
}

void tAutoTransitioningReaderExpert::read(std::uint32_t type, std::uint64_t numberOfSamples,
                                          nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount,
                                          nQWMSEL200::iMultiChannelStreamAttributes2* attributes,
                                          tStatus2& status) {
  readSequence(status, [&] {
    if (_side) _side->read(type, numberOfSamples, sink, readCount, attributes, status);
  });
}

void tAutoTransitioningReaderExpert::read(std::uint32_t type, std::uint64_t numberOfSamples,
                                          nQWMSRL100::iScalingStrategy& sink, std::uint64_t& readCount,
                                          nQWMSEL200::iMultiChannelStreamAttributesUtf8* attributes,
                                          tStatus2& status) {
  readSequence(status, [&] {
    if (_side) _side->read(type, numberOfSamples, sink, readCount, attributes, status);
  });
}

void tAutoTransitioningReaderExpert::readRaw(std::uint64_t numberOfSamples, void* destination,
                                             std::uint64_t& readCount,
                                             nQWMSEL200::iMultiChannelStreamAttributes2* attributes,
                                             tStatus2& status) {
  readSequence(status, [&] {
    // Without a side nothing else would write the count, so it is set to 0 here.
    if (_side)
      _side->readRaw(numberOfSamples, destination, readCount, attributes, status);
    else
      readCount = 0;
  });
}

template <class tRead>
void tAutoTransitioningReaderExpert::readSequence(tStatus2& status, tRead&& read) {
  // The turn is held until the function returns, so the implicit start, the transfer and the
  // implicit stop of one read cannot mix with those of another thread. The cached timing values
  // rely on this too.
  const tCallUnderWay inside(*this);
  if (!inside.mayGoOn()) {
    refuseEnding(status);
    // The call is still handed on with the refusal in its status, but the implicit start, the
    // transfer mark, the abort and the implicit stop are all skipped.
    return read();
  }
  if (!isStarted()) startImplicitly(status);
  // Sampled after the implicit start, so that a failed start is not reported a second time as a
  // failure of the read, and an abort counts as new only if the transfer brought it.
  const std::int32_t before = status.code;
  {
    // The inner braces end this mark before abortIfAborted and stopImplicitly act on the runtime.
    // An expert without a task passes a null controller.
    const tTaskRuntimeData::tTransferUnderWay reading(_task ? &_task->getRuntimeController() : nullptr);
    read();
  }
  if (before >= 0)
    nameTaskOfFailure(
        {kErrorReadTimedOut, kErrorReferenceTriggerTimedOut, kErrorReadPastEnd, kErrorReadNotStarted,
         kErrorReadBeforeStart, kErrorSamplesNoLongerAvailable, kErrorLogFileDiskFull,
         kErrorNewLogFilePathPending, kErrorReadInLogOnlyMode, kErrorTaskHasNoInput, kErrorRuntimeAborted,
         kErrorStreamAborted, kErrorNoReferenceTrigger, kErrorScaledWidthMismatch, kErrorNullPointer,
         kErrorPortWiderThan8BitFormat, kErrorPortWiderThan16BitFormat, kErrorPortWiderThan32BitFormat},
        status);
  abortIfAborted(before, status);
  // A task that the client started explicitly is left for the client to stop, even when all its
  // samples have been read.
  if (!isExplicitlyStarted()) stopImplicitly(status);
}

void tAutoTransitioningReaderExpert::startImplicitly(tStatus2& status) {
  if (status.isFatal() || !_task) return;
  // The running state is tested only after the poll. A task found running is left alone, and the
  // values cached at its start stay valid for stopImplicitly.
  _task->poll(status);
  if (isRunning() || status.isFatal()) return;
  const bool observers = _task->getObserverManager().hasEventObservers(status) != 0;
  // Event observers turn the default off, but a value set by the user is kept. An untouched
  // attribute thus leads to the checks for auto-start off at the end, while a user's 1 together
  // with observers meets the refusal just below.
  if (_autoStart.getValueState() != nQWMEL200::kValueStateUserDesired && !status.isFatal())
    _autoStart.setDefaultValue(observers ? 0 : 1, status);
  if (status.isFatal()) return;

  if (autoStartAllowed()) {
    if (observers)
      return raise(status, kErrorAutoStartWithEventObservers,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadAutoStart}},
                    {kUsageValueText,
                     nQWKVRF100::tEnumProperty(
                         kAttrReadAutoStart, static_cast<std::int32_t>(_autoStart.getUserDesiredValue()))}});
    // A task without input channels has nothing to read: the read is refused on the task as it is, which
    // it does not start (an output task would run and hold its channels for it).
    verifyIfNotStarted(status);
    if (status.isFatal() || (_side && _side->getNumberOfChannels(0, status) == 0)) return;
    // A value that cannot be read is cached as its fallback, and the task is then not started.
    _timing = readTimingValue(kAttrTimingType, kTimingOnDemand, status);
    // Only timing other than on demand needs more than the timing type for the later stop. In a
    // mode that is not finite, the count and end test keep their earlier values, which
    // stopImplicitly does not consult in that mode.
    if (_timing != kTimingOnDemand) {
      _sampleMode = readTimingValue(kAttrSampleMode, kSampleModeFinite, status);
      if (_sampleMode == kSampleModeFinite) {
        _sampleCount = readSampleCount(status);
        _endTest = readReferenceTriggerKind(status) != kReferenceTriggerNone ? 1 : 0;
      }
    }
    if (!isExplicitlyStarted()) _task->startImplicitly(status);
    return;
  }

  // Auto-start off: the read proceeds only on a committed task.
  if (readTimingValue(kAttrTimingType, kTimingOnDemand, status) == kTimingOnDemand && !status.isFatal())
    return raiseRefusal(kErrorReadOnDemandWithoutAutoStart, kAttrTimingType, kTimingOnDemand, status);
  // After an error the attribute readers return a fallback that could pass for a real setting, so
  // these tests also look at the status and leave the first error as the one reported.
  if (readTimingValue(kAttrSampleMode, kSampleModeFinite, status) == kSampleModeSinglePoint &&
      !status.isFatal())
    return raiseRefusal(kErrorReadSinglePointWithoutAutoStart, kAttrSampleMode, kSampleModeSinglePoint,
                        status);
  if (isZeroOnEveryDevice(kAttrInputBufferSize, status) && !status.isFatal())
    return raiseRefusal(kErrorReadUnbufferedWithoutAutoStart, 0, 0, status);
  // Runtime states are compared by their order: committed or any later state lets the read go on,
  // and an earlier one is refused.
  if (status.isFatal() || _runtime->getRuntimeState() >= kRuntimeCommitted) return;
  raiseRefusal(kErrorReadNotStartedWithoutAutoStart, 0, 0, status);
}

std::uint64_t tAutoTransitioningReaderExpert::readStreamCount(tAttributeID id, tStatus2& status) {
  if (status.isFatal() || !_task) return 0;
  _task->poll(status);
  auto* attribute = streamAttribute<tU64Attribute>(_side, id, status);
  if (!attribute) return 0;
  attribute->_invokeRetrievalStrategy(status);
  return status.isFatal() ? 0 : attribute->getCoercedValue();
}

// Counts the available samples from the first pretrigger sample, whatever position the caller
// reads from. It does so by changing the caller's own read settings for a moment, so it must run
// inside the turn that readSequence holds.
std::uint64_t tAutoTransitioningReaderExpert::measureAvailableCount(tStatus2& status) {
  if (status.isFatal() || !_task) return 0;
  _task->poll(status);
  auto* relativeTo = streamAttribute<tI32Attribute>(_side, kAttrReadRelativeTo, status);
  auto* available = streamAttribute<tU64Attribute>(_side, kAttrAvailableSamplesPerChannel, status);
  auto* offset = streamAttribute<tI64Attribute>(_side, kAttrReadOffset, status);
  // All three attributes are found before any is changed, so a missing one leaves the read
  // settings untouched.
  if (!relativeTo || !available || !offset) return 0;
  // Value and value state are saved together. Restoring the value alone would lose whether it came
  // from the user, the driver or the default.
  const std::int32_t relativeToValue = relativeTo->getUserDesiredValue();
  const std::uint32_t relativeToState = relativeTo->getValueState();
  const std::int64_t offsetValue = offset->getUserDesiredValue();
  const std::uint32_t offsetState = offset->getValueState();
  resetAndSet(*relativeTo, nQWMEL200::kValueStateSetByDriver, kReadRelativeToFirstPretriggerSample, status);
  resetAndSet(*offset, nQWMEL200::kValueStateSetByDriver, std::int64_t{0}, status);
  if (available->getRetrievalStrategy()) available->_invokeRetrievalStrategy(status);
  // The count is taken before the settings are restored, because it belongs to the temporary ones.
  const std::uint64_t count = status.isFatal() ? 0 : available->getCoercedValue();
  // The caller's read settings come back whatever the measurement found.
  tStatus2 restored;
  // The fresh status lets the restoration run even after a failed measurement, and the merge then
  // passes on what went wrong in it.
  resetAndSet(*relativeTo, relativeToState, relativeToValue, restored);
  resetAndSet(*offset, offsetState, offsetValue, restored);
  merge(status, restored);
  return count;
}

// Stops an implicitly started task once nothing is left to read. For a finite run of 1000 samples
// without a reference trigger, reads of 400, 400 and 200 bring the position to 400, 800 and 1000,
// and only the last one stops the task. With a reference trigger, more may be acquired than is
// kept: if 5000 were acquired and 1000 are available, the stop waits until the position reaches
// 5000, not 1000.
void tAutoTransitioningReaderExpert::stopImplicitly(tStatus2& status) {
  if (!isRunning() || isExplicitlyStarted() || !autoStartAllowed()) return;
  // A separate status lets the stop go ahead after a failed read, so an on-demand task does not
  // stay running because its read reported an error.
  tStatus2 local;
  bool stop = false;
  if (_timing == kTimingOnDemand) {
    stop = true;
  } else if (_sampleMode != kSampleModeFinite) {
    // Without a finite sample count there is no end to reach, so the task runs on between reads.
    return;
  } else if (_endTest == 0) {
    stop = readStreamCount(kAttrReadPosition, local) == _sampleCount;
  } else if (measureAvailableCount(local) == _sampleCount) {
    stop =
        readStreamCount(kAttrReadPosition, local) == readStreamCount(kAttrAcquiredSamplesPerChannel, local);
  }
  // A failed query returns 0, which could equal the other side of a comparison by chance, so a
  // match counts only if the queries succeeded.
  if (stop && !local.isFatal()) _task->stop(local);
  merge(status, local);
}

}  // namespace nQWMAS100
