/*
 * Takes samples from the caller into the main buffer of an output stream and reports how far the
 * device has come. Settings are applied first, and the primitives are then looked up by `link` and
 * the kernel buffer bound by `attach`; after that, `write` fills the buffer through `_accessor`,
 * while `_peer` holds the position of the side that empties it. Start, stop and the prefetch wait
 * arrive through `control`, which shares `_started`, `_stopped` and `_firstWriteDone` with
 * `write`. Positions are kept in bytes and divided by `_sampleSize` on the way out. `_writeLock`
 * and `_writeLeft` let a stop on one thread wait for a write on another.
 */
#include <algorithm>
#include <cstring>
#include <vector>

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

QW_DEFINE_CLASS(tBufferOutputStreamUserModeSupervisor);

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMSL100::kRelativeToOwnPosition;
using nQWMSL100::kRelativeToStart;
using nStreamStatus::carried;

namespace {

/// Relative-to codes of a write.
enum : std::uint32_t { kFromWritePosition = 0, kFromFirstSample = 1 };

constexpr std::uint32_t kPrefetchTimeoutMilliseconds = 10000;

// Any code other than `kFromWritePosition` counts from the start. `write` replaces unknown codes
// beforehand, but the two query methods pass theirs straight through and rely on this fallback.
std::uint32_t accessorModeOf(std::uint32_t code) {
  return code == kFromWritePosition ? kRelativeToOwnPosition : kRelativeToStart;
}

}  // namespace

tBufferOutputStreamUserModeSupervisor::tBufferOutputStreamUserModeSupervisor() {
  // Starting values only: `applySettings` overwrites `waitForPeer` here and the three overwrite
  // fields of the user configuration, and `attach` sets `stopAtPeerStatus`.
  _kernelConfiguration = {0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1};
  _userConfiguration = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
}

void tBufferOutputStreamUserModeSupervisor::initialize(const iPrimitiveSettings& settings,
                                                       iPrimitiveRuntime& runtime, tStatus2& status) {
  if (status.isFatal()) return;
  _initialize(runtime, status);
  applySettings(settings, status);
  // Set only after `applySettings` has run, because that method takes its link branch while the
  // flag is still false. The first pass therefore reads the link settings even when no field is
  // marked as changed.
  if (status.isNotFatal()) _initialised = true;
}

void tBufferOutputStreamUserModeSupervisor::applySettings(const iPrimitiveSettings& iSettings,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  const auto* settings = tBufferOutputStreamUserModeSettings::easyCast(iSettings, status);
  if (!settings) return;
  _onboardOnly = settings->getUseOnlyOnboardMemory(status) != 0;
  _producedControlCode = settings->getSampleAggregatesProducedControlCode(status);
  _fifoCondition = settings->getDeviceFIFOTransferRequestConditionInBytes(status);
  // With no extension record the getters would return 0 for both sizes. The transfer unit becomes
  // 1 instead, so that rounding to whole units leaves byte counts unchanged.
  _hardwareBufferSize =
      settings->hasExtension() ? settings->getEffectiveHardwareBufferSizeInBytes(status) : 0;
  _transferUnit = settings->hasExtension() ? settings->getDataTransferUnitSizeInBytes(status) : 1;
  _continuous = settings->getIsContinuous(status) != 0;
  _totalToGenerate = settings->getTotalSampleAggregatesToGenerate(status);
  // The values above are taken on each call. Those in this branch belong to the link and are read
  // again only when one of them changed or on the first pass.
  if (settings->requiresModifiedLinks(status) || !_initialised) {
    _applyLinkSettings(*settings, settings->getAccessorDeployment(status), settings->getBehavior(status),
                       settings->getSleepTime(status), status);
    if (status.isFatal()) return;
    _regenerationAllowed = settings->getIsRegenerationFromMainBufferAllowed(status) != 0;
    _kernelFlag = (_deployment == 1 || _deployment == 3) ? 1 : 0;
    _producedPrimitiveID = settings->getSampleAggregatesProducedPrimitiveID(status);
  }
  // Without regeneration the four overwrite and wait settings are all 1, and with it they are all
  // 0. They are set outside the link branch from the stored `_regenerationAllowed`, so they always
  // follow the value in force.
  const std::uint32_t guarded = _regenerationAllowed ? 0 : 1;
  _userConfiguration.protectedFromOverwrite = guarded;
  _userConfiguration.stopOnOverwrite = guarded;
  _userConfiguration.keepOverwrittenTarget = guarded;
  _kernelConfiguration.waitForPeer = guarded;
  _setPublishChunk();
}

