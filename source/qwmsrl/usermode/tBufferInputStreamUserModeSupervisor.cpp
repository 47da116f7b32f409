/*
 * Implements the reading side of a buffered input stream whose samples a peer acquires.
 * applySettings prepares a run in _pending, and a start control copies it to _active, which the
 * reads use from then on. Reads and position queries pass through _origin, which turns a
 * relative-to code and a sample offset into an accessor mode and a byte offset. The accessor works
 * in bytes and answers with its own status codes; the methods here convert both into samples and
 * caller-facing statuses.
 */
#include <limits>

#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/streamBuffers.h"
#include "qwkvra/usages/tasks.h"
#include "qwmsrl/usermode/streamStatus.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSupervisor.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tBufferInputStreamUserModeSupervisor);

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMSL100::kRelativeToOwnPosition;
using nQWMSL100::kRelativeToPeerFinalPosition;
using nQWMSL100::kRelativeToPeerPosition;
using nQWMSL100::kRelativeToStart;
using nStreamStatus::carried;

namespace {

/// Relative-to codes of a read.
enum : std::uint32_t {
  kFromFirstSample = 0,
  kFromReadPosition = 1,
  kFromReferenceTrigger = 2,
  kFromFirstPretriggerSample = 3,
  kFromMostRecentSample = 4,
  kFromReadPositionElseFirstSample = 5,
  kFromReadPositionElseFirstPretriggerSample = 6,
};

}  // namespace

tBufferInputStreamUserModeSupervisor::tBufferInputStreamUserModeSupervisor() {
  // Starting values only: applySettings later sets waitForPeer in the first and
  // protectedFromOverwrite in the second from the overwrite setting.
  _kernelConfiguration = {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1};
  _userConfiguration = {0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1};
}

void tBufferInputStreamUserModeSupervisor::initialize(const iPrimitiveSettings& settings,
                                                      iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  _initialize(runtime, status);
  applySettings(settings, status);
  // Stays false during the first applySettings, which makes that call apply the link settings even
  // if the settings do not ask for it. After a failure it remains false, so the next attempt
  // applies them again.
  if (status.isNotFatal()) _initialised = true;
}

void tBufferInputStreamUserModeSupervisor::applySettings(const iPrimitiveSettings& iSettings,
                                                         tStatus2& status) {
  if (status.isFatal()) return;
  const auto* settings = tBufferInputStreamUserModeSettings::easyCast(iSettings, status);
  if (!settings) return;
  // The values of a run go to _pending, so new settings do not disturb the counts that a running
  // acquisition is read by; they take effect at the next start.
  _pending.continuous = settings->getIsContinuous(status) != 0;
  _pending.period = nStreamStatus::periodOf(settings->getSampleAggregatesPerSecond(status));
  _pending.total = settings->getTotalSampleAggregatesToAcquire(status);
  _pending.pretrigger = settings->getPreReferenceTriggerSampleAggregates(status);
  const bool finite = !_pending.continuous;
  // A finite run of 1000 samples with 300 before the trigger has 700 after it. The comparison
  // keeps the unsigned subtraction from wrapping when the pretrigger count reaches or exceeds the
  // total. A finite run without pretrigger samples does not count as reference triggered.
  _pending.posttrigger =
      finite && _pending.total > _pending.pretrigger ? _pending.total - _pending.pretrigger : 0;
  _pending.referenceTriggered = finite && _pending.pretrigger > 0;
  // When the links need no change, the overwrite and snapshot choices of the earlier call stay in
  // force as well.
  if (settings->requiresModifiedLinks(status) || !_initialised) {
    _applyLinkSettings(*settings, settings->getAccessorDeployment(status), settings->getBehavior(status),
                       settings->getSleepTime(status), status);
    if (status.isFatal()) return;
    _overwritingAllowed = settings->getIsOverwritingInMainBufferAllowed(status) != 0;
    _snapshot = settings->getSnapshotGetAvailable(status);
    if (settings->getMirrorBufferSizeInSampleAggregates(status) > 0) raise(status, kErrorUnsupported);
  }
  // Both sides follow the one flag and must agree: either the kernel side waits for the reader and
  // the reader's data is protected, or neither holds.
  _kernelConfiguration.waitForPeer = _overwritingAllowed ? 0 : 1;
  _userConfiguration.protectedFromOverwrite = _overwritingAllowed ? 0 : 1;
  _setPublishChunk();
}

void tBufferInputStreamUserModeSupervisor::attach(tStatus2& status) {
  attachKernelBuffer(static_cast<std::uint32_t>(_kernelConfiguration.alignmentInBytes), true, 0, status);
}

void tBufferInputStreamUserModeSupervisor::control(std::uint32_t code, iControlParameterBlock*,
                                                   iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  if (_controlCommon(code, output, true, status)) return;
  if (code == nQWHXT100::kControlStart) {
    // The run's values become active and the cursor is reset before the start is passed on to the
    // kernel side.
    _active = _pending;
    if (_own && _peer) _accessor.resetCursor(status);
    _controlKernel(code, status);
    // Time origin and read history belong to one run. Clearing _hasRead sends the modes with a
    // fallback to the first sample or first pretrigger sample again.
    _timeOriginKnown = false;
    _hasRead = false;
    _started = true;
  } else if (code == nQWHXT100::kControlStop) {
    // Only the flag changes, so what was acquired can still be read; reads merely stop waiting for
    // more.
    _started = false;
  }
}

// Translates a relative-to code and an offset in samples for the accessor. On an error the outputs
// are not usable, so callers test the status before they seek or resolve anything.
void tBufferInputStreamUserModeSupervisor::_origin(std::uint32_t code, std::int64_t offset,
                                                   std::uint32_t& accessorMode, std::int64_t& byteOffset,
                                                   tStatus2& status) const {
  // The fallback codes are settled first, so that the trigger check sees the code really used.
  // Before any read code 6 becomes 3 and needs a reference trigger; after one it becomes 1 and
  // does not.
  if (code == kFromReadPositionElseFirstSample) code = _hasRead ? kFromReadPosition : kFromFirstSample;
  if (code == kFromReadPositionElseFirstPretriggerSample)
    code = _hasRead ? kFromReadPosition : kFromFirstPretriggerSample;
  if ((code == kFromReferenceTrigger || code == kFromFirstPretriggerSample) && !_active.referenceTriggered)
    return _raiseAt(kErrorNoReferenceTrigger, code, offset, status);
  // The offset and the run's counts come from the caller's settings: a position that does not fit in
  // signed bytes is refused, not wrapped.
  const bool postFits = _active.posttrigger <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
  const auto post = static_cast<std::int64_t>(_active.posttrigger);
  const auto pre = static_cast<std::int64_t>(_active.pretrigger);
  std::int64_t samples = offset;
  bool fits = true;
  switch (code) {
    case kFromFirstSample:
      accessorMode = kRelativeToStart;
      break;
    // The trigger is located backwards from the end of the run. With 300 pretrigger and 700
    // posttrigger samples, offset 0 gives -700 here and -1000 for the first pretrigger sample;
    // offset 50 gives -650 and -950.
    case kFromReferenceTrigger:
      accessorMode = kRelativeToPeerFinalPosition;
      fits = postFits && !__builtin_sub_overflow(offset, post, &samples);
      break;
    case kFromFirstPretriggerSample:
      accessorMode = kRelativeToPeerFinalPosition;
      fits = postFits && !__builtin_sub_overflow(offset, post, &samples) &&
             !__builtin_sub_overflow(samples, pre, &samples);
      break;
    case kFromMostRecentSample:
      accessorMode = kRelativeToPeerPosition;
      break;
    // The current read position, and also any code that is not listed above.
    default:
      accessorMode = kRelativeToOwnPosition;
      break;
  }
  if (!fits || !_bytesOf(samples, byteOffset)) return _raiseAt(kErrorInvalidArgument, code, offset, status);
}

// Raises a code together with the origin that the caller asked for. The mode is added to the first
// attribute value, so those values must run in the same order as the relative-to codes. A
// requestedPosition of ~0 means none and leaves that entry out.
void tBufferInputStreamUserModeSupervisor::_raiseAt(tStatusCode code, std::uint32_t mode, std::int64_t offset,
                                                    tStatus2& status, std::uint64_t requestedPosition) const {
  const nQWKVRF100::tEnumProperty relativeTo{kAttrReadRelativeTo,
                                             kReadRelativeToFirstSample + static_cast<std::int32_t>(mode)};
  if (requestedPosition != ~0ull) {
    return raise(status, code,
                 {{kUsageRequestedReadPosition, requestedPosition},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadRelativeTo}},
                  {kUsageAttributeValue, relativeTo},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadOffset}},
                  {kUsageAttributeValue, offset}});
  }
  raise(status, code,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadRelativeTo}},
         {kUsageAttributeValue, relativeTo},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadOffset}},
         {kUsageAttributeValue, offset}});
}