void tBufferOutputStreamUserModeSupervisor::link(iPrimitiveSupervisorLookup& lookup, tStatus2& status) {
  if (status.isFatal()) return;
  tBufferStreamUserModeSupervisor::link(lookup, status);
  // Null when no primitive is configured, which makes `getCurrentPosition` count from the buffer
  // positions instead.
  _producedPrimitive =
      _producedPrimitiveID != kNoPrimitiveID ? lookup.getSupervisor(_producedPrimitiveID, status) : nullptr;
}

void tBufferOutputStreamUserModeSupervisor::attach(tStatus2& status) {
  auto& configuration = _userConfiguration;
  configuration.stopAtPeerStatus = 1;
  attachKernelBuffer(_transferUnit, false, _bufferSize, status);
}

void tBufferOutputStreamUserModeSupervisor::control(std::uint32_t code, iControlParameterBlock*,
                                                    iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  // Done before the common handling, which may end the call. From here on `getCurrentPosition` no
  // longer answers with the count frozen at the last stop.
  if (code == nQWHXT100::kControlUncommit) _stopped = false;
  if (_controlCommon(code, output, false, status)) return;
  switch (code) {
    case nQWHXT100::kControlStart: {
      if (!_hasWritten) return raise(status, kErrorStartWithoutSamples);
      // What was written, also where a rewrite of earlier samples left the write position before it.
      _writtenAtStart = _own ? _accessor.getWrittenEnd() : 0;
      // Needs enough bytes for the first device request. With a condition of 10 bytes, 4-byte
      // samples and 8 bytes written, the start fails and reports 2 samples written and a minimum
      // of (10 + 3) / 4 = 3, rounded up to whole samples.
      if (_kernelFlag && !_regenerationAllowed && _writtenAtStart < _fifoCondition) {
        return raise(status, kErrorStartBelowTransferCondition,
                     {{kUsageSamplesWritten, _writtenAtStart / _sampleSize},
                      {kUsageMinimum, (_fifoCondition + _sampleSize - 1) / _sampleSize}});
      }
      _stopped = false;
      _started = true;
      return;
    }
    case nQWHXT100::kControlStop: {
      tStatus2 local;
      // The count must be taken before `_stopped` is set, since `getCurrentPosition` returns
      // `_stoppedCount` from then on. A failure here stays in the local status and does not fail
      // the stop.
      _stoppedCount = getCurrentPosition(0, local);
      _stopped = true;
      if (_kernelFlag) {
        _controlKernel(code, status);
        _endWriteUnderWay();
      }
      _started = false;
      // Makes the next write before a start count as the first of a new run, so it begins at the
      // start of the buffer.
      _firstWriteDone = false;
      _writtenAtStart = 0;
      return;
    }
    case kControlAwaitPrefetch:
      return _awaitPrefetch(status);
    default:
      return;
  }
}

// Gets a `write` on another thread to return. It publishes a peer status at the unchanged
// position, which `write` treats as a reason to end, then waits until `_writing` is cleared.
// Returns at once when no write is under way or there is no peer.
void tBufferOutputStreamUserModeSupervisor::_endWriteUnderWay() {
  std::unique_lock<std::mutex> lock(_writeLock);
  if (!_writing || !_peer) return;
  const nQWMSL100::_tPosition last = _peer->readSlot();
  tStatus2 closing;
  _peer->setPosition(last.position, last.position, kWarningPeerStatus, closing);
  // The wait releases `_writeLock`, which the leaving write needs to clear `_writing`. The lock is
  // held again during the reset below, so no new write can enter before the peer status is gone.
  _writeLeft.wait(lock, [this] { return !_writing; });
  _peer->reset();
}