// Raises a time-out with the samples asked for and delivered, both in samples and not bytes. The
// limit is given in seconds: 1500 ms becomes 1.5.
void tBufferInputStreamUserModeSupervisor::_raiseTimedOut(tStatusCode code, std::uint32_t mode,
                                                          std::int64_t offset,
                                                          std::uint32_t timeoutMilliseconds,
                                                          std::uint64_t asked, std::uint64_t delivered,
                                                          tStatus2& status) const {
  raise(status, code,
        {{kUsageTimeout, nStreamStatus::timeoutSeconds(timeoutMilliseconds)},
         {kUsageSamplesAskedFor, asked},
         {kUsageSamplesRead, delivered},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadRelativeTo}},
         {kUsageAttributeValue,
          nQWKVRF100::tEnumProperty{kAttrReadRelativeTo,
                                    kReadRelativeToFirstSample + static_cast<std::int32_t>(mode)}},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadOffset}},
         {kUsageAttributeValue, offset}});
}

// Seeks, reads, and only then reports: the accessor's codes are first gathered as flags and
// afterwards turned into statuses. The return value counts the samples delivered and can be above
// 0 even when the status ends as an error.
std::uint64_t tBufferInputStreamUserModeSupervisor::read(std::uint32_t, std::uint64_t samples,
                                                         std::uint32_t mode, std::int64_t offset,
                                                         std::uint32_t timeoutMilliseconds,
                                                         nQWZYSL100::iWriteable2<unsigned char>& sink,
                                                         iStreamAttributes* attributes, tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  // A read uses the peer's warnings, and what carries them, only by their codes; the peer's errors reach
  // the caller whole.
  struct tByCode {
    explicit tByCode(nQWMSL100::tBufferAccessor2& accessor) : accessor(accessor) {
      accessor.setPeerWarningsByCode(true);
    }
    // Runs on every way out, including the early return when no origin is found, so the mode does
    // not leak into other uses of the accessor.
    ~tByCode() { accessor.setPeerWarningsByCode(false); }
    nQWMSL100::tBufferAccessor2& accessor;
  } byCode(_accessor);
  // Without a started acquisition there is nothing to wait for, so the time-out drops to 0 and the
  // read takes what is already there.
  _startTimer(_started ? timeoutMilliseconds : 0);
  std::uint32_t accessorMode = kRelativeToOwnPosition;
  std::int64_t byteOffset = 0;
  _origin(mode, offset, accessorMode, byteOffset, status);
  // Without an origin nothing is sought: the read position stays where it was.
  if (status.isFatal()) return 0;

  bool timedOut = false, beforeStart = false, ended = false, overwritten = false, carrier = false;
  tStatus2 carriedStatus;
  // The seek and the read mostly pass on the one carrier that the accessor keeps: its status is taken once.
  const void* takenFrom = nullptr;
  // Records that the peer sent a status and keeps the most telling one: an error replaces what is
  // stored, while a warning is taken only if nothing is stored yet. A description already seen is
  // not unpacked again.
  auto takeCarrier = [&](const tStatus2& from) {
    carrier = true;
    const void* description = from.getDescription();
    if (description && description == takenFrom) return;
    takenFrom = description;
    tStatus2 inner = carried(from);
    if (carriedStatus.code == 0 || inner.isFatal()) carriedStatus = inner;
  };

  // The seek has its own status, so that its codes can be translated before the caller sees them.
  tStatus2 seekStatus;
  _accessor.seek(byteOffset, accessorMode, seekStatus);
  const std::int32_t seekCode = seekStatus.code;
  if (seekCode == kWarningPeerStatus || seekCode == kErrorPeerStatus) takeCarrier(seekStatus);
  if (seekCode == kWarningWaitTimedOut) timedOut = true;
  if (seekCode == kErrorPositionBeforeStart) beforeStart = true;
  // A peer error from the seek ends the read before it begins. So does any peer error when the
  // origin is the peer's final position.
  if (seekCode == kErrorPeerStatus ||
      (accessorMode == kRelativeToPeerFinalPosition && carriedStatus.isFatal()))
    ended = true;
  // Codes without a special meaning here go to the caller unchanged.
  if (seekCode != 0 && seekCode != kWarningPeerStatus && seekCode != kErrorPeerStatus &&
      seekCode != kWarningWaitTimedOut && seekCode != kErrorPositionBeforeStart &&
      seekCode != kWarningDataOverwritten)
    merge(status, seekStatus);

  std::uint64_t bytes = 0;
  const std::uint64_t wanted = samples * _sampleSize;
  // Data is read only if the seek reached its target, with or without a peer warning.
  if ((seekCode == 0 || seekCode == kWarningPeerStatus) && status.isNotFatal() && !ended) {
    tStatus2 readStatus;
    bytes = _accessor.read(sink, wanted, readStatus);
    const std::int32_t readCode = readStatus.code;
    if (readCode == kWarningDataOverwritten) overwritten = true;
    if (readCode == kWarningWaitTimedOut) timedOut = true;
    if (readCode == kWarningPeerStatus || readCode == kErrorPeerStatus) takeCarrier(readStatus);
    const bool shortRead = bytes < wanted;
    // A full read still hands over its samples without this flag; the peer's error is reported
    // once a read comes up short.
    if (shortRead && carriedStatus.isFatal()) ended = true;
    // A short read that reached everything the finished peer acquired has run past the end.
    if (shortRead && carrier && !ended) {
      // Own and peer position come from one call and are both in bytes. If 1000 samples were
      // acquired and 100 are read from 950, 50 arrive, both positions stand at 1000 and the read
      // has run past the end.
      tStatus2 positionStatus, peerStatus;
      std::uint64_t peerPosition = 0;
      const std::uint64_t own = _accessor.resolvePosition(0, kRelativeToOwnPosition, false, positionStatus,
                                                          &peerPosition, nullptr, &peerStatus);
      if (own >= peerPosition) ended = true;
    }
    // A finite read that came short before the end of the run waited in vain, unless the samples it asked
    // for were overwritten: then the overwrite is what the caller must hear of.
    if (!_active.continuous && !_active.referenceTriggered && shortRead && !ended && !overwritten &&
        _accessor.getPosition() < _active.total * _sampleSize)
      timedOut = true;
    if (readCode != 0 && readCode != kErrorPositionBeforeStart && readCode != kWarningWaitTimedOut &&
        readCode != kWarningDataOverwritten && readCode != kWarningPeerStatus && readCode != kErrorPeerStatus)
      merge(status, readStatus);
  }
  _stopTimer(status);

  // A seek past the end of a finished acquisition leaves the read position where it was: the position
  // asked for then counts from where the read was told to begin.
  std::uint64_t reached = _accessor.getPosition();
  // The target is computed again without moving. In a run that ended at 1000, 100 samples asked
  // for at offset 2000 from the first sample give a requested position of 2100 if the target
  // resolves.
  if (seekCode == kErrorPeerStatus) {
    tStatus2 resolving;
    const std::uint64_t target = _accessor.resolvePosition(byteOffset, accessorMode, false, resolving);
    if (resolving.isNotFatal()) reached = target;
  }
  // The position that the read would have ended at: 1000 reached plus 50 missing samples gives
  // 1050.
  const std::uint64_t requestedPosition = reached / _sampleSize + (wanted - bytes) / _sampleSize;
  // The peer's own error explains a short read better than its end does, so it goes first. Running
  // past the end is reported only if there was no time-out as well.
  if (carrier && ended) {
    if (carriedStatus.isFatal())
      merge(status, carriedStatus);
    else if (!timedOut)
      _raiseAt(kErrorReadPastEnd, mode, offset, status, requestedPosition);
  }
  if (timedOut) {
    // The order decides: a read that was never started is named as such even if it also waited for
    // the trigger.
    const tStatusCode code = !_started                                      ? kErrorReadNotStarted
                             : accessorMode == kRelativeToPeerFinalPosition ? kErrorReferenceTriggerTimedOut
                                                                            : kErrorReadTimedOut;
    _raiseTimedOut(code, mode, offset, timeoutMilliseconds, samples, bytes / _sampleSize, status);
  }
  if (beforeStart) _raiseAt(kErrorReadBeforeStart, mode, offset, status);
  if (overwritten) _raiseAt(kErrorSamplesNoLongerAvailable, mode, offset, status);

  const std::uint64_t delivered = bytes / _sampleSize;
  if (attributes) {
    // Yields 0 when the status is already fatal, so a failed read does not fix the time origin.
    const std::uint64_t acquired = getCurrentPosition(0, status);
    // The origin is fixed once a sample has been acquired, so that a read before the trigger leaves it open.
    if (!_timeOriginKnown && acquired > 0) {
      // Takes the newest sample as acquired now and counts back to sample 0. With 1001 samples at
      // 1 kHz the origin is 1 s ago.
      _timeOrigin = tSSTimeAbsolute::now() -
                    nStreamStatus::times(_active.period, static_cast<std::int64_t>(acquired - 1));
      _timeOriginKnown = true;
    }
    if (_timeOriginKnown) {
      // The read position already lies behind the delivered samples. At position 1050 with 50
      // delivered, the first is sample 1000 and its time is the origin plus 1000 periods.
      const auto first = static_cast<std::int64_t>(_accessor.getPosition() / _sampleSize - delivered);
      tStatus2 attributeStatus;
      attributes->setT0(_timeOrigin + nStreamStatus::times(_active.period, first), attributeStatus);
      attributes->setDT(_active.period, attributeStatus);
      merge(status, attributeStatus);
    }
  }
  // A read that delivered nothing does not count, so the fallback modes still begin at the first
  // sample.
  if (delivered) _hasRead = true;
  return delivered;
}

// Resolves an origin to an absolute sample index without reading any data; the accessor's byte
// position is divided by the sample size.
std::uint64_t tBufferInputStreamUserModeSupervisor::getSamplePosition(std::uint32_t, std::uint32_t mode,
                                                                      std::int64_t offset, tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  std::uint32_t accessorMode = kRelativeToOwnPosition;
  std::int64_t byteOffset = 0;
  _origin(mode, offset, accessorMode, byteOffset, status);
  // Without an origin nothing is sought: the read position stays where it was.
  if (status.isFatal()) return 0;
  tStatus2 local;
  const std::uint64_t position = _accessor.resolvePosition(byteOffset, accessorMode, false, local);
  switch (local.code) {
    case 0:
    case kWarningPeerStatus:
      return position / _sampleSize;
    case kWarningWaitTimedOut:
      _raiseAt(kErrorReferenceTriggerTimedOut, mode, offset, status);
      return 0;
    case kErrorPositionBeforeStart:
      _raiseAt(kErrorReadBeforeStart, mode, offset, status);
      return 0;
    // The caller gets the status that the peer sent, not the carrier around it.
    case kErrorPeerStatus:
      merge(status, carried(local));
      return 0;
    default:
      // Other warnings are passed on and the position is still returned; only an error makes it 0.
      merge(status, local);
      return local.isFatal() ? 0 : position / _sampleSize;
  }
}