// Waits, for at most 10 seconds, until the peer position reaches the amount that the device can
// fetch ahead of generation.
void tBufferOutputStreamUserModeSupervisor::_awaitPrefetch(tStatus2& status) {
  if (!_hasBlocks(status)) return;
  const std::uint64_t unit = _transferUnit ? _transferUnit : 1;
  // Only whole transfer units count. With 1000 bytes written, a unit of 512 and a hardware buffer
  // of 2048, the amount is 512. A finite generation of 100 samples of 4 bytes lowers it further to
  // 400.
  std::uint64_t amount = _writtenAtStart / unit * unit;
  amount = std::min<std::uint64_t>(amount, _hardwareBufferSize / unit * unit);
  if (!_continuous) amount = std::min<std::uint64_t>(amount, _totalToGenerate * _sampleSize);
  _startTimer(kPrefetchTimeoutMilliseconds);
  tStatus2 local, positionStatus;
  std::uint64_t position = 0, end = 0;
  _peer->getPosition(position, end, positionStatus, local, amount, nQWMSL100::kPositionRefreshAndWait);
  _stopTimer(local);
  // A timeout arrives as a warning and becomes an error here; other results are passed on as they
  // are.
  if (local.code == kWarningWaitTimedOut) return raise(status, kErrorPrefetchTimedOut);
  merge(status, local);
}

void tBufferOutputStreamUserModeSupervisor::_raiseAt(tStatusCode code, std::uint32_t mode,
                                                     std::int64_t offset, tStatus2& status) const {
  raise(status, code,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrWriteRelativeTo}},
         {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrWriteRelativeTo, _relativeToValue(mode)}},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrWriteOffset}},
         {kUsageAttributeValue, offset},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrBufferSizeInSamples}},
         {kUsageAttributeValue, _bufferSize / _sampleSize}});
}

void tBufferOutputStreamUserModeSupervisor::_raiseTimedOut(std::uint32_t mode, std::int64_t offset,
                                                           std::uint32_t timeoutMilliseconds,
                                                           std::uint64_t asked, std::uint64_t written,
                                                           tStatus2& status) const {
  raise(status, kErrorWriteTimedOut,
        {{kUsageTimeout, nStreamStatus::timeoutSeconds(timeoutMilliseconds)},
         {kUsageSamplesAskedFor, asked},
         {kUsageSamplesWritten, written},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrWriteRelativeTo}},
         {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrWriteRelativeTo, _relativeToValue(mode)}},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrWriteOffset}},
         {kUsageAttributeValue, offset},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrBufferSizeInSamples}},
         {kUsageAttributeValue, _bufferSize / _sampleSize}});
}

std::int32_t tBufferOutputStreamUserModeSupervisor::_relativeToValue(std::uint32_t mode) {
  return mode == kFromWritePosition ? kWriteRelativeToCurrentWritePosition : kWriteRelativeToFirstSample;
}

// Seeks to the target, copies the samples and returns how many whole samples went in. Both steps
// put their outcome through `judge`, which sets flags; the flags become errors or warnings only at
// the end, once the timer has stopped.
std::uint64_t tBufferOutputStreamUserModeSupervisor::write(std::uint32_t, std::uint64_t samples,
                                                           std::uint32_t mode, std::int64_t offset,
                                                           std::uint32_t timeoutMilliseconds,
                                                           nQWZYSL100::iReadable2<unsigned char>& source,
                                                           tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  // Under way until it returns, for a stop on another thread to wait for.
  struct tUnderWay {
    explicit tUnderWay(tBufferOutputStreamUserModeSupervisor& stream) : self(stream) {
      const std::lock_guard<std::mutex> lock(self._writeLock);
      self._writing = true;
    }
    // Runs on every return path, including the early refusals. If `_writing` stayed true,
    // `_endWriteUnderWay` would wait forever.
    ~tUnderWay() {
      const std::lock_guard<std::mutex> lock(self._writeLock);
      self._writing = false;
      self._writeLeft.notify_all();
    }
    tBufferOutputStreamUserModeSupervisor& self;
  } const underWay(*this);
  _hasWritten = true;
  // Read once, so that the whole call decides by the same answer even if a control changes
  // `_started` meanwhile.
  const bool started = _started;
  if (started && _onboardOnly) {
    _raiseAt(kErrorWriteWithOnboardMemoryOnly, mode, offset, status);
    return 0;
  }
  // Before the start, the first write after creation or after a stop fills the buffer from its start.
  if (mode != kFromWritePosition && mode != kFromFirstSample) mode = kFromFirstSample, offset = 0;
  std::int64_t byteOffset = 0;
  // This refusal comes before `_firstWriteDone` is touched, so a rejected offset does not use up
  // the first write of a run.
  if (!_bytesOf(offset, byteOffset)) {
    _raiseAt(kErrorInvalidArgument, mode, offset, status);
    return 0;
  }
  // Before the start the caller's timeout is not used: the timer gets 0, and a timeout is later
  // reported as `kErrorWriteExceedsBuffer` instead of a timed-out write.
  _startTimer(started ? timeoutMilliseconds : 0);
  std::uint32_t accessorMode = accessorModeOf(mode);
  // A run that starts over keeps nothing that an earlier run wrote.
  if (!started && !_firstWriteDone) {
    // Only the accessor mode is forced to the start. `mode` keeps the caller's choice, which the
    // error reports show, and the offset still applies.
    accessorMode = kRelativeToStart;
    _accessor.takeBackTo(0);
  }
  // Kept so that a refused write can give the run its first write back.
  const bool firstWriteDone = _firstWriteDone;
  _firstWriteDone = true;

  bool timedOut = false, beforeStart = false, underflow = false, regenerated = false, carrier = false;
  tStatus2 carriedStatus;
  // Sorts the status of one step into the flags above. Codes it knows do not reach `status`
  // directly, and `kWarningDataOverwritten` is dropped without a flag; any other nonzero code is
  // merged at once.
  auto judge = [&](const tStatus2& step) {
    const std::int32_t code = step.code;
    if (code == kWarningPeerStatus || code == kErrorPeerStatus) {
      carrier = true;
      tStatus2 inner = carried(step);
      // The first status carried by the peer is kept, unless a later one is fatal and replaces it.
      if (carriedStatus.code == 0 || inner.isFatal()) carriedStatus = inner;
    }
    if (code == kWarningWaitTimedOut) timedOut = true;
    if (code == kErrorPositionBeforeStart) beforeStart = true;
    if (code == kWarningPositionBehindPeer) (_regenerationAllowed ? regenerated : underflow) = true;
    const bool handled = code == 0 || code == kWarningPeerStatus || code == kErrorPeerStatus ||
                         code == kWarningWaitTimedOut || code == kErrorPositionBeforeStart ||
                         code == kWarningPositionBehindPeer || code == kWarningDataOverwritten;
    if (!handled) merge(status, step);
  };

  tStatus2 seekStatus;
  const std::uint64_t writtenUpTo = _accessor.getPosition();
  _accessor.seek(byteOffset, accessorMode, seekStatus);
  judge(seekStatus);
  // A target that the seek moved forward lay behind what the device has already taken: the device caught
  // up with the writer and generated old samples again.
  const std::int64_t requested =
      (accessorMode == kRelativeToOwnPosition ? static_cast<std::int64_t>(writtenUpTo) : 0) + byteOffset;
  // For example, with the write position at 800 and an offset of -400, the requested byte is 400.
  // If the seek ends at 600, the device had already passed the target, which counts as
  // regeneration or as an underrun, depending on the setting.
  if (seekStatus.isNotFatal() && requested >= 0 &&
      _accessor.getPosition() > static_cast<std::uint64_t>(requested))
    (_regenerationAllowed ? regenerated : underflow) = true;
  // Allowed regeneration is not among the reasons to stop: the samples are still written and the
  // caller gets a warning.
  const bool stop =
      carrier || timedOut || beforeStart || (!_regenerationAllowed && underflow) || status.isFatal();

  std::uint64_t bytes = 0;
  if (!stop) {
    const std::uint64_t before = _accessor.getPosition(), writtenBefore = _accessor.getWrittenEnd();
    // A write before the start may go over samples already written (a rewrite): they are kept, so that a
    // write whose values are refused puts them back and changes nothing.
    std::vector<std::uint8_t> overwritten;
    // Saves only the part that holds written samples. With the position at 600, the written end at
    // 1000 and 200 bytes to write, min(400, 200) = 200 bytes are kept.
    if (!started && before < writtenBefore)
      overwritten = _bufferBytes(before, std::min(writtenBefore - before, samples * _sampleSize));
    tStatus2 writeStatus;
    bytes = _accessor.write(source, samples * _sampleSize, writeStatus);
    judge(writeStatus);
    // Before the start nothing has gone to the device yet: a write whose values were refused leaves the
    // buffer as it found it, so that the next write is again the first of the run.
    if (!started && status.isFatal() && !carrier && !timedOut && !underflow) {
      tStatus2 rewinding;
      // The written end is taken back first and the position is set afterwards, because in a
      // rewrite the position lies before that end. If the seek fails, the byte count and
      // `_firstWriteDone` stay as the write left them.
      _accessor.takeBackTo(writtenBefore);
      _accessor.seek(static_cast<std::int64_t>(before), kRelativeToStart, rewinding);
      if (rewinding.isNotFatal()) {
        _restoreBufferBytes(before, overwritten);
        bytes = 0;
        _firstWriteDone = firstWriteDone;
      }
    }
  }
  _stopTimer(status);

  if (carrier) {
    // A fatal status from the peer is passed on as it is. With a milder one the write is reported
    // as going past the end, with the position it had reached.
    if (carriedStatus.isFatal()) {
      merge(status, carriedStatus);
    } else {
      raise(status, kErrorWritePastEnd,
            {{kUsageRequestedWritePosition, _accessor.getPosition() / _sampleSize},
             {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrWriteRelativeTo}},
             {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrWriteRelativeTo, _relativeToValue(mode)}},
             {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrWriteOffset}},
             {kUsageAttributeValue, offset}});
    }
  }
  // After the start the report names the samples asked for and those that did go in, as part of
  // the data may have been written before the time ran out.
  if (timedOut && started)
    _raiseTimedOut(mode, offset, timeoutMilliseconds, samples, bytes / _sampleSize, status);
  else if (timedOut)
    _raiseAt(kErrorWriteExceedsBuffer, mode, offset, status);
  if (beforeStart) _raiseAt(kErrorWriteBeforeStart, mode, offset, status);
  if (underflow) _raiseAt(kErrorOutputUnderrun, mode, offset, status);
  // The device played old data again, as allowed: that warning replaces whatever else the write left.
  if (regenerated && status.isNotFatal()) {
    nQWKVRF100::clearStatus(status);
    raise(status, kWarningOldSamplesRegenerated);
  }
  return bytes / _sampleSize;
}