// Counts the samples that could be read from the given origin. In snapshot mode the peer's
// position is refreshed first.
std::uint64_t tBufferInputStreamUserModeSupervisor::getAvailableSamples(void*, std::uint32_t mode,
                                                                        std::int64_t offset,
                                                                        tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  if (_snapshot) {
    tStatus2 local, positionStatus;
    // The order matters: the first call supplies the position from which the cookie is computed,
    // one sample further on (4000 bytes with 4-byte samples gives 4004), and the second refreshes
    // once. Both statuses are dropped, so a failed refresh does not fail the query.
    std::uint64_t position = 0, end = 0;
    _peer->getPosition(position, end, positionStatus, local, 0, nQWMSL100::kPositionWaitOnly);
    _peer->setUpdaterCookie(position + _sampleSize);
    _peer->getPosition(position, end, positionStatus, local, 0, nQWMSL100::kPositionRefreshOnce);
  }
  std::uint32_t accessorMode = kRelativeToOwnPosition;
  std::int64_t byteOffset = 0;
  _origin(mode, offset, accessorMode, byteOffset, status);
  // Without an origin nothing is sought: the read position stays where it was.
  if (status.isFatal()) return 0;
  tStatus2 local;
  const std::uint64_t bytes = _accessor.getAvailable(byteOffset, accessorMode, local);
  std::int32_t code = local.code;
  // Two pairs of accessor codes mean the same to the caller and are folded, so that the code below
  // handles each meaning once.
  if (code == kWarningOverwriteSeen) code = kWarningDataOverwritten;
  if (code == kWarningPeerBehind) code = kWarningPositionBehindPeer;
  switch (code) {
    case kErrorPositionBeforeStart:
      _raiseAt(kErrorReadBeforeStart, mode, offset, status);
      return 0;
    // Overwritten samples count as none available, and no status is raised for them.
    case kWarningDataOverwritten:
      return 0;
    // A time-out is no error here: the count is whatever is available now.
    case kWarningWaitTimedOut:
    case 0:
      return bytes / _sampleSize;
    default:
      if (accessorMode == kRelativeToPeerFinalPosition && carried(local).isFatal()) {
        merge(status, carried(local));
        return 0;
      }
      // Raised from the folded code, because the local status may still hold the other one of the
      // pair.
      if (code == kWarningPositionBehindPeer) {
        raise(status, code);
      } else {
        merge(status, local);
      }
      return local.isFatal() ? 0 : bytes / _sampleSize;
  }
}

// Gives the number of whole samples the peer has acquired, not the read position. _hasBlocks is
// asked first, since _peer is then used without a test of its own.
std::uint64_t tBufferInputStreamUserModeSupervisor::getCurrentPosition(std::uint32_t, tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  return _peer->readSlot().position / _sampleSize;
}

}  // namespace nQWMSRL100