// Copies bytes out of the ring without moving the accessor. The result is empty when there is no
// buffer, and at most one buffer length long.
std::vector<std::uint8_t> tBufferOutputStreamUserModeSupervisor::_bufferBytes(std::uint64_t position,
                                                                              std::uint64_t count) const {
  std::vector<std::uint8_t> bytes;
  const std::uint64_t size = _accessor.getBufferSize();
  const std::uint8_t* start = _accessor.getBufferStart();
  count = std::min(count, size);
  // A buffer size of 0 makes the count 0 and returns here, before the division by `size` below.
  if (!start || count == 0) return bytes;
  bytes.resize(count);
  // The copy may wrap. With a size of 1000, position 2900 and count 300, `at` is 900, so 100 bytes
  // come from the end and 200 from the start.
  const std::uint64_t at = position % size, first = std::min(count, size - at);
  std::memcpy(bytes.data(), start + at, first);
  std::memcpy(bytes.data() + first, start, count - first);
  return bytes;
}

// The reverse of `_bufferBytes`, with the same wrap. It expects the position that the bytes were
// taken from.
void tBufferOutputStreamUserModeSupervisor::_restoreBufferBytes(std::uint64_t position,
                                                                const std::vector<std::uint8_t>& bytes) {
  const std::uint64_t size = _accessor.getBufferSize();
  std::uint8_t* start = _accessor.getBufferStart();
  // An empty vector means there was nothing to keep. Together with the size check this also
  // returns for a buffer size of 0, before the modulo.
  if (!start || bytes.empty() || bytes.size() > size) return;
  const std::uint64_t at = position % size, first = std::min<std::uint64_t>(bytes.size(), size - at);
  std::memcpy(start + at, bytes.data(), first);
  std::memcpy(start, bytes.data() + first, bytes.size() - first);
}

std::uint64_t tBufferOutputStreamUserModeSupervisor::getSamplePosition(std::uint32_t, std::uint32_t mode,
                                                                       std::int64_t offset,
                                                                       tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  tStatus2 local;
  // Uses a local status, of which only fatal codes reach the caller; warnings are dropped and the
  // position is still returned.
  const std::uint64_t position = _accessor.resolvePosition(offset * static_cast<std::int64_t>(_sampleSize),
                                                           accessorModeOf(mode), false, local);
  if (local.code == kErrorPositionBeforeStart) {
    _raiseAt(kErrorWriteBeforeStart, mode, offset, status);
    return 0;
  }
  if (local.isFatal()) {
    merge(status, local);
    return 0;
  }
  return position / _sampleSize;
}

std::uint64_t tBufferOutputStreamUserModeSupervisor::getAvailableSamples(void*, std::uint32_t mode,
                                                                         std::int64_t offset,
                                                                         tStatus2& status) {
  if (status.isFatal() || !_hasBlocks(status)) return 0;
  // Before the start the query is still answered from the buffer, even with onboard memory only.
  if (_onboardOnly && _started) {
    _raiseAt(kErrorQueryWithOnboardMemoryOnly, mode, offset, status);
    return 0;
  }
  tStatus2 local;
  const std::uint64_t bytes =
      _accessor.getAvailable(offset * static_cast<std::int64_t>(_sampleSize), accessorModeOf(mode), local);
  std::int32_t code = local.code;
  // Two codes are folded into the ones that the switch handles, so each pair gets the same
  // treatment.
  if (code == kWarningOverwriteSeen) code = kWarningPositionBehindPeer;
  if (code == kWarningPeerBehind) code = kWarningDataOverwritten;
  switch (code) {
    case 0:
      return bytes / _sampleSize;
    case kErrorPositionBeforeStart:
      _raiseAt(kErrorWriteBeforeStart, mode, offset, status);
      return 0;
    case kWarningPeerStatus:
      merge(status, local);
      return 0;
    case kWarningDataOverwritten:
      raise(status, code);
      return 0;
    case kWarningPositionBehindPeer:
      // Without regeneration the answer is 0 with no status raised, leaving the error to the next
      // `write`. With it, the count is returned along with a warning.
      if (!_regenerationAllowed) return 0;
      raise(status, code);
      return bytes / _sampleSize;
    default:
      merge(status, local);
      return local.isFatal() ? 0 : bytes / _sampleSize;
  }
}

std::uint64_t tBufferOutputStreamUserModeSupervisor::getCurrentPosition(std::uint32_t, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Asked first, so that a stream using only onboard memory can still report its position when
  // such a primitive is configured.
  if (_producedPrimitive) {
    tStatus2 local;
    // The 12 bytes hold a 64-bit count followed by a 32-bit status code, and must be read in that
    // order. The count is returned even when the code is not 0.
    nQWHXT100::tFixedSizeControlParameterBlock reply(12, local);
    _producedPrimitive->control(_producedControlCode, nullptr, &reply, status);
    const std::uint64_t count = reply.readU64(local);
    const std::int32_t code = reply.readI32(local);
    if (code != 0) raise(status, code);
    return count;
  }
  if (_onboardOnly) {
    raise(status, kErrorQueryWithOnboardMemoryOnly);
    return 0;
  }
  // The peer may have been reset by the stop, so the count saved before it is returned. With no
  // produced primitive, a second stop therefore saves the same count again.
  if (_stopped) return _stoppedCount;
  if (!_hasBlocks(status)) return 0;
  return _peer->readSlot().position / _sampleSize;
}

}  // namespace nQWMSRL100
